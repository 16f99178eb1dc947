// A window server for tests: records every command, answers requests, posts events on demand.
#pragma once

#include "grelan/pmwin.h"
#include "grelan/pmwin_command.h"
#include "grelan/pmwin_shared_block.h"
#include "platform/os2/pipe.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class TestServer {
public:
    static constexpr int32_t kUsableWidth = 1000, kUsableHeight = 700;
    static constexpr HWND kFrameHandle = 0x1234;

    // Registers the server thread for PmWinStartServer and declares this a window program;
    // undoes both on destruction.
    TestServer();
    ~TestServer();

    // Commands received so far (waits up to 2 s for at least count of them).
    std::vector<PmWinCommand> Commands(size_t count = 0);
    std::vector<std::string> Titles();
    // The server's own mapping of the shared block, while it runs.
    std::optional<PmWinSharedBlock> Block();
    bool Ended();
    // The usable size the next start publishes.
    void SetLimits(int32_t width, int32_t height) { limits_[0] = width, limits_[1] = height; }

private:
    static void Thread(int32_t clientProcessId, os2::PacketPipe commandPipe);
    void Serve(int32_t clientProcessId, os2::PacketPipe& commandPipe);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PmWinCommand> commands_;
    std::vector<std::string> titles_;
    void* block_ = nullptr;
    bool ended_ = false;
    int32_t limits_[2] = {kUsableWidth, kUsableHeight};
};

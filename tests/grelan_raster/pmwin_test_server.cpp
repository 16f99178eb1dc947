// The in-test window server thread.
#include "pmwin_test_server.h"

#include <gtest/gtest.h>

#include "grelan/pmwin_names.h"
#include "grelan/pmwin_requests.h"
#include "grelan/pmwin_server_link.h"

#include "platform/os2/environment.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/shared_memory.h"
#include "platform/os2/threads.h"

#include <chrono>

namespace {
// The thread function is static and gets no context argument, so it finds its object through this
// pointer. That allows one TestServer at a time.
TestServer* gCurrent = nullptr;
}

TestServer::TestServer()
{
    // Set before the thread function is registered, so a started thread cannot find it null.
    gCurrent = this;
    PmWinSetServerThread(&TestServer::Thread);
    DosSetProcessType(PT_PM);
}

// The server thread must have ended by now, since Serve works on this object's members until it
// returns.
TestServer::~TestServer()
{
    PmWinSetServerThread(nullptr);
    DosSetProcessType(PT_WINDOWABLEVIO);
    gCurrent = nullptr;
}

void TestServer::Thread(int32_t clientProcessId, os2::PacketPipe commandPipe)
{
    gCurrent->Serve(clientProcessId, commandPipe);
}

void TestServer::Serve(int32_t clientProcessId, os2::PacketPipe& commandPipe)
{
    void* block = nullptr;
    if (DosGetNamedSharedMem(&block, PmWinSharedBlockName(clientProcessId).c_str(), PAG_READ | PAG_WRITE) != NO_ERROR) {
        return;
    }
    {
        // The mapping is stored before the limits are published, so whoever sees the limits can
        // already get the block from Block().
        std::lock_guard lock(mutex_);
        ended_ = false;
        block_ = block;
    }
    PmWinSharedBlock(block).PublishLimits(limits_[0], limits_[1]);
    for (;;) {
        PmWinCommand::Wire wire{};
        size_t got = 0;
        // Reads without a time limit; a closed pipe, any other error or a packet of the wrong size
        // ends the server just as a quit does.
        if (commandPipe.Read(wire.data(), wire.size(), &got, SEM_INDEFINITE_WAIT) != NO_ERROR || got != wire.size()) {
            break;
        }
        const PmWinCommand c = PmWinCommand::Decode(wire);
        const bool refused = c.argument1 < 0 || c.argument1 >= PMWIN_MAX_WINDOWS;
        // Only the low byte selects the command, while the full code is recorded. A refused
        // request gets no answer at all, which leaves the client to its own time limit.
        switch (c.code & 0xFF) {
        case PMWIN_CMD_GET_WINDOW_POS: {
            const int32_t position[4] = {10, 20, 300, 200};
            if (!refused)
                PmWinAnswerWindowPos(c.argument2, position);
            break;
        }
        case PMWIN_CMD_SET_WINDOW_TITLE: {
            std::string title;
            if (!refused && PmWinTakeTitle(c.argument2, &title)) {
                std::lock_guard lock(mutex_);
                titles_.push_back(title);
            }
            break;
        }
        case PMWIN_CMD_GET_WINDOW_HANDLE:
            if (!refused)
                PmWinAnswerWindowHandle(c.argument2, kFrameHandle);
            break;
        case PMWIN_CMD_SAVE_BITMAP:
        case PMWIN_CMD_RESTORE_BITMAP:
            if (!refused)
                PmWinAnswerDone(c.argument2);
            break;
        default: break;
        }
        {
            // Recording comes after the work, so a test that sees a command in the list can rely
            // on its title being stored and its answer given.
            std::lock_guard lock(mutex_);
            commands_.push_back(c);
        }
        changed_.notify_all();
        if ((c.code & 0xFF) == PMWIN_CMD_QUIT)
            break;
    }
    // Freed and cleared under the lock, so Block() cannot hand out a dead mapping. A copy taken
    // earlier must not be used after this point.
    std::lock_guard lock(mutex_);
    EXPECT_EQ(DosFreeMem(block_), NO_ERROR);
    block_ = nullptr;
    ended_ = true;
}

std::vector<PmWinCommand> TestServer::Commands(size_t count)
{
    std::unique_lock lock(mutex_);
    // Returns whatever has arrived when the 2 s run out, so callers must check the size or use
    // at().
    changed_.wait_for(lock, std::chrono::seconds(2), [&] { return commands_.size() >= count; });
    return commands_;
}

std::vector<std::string> TestServer::Titles()
{
    std::lock_guard lock(mutex_);
    return titles_;
}

std::optional<PmWinSharedBlock> TestServer::Block()
{
    std::lock_guard lock(mutex_);
    if (block_ == nullptr)
        return std::nullopt;
    return PmWinSharedBlock(block_);
}

bool TestServer::Ended()
{
    std::lock_guard lock(mutex_);
    return ended_;
}

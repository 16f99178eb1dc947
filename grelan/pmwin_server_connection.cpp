// Starting and ending the window server, the command pipe and the shared block.
#include "grelan/pmwin.h"
#include "grelan/pmwin_client_state.h"
#include "grelan/pmwin_driver_memory.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_outside_server.h"
#include "grelan/pmwin_requests.h"
#include "grelan/pmwin_server_link.h"
#include "platform/os2/environment.h"
#include "platform/os2/shared_memory.h"
#include "platform/os2/threads.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

namespace {

constexpr int kReadyPolls = 100;
constexpr int32_t kLargestUsableSide = 32767;
constexpr ULONG kWriteTimeoutMs = 10'000;

struct Connection {
    std::mutex lifecycle;      // start and kill
    std::shared_mutex pipeUse; // senders share it; start and kill take it alone
    std::unique_ptr<os2::PacketPipe> pipe;
    std::atomic<void*> block{nullptr};
    std::thread serverThread;
    ULONG outsideSession = 0;
};

Connection& TheConnection()
{
    static Connection connection;
    return connection;
}

std::atomic<PmWinServerThreadFunction> gServerThread{nullptr};

// Releases everything a start has set up. Closing the client end first lets a server that is
// still reading see the pipe break and end.
void TearDown(Connection& c)
{
    {
        std::unique_lock lock(c.pipeUse);
        c.pipe.reset();
    }
    if (c.serverThread.joinable())
        c.serverThread.join();
    pmwin::AwaitOutsideServerEnd(&c.outsideSession);
    if (void* block = c.block.exchange(nullptr))
        (void)DosFreeMem(block); // the connection's own block: it cannot be refused
    pmwin::CancelAllRequests();
}

bool StartInProcess(Connection& c, PmWinServerThreadFunction function, int32_t pid)
{
    auto clientEnd = std::make_unique<os2::PacketPipe>();
    os2::PacketPipe serverEnd;
    if (os2::PacketPipe::CreatePair(clientEnd.get(), &serverEnd) != NO_ERROR)
        return false;
    try {
        c.serverThread = std::thread(function, pid, std::move(serverEnd));
    } catch (const std::system_error&) {
        return false;
    }
    std::unique_lock lock(c.pipeUse);
    c.pipe = std::move(clientEnd);
    return true;
}

bool StartOutside(Connection& c, int32_t pid)
{
    auto channel = std::make_unique<os2::PacketPipe>();
    if (!pmwin::StartOutsideServer(pid, channel.get(), &c.outsideSession))
        return false;
    std::unique_lock lock(c.pipeUse);
    c.pipe = std::move(channel);
    return true;
}

} // namespace

namespace pmwin {

void SleepOneStep() { DosSleep(kPollStepMs); }

std::optional<PmWinSharedBlock> SharedBlock()
{
    void* block = TheConnection().block.load();
    if (block == nullptr)
        return std::nullopt;
    return PmWinSharedBlock(block);
}

int32_t SendCommand(int32_t code, int32_t argument1, int32_t argument2, int32_t argument3)
{
    Connection& c = TheConnection();
    const auto wire = PmWinCommand{code, argument1, argument2, argument3}.Encode();
    std::shared_lock lock(c.pipeUse);
    if (!c.pipe || !c.pipe->is_open())
        return PMWIN_ERR_PIPE;
    return c.pipe->Write(wire.data(), wire.size(), kWriteTimeoutMs) == NO_ERROR ? PMWIN_OK : PMWIN_ERR_PIPE;
}

} // namespace pmwin

void PmWinSetServerThread(PmWinServerThreadFunction function) { gServerThread = function; }

extern "C" {

intptr_t PmWinStartServer(void)
{
    Connection& c = TheConnection();
    std::lock_guard lock(c.lifecycle);
    if (c.block.load() != nullptr)
        return 0; // one server per process
    const auto pid = static_cast<int32_t>(DosQueryProcessId());
    void* block = nullptr;
    if (PmWinAllocDriverMemory(&block, PmWinSharedBlockName(pid), PmWinSharedBlock::kSize) != NO_ERROR)
        return 0;
    c.block = block;
    PmWinSharedBlock view(block);
    view.SetReady(0);
    const PmWinServerThreadFunction function = gServerThread.load();
    const bool started =
        function != nullptr && DosQueryProcessType() == PT_PM ? StartInProcess(c, function, pid) : StartOutside(c, pid);
    // The in-process server wakes the wait as it publishes: the first window of a screen start
    // does not sleep out a poll step after a server that was ready at once.
    if (!started || !view.WaitUntilReady(std::chrono::milliseconds(pmwin::kPollStepMs), kReadyPolls)) {
        TearDown(c);
        return 0;
    }
    int32_t usableWidth = 0, usableHeight = 0;
    PmWinQueryLimits(&usableWidth, &usableHeight);
    FILLPOLY_ALLOCATE_BUFFER(usableHeight);
    std::shared_lock pipeLock(c.pipeUse);
    return c.pipe->fd() + 1; // never 0
}

int32_t PmWinKillServer(void)
{
    Connection& c = TheConnection();
    std::lock_guard lock(c.lifecycle);
    FILLPOLY_FREE_BUFFER();
    // A failed quit still releases the pipe and the block, so that a later start can work.
    const int32_t result = pmwin::SendCommand(PMWIN_CMD_QUIT, 0, 0, 0);
    if (result == PMWIN_OK && c.serverThread.joinable())
        c.serverThread.join();
    TearDown(c);
    return result;
}

// The server's figures bound page sizes and the fill buffer's allocation, and PLplot's device
// coordinates are 16-bit: they are kept within 0 .. 32767.
int32_t PmWinQueryLimits(int32_t* width, int32_t* height)
{
    const auto block = pmwin::SharedBlock();
    if (!block || block->Ready() == 0)
        return PMWIN_ERR_NOT_READY;
    *width = std::clamp(block->UsableWidth(), 0, kLargestUsableSide);
    *height = std::clamp(block->UsableHeight(), 0, kLargestUsableSide);
    return PMWIN_OK;
}

} // extern "C"

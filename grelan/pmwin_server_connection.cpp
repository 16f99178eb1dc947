// Starting and ending the window server, the command channel and the shared block.
#include "grelan/pmwin.h"
#include "grelan/pmwin_client_state.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_outside_server.h"
#include "grelan/pmwin_requests.h"
#include "grelan/pmwin_server_link.h"

#include <atomic>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int kReadyPolls = 100;

struct Connection {
  std::mutex mutex;  // start and kill
  std::atomic<int> commandFd{-1};
  pmwin::NamedMemory block;
  std::thread serverThread;
  pmwin::OutsideServer outside;
};

Connection& TheConnection() {
  static Connection connection;
  return connection;
}

std::atomic<PmWinServerThreadFunction> gServerThread{nullptr};

int32_t ProcessId() { return static_cast<int32_t>(getpid()); }

// Releases everything a start has set up; the server end of the channel belongs to the server.
void TearDown(Connection& c) {
  const int fd = c.commandFd.exchange(-1);
  if (fd >= 0) shutdown(fd, SHUT_RDWR);  // a server still reading sees the channel break
  if (c.serverThread.joinable()) c.serverThread.join();
  pmwin::EndOutsideServer(&c.outside);
  if (fd >= 0) close(fd);
  pmwin::ReleaseNamedMemory(&c.block);
  pmwin::CancelAllRequests();
}

bool StartInProcess(Connection& c, PmWinServerThreadFunction function, int32_t pid) {
  int fds[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0) return false;
  c.commandFd = fds[0];
  try {
    c.serverThread = std::thread(function, pid, fds[1]);
  } catch (const std::system_error&) {
    close(fds[1]);
    return false;
  }
  return true;
}

bool WaitForReady(const PmWinSharedBlock& block) {
  for (int poll = 0; block.Ready() == 0; ++poll) {
    if (poll == kReadyPolls) return false;
    pmwin::SleepOneStep();
  }
  return true;
}

}  // namespace

namespace pmwin {

void SleepOneStep() { std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMs)); }

std::optional<PmWinSharedBlock> SharedBlock() {
  Connection& c = TheConnection();
  if (c.block.base == nullptr) return std::nullopt;
  return PmWinSharedBlock(c.block.base);
}

int32_t SendCommand(int32_t code, int32_t argument1, int32_t argument2, int32_t argument3) {
  const int fd = TheConnection().commandFd.load();
  if (fd < 0) return PMWIN_ERR_PIPE;
  const auto wire = PmWinCommand{code, argument1, argument2, argument3}.Encode();
  const ssize_t written = send(fd, wire.data(), wire.size(), MSG_NOSIGNAL);
  return written == static_cast<ssize_t>(wire.size()) ? PMWIN_OK : PMWIN_ERR_PIPE;
}

}  // namespace pmwin

extern "C" {

void PmWinSetServerThread(PmWinServerThreadFunction function) { gServerThread = function; }

intptr_t PmWinStartServer(void) {
  Connection& c = TheConnection();
  std::lock_guard lock(c.mutex);
  if (c.commandFd.load() >= 0) return 0;  // one server per process
  const int32_t pid = ProcessId();
  if (!pmwin::CreateNamedMemory(PmWinSharedBlockName(pid), PmWinSharedBlock::kSize, &c.block)) {
    return 0;
  }
  PmWinSharedBlock block(c.block.base);
  block.SetReady(0);
  const PmWinServerThreadFunction function = gServerThread.load();
  bool started = false;
  if (function != nullptr) {
    started = StartInProcess(c, function, pid);
  } else {
    const int fd = pmwin::StartOutsideServer(pid, &c.outside);
    c.commandFd = fd;
    started = fd >= 0;
  }
  if (!started || !WaitForReady(block)) {
    TearDown(c);
    return 0;
  }
  FILLPOLY_ALLOCATE_BUFFER(block.UsableHeight());
  return c.commandFd.load() + 1;  // never 0
}

int32_t PmWinKillServer(void) {
  Connection& c = TheConnection();
  std::lock_guard lock(c.mutex);
  FILLPOLY_FREE_BUFFER();
  // A failed quit still releases the channel and the block, so that a later start can work.
  const int32_t result = pmwin::SendCommand(PMWIN_CMD_QUIT, 0, 0, 0);
  if (result == PMWIN_OK && c.serverThread.joinable()) c.serverThread.join();
  TearDown(c);
  return result;
}

int32_t PmWinQueryLimits(int32_t* width, int32_t* height) {
  const auto block = pmwin::SharedBlock();
  if (!block || block->Ready() == 0) return PMWIN_ERR_NOT_READY;
  *width = block->UsableWidth();
  *height = block->UsableHeight();
  return PMWIN_OK;
}

}  // extern "C"

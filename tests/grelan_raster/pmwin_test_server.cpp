// The in-test window server thread.
#include "pmwin_test_server.h"

#include "grelan/pmwin_names.h"
#include "grelan/pmwin_requests.h"
#include "grelan/pmwin_server_link.h"

#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace {
TestServer* gCurrent = nullptr;
}

TestServer::TestServer() {
  gCurrent = this;
  PmWinSetServerThread(&TestServer::Thread);
}

TestServer::~TestServer() {
  PmWinSetServerThread(nullptr);
  gCurrent = nullptr;
}

void TestServer::Thread(int32_t clientProcessId, int commandFd) {
  gCurrent->Serve(clientProcessId, commandFd);
}

void TestServer::Serve(int32_t clientProcessId, int commandFd) {
  {
    std::lock_guard lock(mutex_);
    ended_ = false;
    if (!pmwin::OpenNamedMemory(PmWinSharedBlockName(clientProcessId), &block_)) {
      close(commandFd);
      return;
    }
  }
  PmWinSharedBlock(block_.base).PublishLimits(kUsableWidth, kUsableHeight);
  for (;;) {
    PmWinCommand::Wire wire{};
    const ssize_t got = recv(commandFd, wire.data(), wire.size(), 0);
    if (got != static_cast<ssize_t>(wire.size())) break;
    const PmWinCommand c = PmWinCommand::Decode(wire);
    const bool refused = c.argument1 < 0 || c.argument1 >= PMWIN_MAX_WINDOWS;
    switch (c.code & 0xFF) {
      case PMWIN_CMD_GET_WINDOW_POS: {
        const int32_t position[4] = {10, 20, 300, 200};
        if (!refused) PmWinAnswerWindowPos(c.argument2, position);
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
        if (!refused) PmWinAnswerWindowHandle(c.argument2, kFrameHandle);
        break;
      case PMWIN_CMD_SAVE_BITMAP:
      case PMWIN_CMD_RESTORE_BITMAP:
        if (!refused) PmWinAnswerDone(c.argument2);
        break;
      default:
        break;
    }
    {
      std::lock_guard lock(mutex_);
      commands_.push_back(c);
    }
    changed_.notify_all();
    if ((c.code & 0xFF) == PMWIN_CMD_QUIT) break;
  }
  close(commandFd);
  std::lock_guard lock(mutex_);
  pmwin::ReleaseNamedMemory(&block_);
  ended_ = true;
}

std::vector<PmWinCommand> TestServer::Commands(size_t count) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(2), [&] { return commands_.size() >= count; });
  return commands_;
}

std::vector<std::string> TestServer::Titles() {
  std::lock_guard lock(mutex_);
  return titles_;
}

std::optional<PmWinSharedBlock> TestServer::Block() {
  std::lock_guard lock(mutex_);
  if (block_.base == nullptr) return std::nullopt;
  return PmWinSharedBlock(block_.base);
}

bool TestServer::Ended() {
  std::lock_guard lock(mutex_);
  return ended_;
}

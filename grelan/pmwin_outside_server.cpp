// Starts the outside window server and accepts its connection on the client's named socket.
#include "grelan/pmwin_outside_server.h"

#include "grelan/pmwin_names.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pmwin {
namespace {

constexpr const char kProgramName[] = "kordave";
constexpr int kConnectPolls = 200;  // 30 ms each: 6 s for the program to start and connect
constexpr int kEndPolls = 100;

bool IsExecutable(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// The KORDAVE variable, else the program in the current folder or along PATH, else its bare name.
std::string ProgramPath() {
  if (const char* set = std::getenv("KORDAVE"); set != nullptr && set[0] != '\0') return set;
  if (IsExecutable(std::string("./") + kProgramName)) return std::string("./") + kProgramName;
  if (const char* path = std::getenv("PATH")) {
    std::string list = path;
    for (size_t start = 0; start <= list.size();) {
      size_t end = list.find(':', start);
      if (end == std::string::npos) end = list.size();
      const std::string folder = list.substr(start, end - start);
      if (!folder.empty() && IsExecutable(folder + "/" + kProgramName)) {
        return folder + "/" + kProgramName;
      }
      start = end + 1;
    }
  }
  return kProgramName;
}

// The socket folder must be ours alone: a directory (not a link), owned by us, mode 0700.
bool PrepareFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st{};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

int Listen(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return -1;
  address.sun_family = AF_UNIX;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  unlink(path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 1) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reaps the program when it has ended and then forgets its process id.
bool ChildHasEnded(OutsideServer* server) {
  int status = 0;
  const pid_t result = waitpid(server->pid, &status, WNOHANG);
  if (result == 0) return false;
  server->pid = 0;
  return true;
}

// Accepts one connection from the started program (same user, same process), bounded in time.
int AcceptServer(int listenFd, OutsideServer* server) {
  const pid_t child = server->pid;
  for (int poll = 0; poll < kConnectPolls; ++poll) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 30) > 0) {
      const int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      ucred peer{};
      socklen_t length = sizeof peer;
      if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid() &&
          peer.pid == child) {
        return fd;
      }
      close(fd);
      continue;
    }
    if (ChildHasEnded(server)) return -1;
  }
  return -1;
}

}  // namespace

int StartOutsideServer(int32_t clientProcessId, OutsideServer* server) {
  *server = OutsideServer{};
  const std::string folder = PmWinPipeFolder();
  if (!PrepareFolder(folder)) return -1;
  server->socketPath = PmWinPipeSocketPath(clientProcessId);
  const int listenFd = Listen(server->socketPath);
  if (listenFd < 0) return -1;
  const std::string program = ProgramPath();
  const std::string argument = std::to_string(clientProcessId);
  std::vector<char*> argv = {const_cast<char*>(program.c_str()),
                             const_cast<char*>(argument.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "%s not found.\r\n", program.c_str());
    close(listenFd);
    EndOutsideServer(server);
    return -1;
  }
  server->pid = child;
  const int fd = AcceptServer(listenFd, server);
  close(listenFd);
  unlink(server->socketPath.c_str());
  return fd;
}

void EndOutsideServer(OutsideServer* server) {
  if (server->pid > 0) {
    bool ended = false;
    for (int poll = 0; poll < kEndPolls && !ended; ++poll) {
      ended = ChildHasEnded(server);
      if (!ended) usleep(30'000);
    }
    if (!ended) {
      kill(server->pid, SIGTERM);
      waitpid(server->pid, nullptr, 0);
    }
  }
  if (!server->socketPath.empty()) unlink(server->socketPath.c_str());
  *server = OutsideServer{};
}

}  // namespace pmwin

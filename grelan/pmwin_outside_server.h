// The outside window-server program for clients that run no window layer of their own.
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace pmwin {

struct OutsideServer {
  pid_t pid = 0;
  std::string socketPath;
};

// Starts the program (the KORDAVE variable, else "kordave" in the current folder or along PATH)
// with the client's process id as its only argument and waits, bounded, until it connects to
// the client's named socket. The connected channel, or -1 (with a message on standard error
// when the program cannot be started).
int StartOutsideServer(int32_t clientProcessId, OutsideServer* server);
// Waits a short while for the program to end after quit, then ends it; removes the socket.
void EndOutsideServer(OutsideServer* server);

}  // namespace pmwin

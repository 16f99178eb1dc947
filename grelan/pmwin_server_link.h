// How the client starts a window server inside its own process.
#pragma once

#include <cstdint>

// A window-server thread: serves the client of this process id, reading 16-byte PmWinCommand
// records from commandFd (a SEQPACKET socket it owns and closes) until PMWIN_CMD_QUIT or until the
// socket breaks, and reporting through the shared block it maps by name (PmWinSharedBlockName).
using PmWinServerThreadFunction = void (*)(int32_t clientProcessId, int commandFd);

// A window program registers its server thread here; PmWinStartServer then runs the server as a
// thread of this process. Without one it starts the outside server program. Null unregisters.
extern "C" void PmWinSetServerThread(PmWinServerThreadFunction function);

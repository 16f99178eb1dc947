// How the client starts a window server inside its own process.
#pragma once

#include "platform/os2/pipe.h"

#include <cstdint>

// A window-server thread: serves the client of this process id, reading 16-byte PmWinCommand
// records from commandPipe until PMWIN_CMD_QUIT or until the pipe breaks, and reporting through
// the shared block it maps by name (PmWinSharedBlockName). The thread owns the pipe end.
using PmWinServerThreadFunction = void (*)(int32_t clientProcessId, os2::PacketPipe commandPipe);

// The window server registers its thread here. PmWinStartServer runs it as a thread of a window
// program (process type PT_PM); other processes get the outside server program. Null unregisters.
void PmWinSetServerThread(PmWinServerThreadFunction function);

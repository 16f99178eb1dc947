// The window server: shows the client's bitmaps in graph windows of the window layer and reports
// clicks, keys and resizes through the shared block. How to use:
//
//     PmWinUseWindowServer();          // in a window program, before the first "os2" stream
//     ... PmWinStartServer() then runs PmWinServerThread as a thread of this process ...
//
//     return PmWinServeOutsideClient(clientPid);  // the outside server program's whole job
#pragma once

#include "platform/os2/pipe.h"

#include <cstdint>

// Declares the calling process a window program and registers PmWinServerThread with the client
// side, so that PmWinStartServer serves graph windows in this process.
void PmWinUseWindowServer();

// Registers accelerator table 256, which every graph window takes from its program, as a window
// program without tables of its own needs it: F1, F2, Alt+F4 and Shift+F10 (commands 259, 260,
// 258, 257).
void PmWinRegisterGraphWindowKeys();

// Serves the client of this process id over commandPipe until PMWIN_CMD_QUIT or a broken pipe.
// Needs the window layer's presenter on the main thread for windows to be seen.
void PmWinServerThread(int32_t clientProcessId, os2::PacketPipe commandPipe);

// Connects to the named pipe of the client (waiting up to 1 s, peer checked against the process
// id) and serves it as PmWinServerThread does. Returns 0 after a served session, 1 when the pipe
// was not there or the server could not start.
int PmWinServeOutsideClient(int32_t clientProcessId);

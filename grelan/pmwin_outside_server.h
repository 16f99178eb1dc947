// The outside window-server program for clients that run no window layer of their own.
#pragma once

#include "platform/os2/pipe.h"

#include <cstdint>

namespace pmwin {

// Starts the program (the KORDAVE variable, else "kordave" beside the library or along PATH)
// as a session with the client's process id as its only argument and waits, bounded, until it
// connects to the client's named pipe; a program that ends first ends the wait. Returns false
// (after "<program> not found." on standard error when it cannot be started). session gets the
// session id of a started program (0 otherwise).
bool StartOutsideServer(int32_t clientProcessId, os2::PacketPipe* channel, ULONG* session);
// Gives a started program a short while to end after quit.
void AwaitOutsideServerEnd(ULONG* session);

} // namespace pmwin

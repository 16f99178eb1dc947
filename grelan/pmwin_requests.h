// In-process requests whose answer goes into client memory (window position, window handle,
// title text, save/restore done flag). A client address does not fit the command's 32-bit
// arguments, so argument 2 of these commands carries a ticket into this table instead; the
// in-process server answers through the functions below, which check the ticket and its kind.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "grelan/pmwin.h"

namespace pmwin {

// A new ticket (> 0) for a request of the given command code with its target in client memory:
// int32_t[4] for PMWIN_CMD_GET_WINDOW_POS, HWND for _GET_WINDOW_HANDLE, an int32_t flag
// for _SAVE_BITMAP and _RESTORE_BITMAP, none for _SET_WINDOW_TITLE (the text is copied here).
int32_t OpenRequest(int32_t code, void* target, std::string text = {});
// Withdraws a ticket that will not be answered (a failed send, a client that stopped waiting).
void CancelRequest(int32_t ticket);
// Withdraws every ticket (the server has ended).
void CancelAllRequests();
// Waits until the answer to a save or restore has set its done flag, at most `limit`: woken by
// the answer itself, where a poll in steps would sleep most of a step after the server's copy
// of a bitmap, at every redraw. True when the flag was set.
bool WaitForDone(const int32_t& done, std::chrono::milliseconds limit);

} // namespace pmwin

// Server side. Each returns false, and writes nothing, for a ticket that is unknown, of another
// kind or already answered.
bool PmWinTakeTitle(int32_t ticket, std::string* text);
bool PmWinAnswerWindowPos(int32_t ticket, const int32_t position[4]);
bool PmWinAnswerWindowHandle(int32_t ticket, HWND handle);
bool PmWinAnswerDone(int32_t ticket); // save and restore

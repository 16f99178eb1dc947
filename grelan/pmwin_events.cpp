// Events from the shared block's one slot, the speaker and the application's window services.
#include "grelan/pmwin.h"
#include "grelan/pmwin_client_state.h"
#include "grelan/pmwin_requests.h"

#include <atomic>
#include <chrono>
#include <string>

namespace {

// Save and restore wait for the server's done flag; a refused command never sets it, so the
// wait is bounded (longer than the server's own 6 s wait for a window that is being opened).
constexpr std::chrono::milliseconds kDoneWait{300 * pmwin::kPollStepMs};

int32_t SendRequest(int32_t code, int32_t id, void* target, std::string text = {})
{
    const int32_t ticket = pmwin::OpenRequest(code, target, std::move(text));
    const int32_t result = pmwin::SendCommand(code, id, ticket, 0);
    if (result != PMWIN_OK)
        pmwin::CancelRequest(ticket);
    return result;
}

// The flag lives here on the stack: the ticket is withdrawn before it goes out of scope.
int32_t SendAndWaitDone(int32_t code, int32_t id)
{
    int32_t done = 0;
    const int32_t ticket = pmwin::OpenRequest(code, &done);
    const int32_t result = pmwin::SendCommand(code, id, ticket, 0);
    if (result != PMWIN_OK) {
        pmwin::CancelRequest(ticket);
        return result;
    }
    if (pmwin::WaitForDone(done, kDoneWait))
        return PMWIN_OK;
    pmwin::CancelRequest(ticket);
    return std::atomic_ref(done).load() != 0 ? PMWIN_OK : PMWIN_ERR_NOT_OPEN;
}

} // namespace

extern "C" {

int32_t PmWinWaitEv(int32_t timeoutMs, PmWinEvent* event)
{
    if (event == nullptr)
        return PMWIN_ERR_NO_EVENT;
    *event = PmWinEvent{-1, -1, -1, -1, 0};
    auto block = pmwin::SharedBlock();
    if (!block)
        return PMWIN_ERR_NO_EVENT;
    // Only an event that arrives after the call counts, unless the call only looks.
    if (timeoutMs != 0)
        block->ClearEvent();
    // Positive: ceil(timeout / 30) sleeps; -30 and below: no limit; -29 to 0: no sleep at all.
    int64_t rounds = timeoutMs <= -pmwin::kPollStepMs ? -1
                     : timeoutMs > 0 ? (int64_t{timeoutMs} + pmwin::kPollStepMs - 1) / pmwin::kPollStepMs
                                     : 0;
    while (block->PendingEventType() == PMWIN_EVENT_NONE && rounds != 0) {
        pmwin::SleepOneStep();
        if (rounds > 0)
            --rounds;
    }
    return block->TakeEvent(event) == PMWIN_EVENT_NONE ? PMWIN_ERR_NO_EVENT : PMWIN_OK;
}

int32_t PmWinBeep(int32_t frequencyHz, int32_t durationMs)
{
    return pmwin::SendCommand(PMWIN_CMD_BEEP, frequencyHz, durationMs, 0);
}

int32_t PmWinGetWindowPos(int32_t id, int32_t position[4])
{
    return SendRequest(PMWIN_CMD_GET_WINDOW_POS, id, position);
}

// The text is copied before the command is sent, so the caller's buffer may go at once.
int32_t PmWinSetWindowTitle(int32_t id, const char* text)
{
    return SendRequest(PMWIN_CMD_SET_WINDOW_TITLE, id, nullptr, text != nullptr ? text : "");
}

int32_t PmWinGetWindowHandle(int32_t id, HWND* handle) { return SendRequest(PMWIN_CMD_GET_WINDOW_HANDLE, id, handle); }

int32_t PmWinSetPointerHandle(int32_t id, HPOINTER pointer)
{
    return pmwin::SendCommand(PMWIN_CMD_SET_POINTER_HANDLE, id, static_cast<int32_t>(pointer), 0);
}

int32_t PmWinSaveBitmap(int32_t id) { return SendAndWaitDone(PMWIN_CMD_SAVE_BITMAP, id); }

int32_t PmWinRestoreBitmap(int32_t id) { return SendAndWaitDone(PMWIN_CMD_RESTORE_BITMAP, id); }

} // extern "C"

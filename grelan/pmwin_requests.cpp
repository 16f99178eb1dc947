// The ticket table of in-process window-driver requests.
#include "grelan/pmwin_requests.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>

namespace {

// Keeps requests that wait for an answer in a map keyed by ticket number. OpenRequest files the
// entry, and the matching answer function takes it out and writes through its target pointer while
// still holding gMutex. Withdrawing a ticket needs the same mutex, so once CancelRequest has
// returned, no answer can write to that target through the ticket.
struct Request {
    int32_t code;
    void* target;
    std::string text;
};

std::mutex gMutex;
std::condition_variable gDoneSet; // a done flag was set, or every ticket withdrawn
std::map<int32_t, Request> gRequests;
int32_t gLastTicket = 0;

// Removes and returns the request of a ticket when it is of one of the two codes.
bool Take(int32_t ticket, int32_t code, int32_t otherCode, Request* out)
{
    auto it = gRequests.find(ticket);
    if (it == gRequests.end() || (it->second.code != code && it->second.code != otherCode)) {
        // A ticket of another kind stays in the table, so the right answer can still take it.
        return false;
    }
    *out = std::move(it->second);
    gRequests.erase(it);
    return true;
}

} // namespace

namespace pmwin {

int32_t OpenRequest(int32_t code, void* target, std::string text)
{
    std::lock_guard lock(gMutex);
    do {
        // Wraps from INT32_MAX to 1 to keep tickets positive; the loop then skips numbers that are
        // still open.
        gLastTicket = gLastTicket == INT32_MAX ? 1 : gLastTicket + 1;
    } while (gRequests.count(gLastTicket) != 0);
    gRequests[gLastTicket] = Request{code, target, std::move(text)};
    return gLastTicket;
}

void CancelRequest(int32_t ticket)
{
    std::lock_guard lock(gMutex);
    gRequests.erase(ticket);
}

void CancelAllRequests()
{
    std::lock_guard lock(gMutex);
    gRequests.clear();
    gDoneSet.notify_all();
}

bool WaitForDone(const int32_t& done, std::chrono::milliseconds limit)
{
    std::unique_lock lock(gMutex);
    // The wait releases gMutex while it sleeps, so an answer can get in. A flag already set
    // returns at once.
    return gDoneSet.wait_for(lock, limit, [&] { return std::atomic_ref(done).load() != 0; });
}

} // namespace pmwin

bool PmWinTakeTitle(int32_t ticket, std::string* text)
{
    std::lock_guard lock(gMutex);
    Request r;
    if (!Take(ticket, PMWIN_CMD_SET_WINDOW_TITLE, PMWIN_CMD_SET_WINDOW_TITLE, &r))
        return false;
    *text = std::move(r.text);
    return true;
}

// The client polls these words while the server writes them, so the stores are atomic.
bool PmWinAnswerWindowPos(int32_t ticket, const int32_t position[4])
{
    std::lock_guard lock(gMutex);
    Request r;
    if (!Take(ticket, PMWIN_CMD_GET_WINDOW_POS, PMWIN_CMD_GET_WINDOW_POS, &r))
        return false;
    auto* out = static_cast<int32_t*>(r.target);
    for (int i = 0; i < 4; ++i)
        std::atomic_ref(out[i]).store(position[i]);
    return true;
}

bool PmWinAnswerWindowHandle(int32_t ticket, HWND handle)
{
    std::lock_guard lock(gMutex);
    Request r;
    if (!Take(ticket, PMWIN_CMD_GET_WINDOW_HANDLE, PMWIN_CMD_GET_WINDOW_HANDLE, &r))
        return false;
    std::atomic_ref(*static_cast<HWND*>(r.target)).store(handle);
    return true;
}

bool PmWinAnswerDone(int32_t ticket)
{
    std::lock_guard lock(gMutex);
    Request r;
    // Save and restore share this answer because both have an int32_t flag as target.
    if (!Take(ticket, PMWIN_CMD_SAVE_BITMAP, PMWIN_CMD_RESTORE_BITMAP, &r))
        return false;
    // Set under gMutex, so the store cannot fall between a waiter's test of the flag and its
    // sleep, which would lose the wake-up.
    std::atomic_ref(*static_cast<int32_t*>(r.target)).store(1);
    gDoneSet.notify_all();
    return true;
}

// Per-thread message queues: post, send across threads, the message loop and timers.
#include "platform/pm/controls_internal.h"
#include "platform/pm/testing.h"

#include "platform/os2/event_semaphores.h"

#include <algorithm>

namespace pm {

namespace {

// Gives each thread its own message queue and carries posts, sends and timer ticks through it. A
// post appends a message to the target queue and returns, while a send to another thread queues a
// pointer to a record on the sender's stack and waits until that record is marked done. The
// message loop, sends, sleeps and semaphore waits all block in WaitOn, so a thread blocked there
// still serves sends made to it. A queue's lists are guarded by its own mutex; QueueOf releases
// the model's mutex before its caller locks the queue.
thread_local std::shared_ptr<Queue> t_queue;
constexpr int kMessagesPerToolkitPoll = 32;

ULONG NowMs()
{
    return static_cast<ULONG>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

// The layer's own messages first, then the window's procedure.
MRESULT Deliver(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    MRESULT result = 0;
    if (HandleLayerMessage(hwnd, msg, mp1, mp2, result))
        return result;
    return CallWindowProc(hwnd, msg, mp1, mp2);
}

void Serve(SentMessage* sent)
{
    const MRESULT result = Deliver(sent->hwnd, sent->msg, sent->mp1, sent->mp2);
    // Once done is set and the mutex released, the sender may return and its stack record is gone.
    // This copy keeps the sender's queue, and so the mutex, alive until the lock is released.
    std::shared_ptr<Queue> sender = sent->sender;
    std::lock_guard lock(sender->mutex);
    sent->result = result;
    sent->done = true;
    sender->Notify();
}

// Moves due timers into the posted messages; returns the earliest next due time. q.mutex held.
std::optional<Clock::time_point> RunTimers(Queue& q)
{
    std::optional<Clock::time_point> next;
    const auto now = Clock::now();
    for (Timer& timer : q.timers) {
        // A timer has at most one WM_TIMER queued: it stays pending until WinGetMsg takes the
        // message, so a slow loop does not pile up ticks.
        if (!timer.pending && timer.next_due <= now) {
            q.posted.push_back(QMSG{timer.hwnd, WM_TIMER, MPFROMSHORT(static_cast<USHORT>(timer.id)), 0, NowMs(), {}});
            timer.pending = true;
        }
        // Pending timers are left out, as their due time has passed and would end each wait at
        // once.
        if (!timer.pending && (!next || timer.next_due < *next))
            next = timer.next_due;
    }
    return next;
}

} // namespace

std::shared_ptr<Queue> CurrentQueue() { return t_queue; }

std::shared_ptr<Queue> QueueOf(HWND hwnd)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    Window* w = FindWindow(hwnd);
    return w ? w->queue : nullptr;
}

// Returns true once `ready` holds and false once the deadline has passed; without a deadline only
// `ready` ends it. `ready` runs with q.mutex held, so it can read the queue's lists but must not
// lock that mutex.
bool WaitOn(Queue& q, const std::function<bool()>& ready, std::optional<Clock::time_point> deadline)
{
    std::unique_lock lock(q.mutex);
    for (;;) {
        while (!q.sent.empty()) {
            SentMessage* sent = q.sent.front();
            q.sent.pop_front();
            // The handler runs unlocked because it may post to or send through this same queue,
            // and Serve locks the sender's mutex.
            lock.unlock();
            Serve(sent);
            lock.lock();
        }
        if (ready())
            return true;
        std::optional<Clock::time_point> until = deadline;
        if (auto next_timer = RunTimers(q); next_timer && (!until || *next_timer < *until))
            until = next_timer;
        // RunTimers may just have posted a WM_TIMER without a Notify, so sleeping without this
        // second look would leave it lying.
        if (ready())
            return true;
        // Tested after `ready`, so a deadline already past still gives one full try.
        if (deadline && Clock::now() >= *deadline)
            return false;
        q.waiting = true;
        if (q.pump) {
            MainPump* pump = q.pump;
            lock.unlock();
            pump->Wait(until);
            lock.lock();
        } else if (until) {
            q.wake.wait_until(lock, *until);
        } else {
            q.wake.wait(lock);
        }
        q.waiting = false;
    }
}

void SetMainPump(MainPump* pump)
{
    // The pump belongs to the calling thread's queue, so WinCreateMsgQueue must come first;
    // otherwise nothing is set.
    if (!t_queue)
        return;
    std::lock_guard lock(t_queue->mutex);
    t_queue->pump = pump;
}

} // namespace pm

using namespace pm;

namespace {

// A post made in another process calls no waker: the wait looks at the semaphore this often too.
constexpr auto kForeignPostCheck = std::chrono::milliseconds(100);

// DosWaitEventSemServing for a thread with a queue: the queue's wait serves sent messages, and a
// waker on the semaphore wakes it for a post.
APIRET WaitEventSemServing(HEV hev, ULONG ms)
{
    const std::shared_ptr<Queue> q = t_queue;
    if (!q)
        return DosWaitEventSem(hev, ms);
    ULONG waker = 0;
    const APIRET added = DosAddEventSemWaker(
        hev,
        [q] {
            std::lock_guard lock(q->mutex);
            q->Notify();
        },
        &waker);
    if (added != NO_ERROR)
        return added;
    std::optional<Clock::time_point> deadline;
    if (ms != SEM_INDEFINITE_WAIT)
        deadline = Clock::now() + std::chrono::milliseconds(ms);
    APIRET result = ERROR_TIMEOUT;
    const auto posted = [&] {
        result = DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN);
        // Any code but ERROR_TIMEOUT ends the wait, so a failing semaphore call is returned to the
        // caller rather than retried.
        return result != ERROR_TIMEOUT;
    };
    for (;;) {
        const auto check = Clock::now() + kForeignPostCheck;
        // The wait runs in slices: 250 ms gives about 100, 100 and then the remaining 50, the last
        // one ending at the deadline itself.
        const bool last = deadline && *deadline <= check;
        if (WaitOn(*q, posted, last ? *deadline : check) || last)
            break;
    }
    // A semaphore closed meanwhile took its waker with it.
    (void)DosRemoveEventSemWaker(hev, waker);
    return result;
}

} // namespace

HAB WinInitialize(ULONG) { return 1; }

BOOL WinTerminate(HAB) { return TRUE; }

HMQ WinCreateMsgQueue(HAB, LONG)
{
    if (t_queue)
        return t_queue->handle;
    auto q = std::make_shared<Queue>();
    q->thread = std::this_thread::get_id();
    Model& m = TheModel();
    {
        std::lock_guard lock(m.mutex);
        q->handle = m.next_queue++;
        m.queues.push_back(q);
    }
    t_queue = q;
    SetThreadSleepHook(WinWaitServing);
    SetThreadEventSemWaitHook(WaitEventSemServing);
    return q->handle;
}

BOOL WinDestroyMsgQueue(HMQ hmq)
{
    if (!t_queue || t_queue->handle != hmq)
        return FALSE;
    std::shared_ptr<Queue> q = t_queue;
    // Windows of this thread go with its queue, as the thread can no longer serve them.
    std::vector<HWND> owned;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        for (auto& [handle, window] : m.windows)
            if (window->queue == q && FindWindow(window->parent) == nullptr)
                owned.push_back(handle);
    }
    for (HWND hwnd : owned)
        WinDestroyWindow(hwnd);
    {
        std::unique_lock lock(q->mutex);
        // Set under the mutex before draining, so PostTo and WinSendMsg, which test it under the
        // same mutex, can add nothing afterwards.
        q->destroyed = true;
        // Senders still waiting on this queue get 0 rather than waiting forever.
        while (!q->sent.empty()) {
            SentMessage* sent = q->sent.front();
            q->sent.pop_front();
            // Released before the sender's mutex is taken, so this loop never holds two queue
            // mutexes at once.
            lock.unlock();
            {
                std::lock_guard sender_lock(sent->sender->mutex);
                sent->result = 0;
                sent->done = true;
                sent->sender->Notify();
            }
            lock.lock();
        }
        q->posted.clear();
        q->timers.clear();
        q->pump = nullptr;
    }
    t_queue.reset();
    SetThreadSleepHook(nullptr);
    SetThreadEventSemWaitHook(nullptr);
    return TRUE;
}

BOOL WinGetMsg(HAB, QMSG* qmsg, HWND, ULONG, ULONG)
{
    if (!t_queue)
        return FALSE;
    Queue& q = *t_queue;
    // While messages keep coming, WaitOn returns before it reaches the pump's Wait; polling on
    // every 32nd call keeps the toolkit running under load.
    if (q.pump && ++q.messages_since_poll >= kMessagesPerToolkitPoll) {
        q.messages_since_poll = 0;
        q.pump->Poll();
    }
    WaitOn(
        q, [&] { return !q.posted.empty(); }, std::nullopt);
    std::lock_guard lock(q.mutex);
    *qmsg = q.posted.front();
    q.posted.pop_front();
    if (qmsg->msg == WM_TIMER) {
        for (Timer& timer : q.timers) {
            if (timer.hwnd == qmsg->hwnd && timer.id == SHORT1FROMMP(qmsg->mp1)) {
                timer.pending = false;
                // The next interval counts from the moment the message is taken: a 100 ms timer
                // taken at 250 is due at 350, with no catching up on missed ticks.
                timer.next_due = Clock::now() + timer.interval;
            }
        }
    }
    return qmsg->msg != WM_QUIT;
}

MRESULT WinDispatchMsg(HAB, const QMSG* qmsg)
{
    // Messages posted to a queue rather than a window carry handle 0 and have no procedure to go
    // to.
    if (!qmsg->hwnd)
        return 0;
    return Deliver(qmsg->hwnd, qmsg->msg, qmsg->mp1, qmsg->mp2);
}

static BOOL PostTo(const std::shared_ptr<Queue>& q, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (!q)
        return FALSE;
    std::lock_guard lock(q->mutex);
    if (q->destroyed)
        return FALSE;
    q->posted.push_back(QMSG{hwnd, msg, mp1, mp2, NowMs(), {}});
    q->Notify();
    return TRUE;
}

BOOL pm::PostCoalesced(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<Queue> q = QueueOf(hwnd);
    if (!q)
        return FALSE;
    std::lock_guard lock(q->mutex);
    if (q->destroyed)
        return FALSE;
    // Only the newest message is compared, so order is kept: A, B, A stays three messages, while
    // A, A becomes one with the later parameters and the earlier time. The first post already
    // notified the queue.
    if (!q->posted.empty() && q->posted.back().hwnd == hwnd && q->posted.back().msg == msg) {
        q->posted.back().mp1 = mp1;
        q->posted.back().mp2 = mp2;
        return TRUE;
    }
    q->posted.push_back(QMSG{hwnd, msg, mp1, mp2, NowMs(), {}});
    q->Notify();
    return TRUE;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (hwnd == NULLHANDLE)
        return PostTo(t_queue, 0, msg, mp1, mp2);
    return PostTo(QueueOf(hwnd), hwnd, msg, mp1, mp2);
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<Queue> target;
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        for (auto& weak : m.queues)
            if (auto q = weak.lock(); q && q->handle == hmq)
                target = q;
    }
    return PostTo(target, 0, msg, mp1, mp2);
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    std::shared_ptr<Queue> target = QueueOf(hwnd);
    if (!target)
        return 0;
    // A send within the thread is a plain call and overtakes whatever is still posted.
    if (target == t_queue)
        return Deliver(hwnd, msg, mp1, mp2);
    // A thread without a queue cannot serve sends while it waits; give it a private one.
    if (!t_queue)
        WinCreateMsgQueue(0, 0);
    SentMessage sent{hwnd, msg, mp1, mp2, 0, false, t_queue};
    {
        std::lock_guard lock(target->mutex);
        if (target->destroyed)
            return 0;
        target->sent.push_back(&sent);
        target->Notify();
    }
    // The record stays valid because this returns only after done is set, by Serve or by
    // WinDestroyMsgQueue. Sends arriving meanwhile are served, so two threads sending to each
    // other do not block forever.
    WaitOn(
        *t_queue, [&] { return sent.done; }, std::nullopt);
    return sent.result;
}

namespace pm {

bool WaitsForInput(HWND hwnd)
{
    const std::shared_ptr<Queue> q = QueueOf(hwnd);
    if (!q)
        return true;
    std::lock_guard lock(q->mutex);
    // A queue that was notified but has not yet run still has `waiting` set, so both lists must be
    // empty too. A missing or destroyed queue counts as waiting.
    return q->destroyed || (q->waiting && q->posted.empty() && q->sent.empty());
}

} // namespace pm

void WinWaitServing(ULONG ms)
{
    if (!t_queue) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms)); // no queue: nothing to serve
        return;
    }
    // The condition never holds, so only the deadline ends this; posted messages stay queued for
    // the message loop.
    WaitOn(
        *t_queue, [] { return false; }, Clock::now() + std::chrono::milliseconds(ms));
}

ULONG WinStartTimer(HAB, HWND hwnd, ULONG id, ULONG timeout_ms)
{
    std::shared_ptr<Queue> q = QueueOf(hwnd);
    // Id 0 is refused because a return of 0 means failure.
    if (!q || id == 0)
        return 0;
    std::lock_guard lock(q->mutex);
    auto interval = std::chrono::milliseconds(std::max<ULONG>(timeout_ms, 1));
    auto it =
        std::find_if(q->timers.begin(), q->timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == q->timers.end())
        q->timers.push_back(Timer{hwnd, id, interval, Clock::now() + interval, false});
    else {
        // Restarting keeps the pending flag: a tick already queued is still delivered, and taking
        // it sets the next due time with the new interval.
        it->interval = interval;
        it->next_due = Clock::now() + interval;
    }
    // Wakes a waiting thread so that it works out its wake-up time again with this timer included.
    q->Notify();
    return id;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG id)
{
    std::shared_ptr<Queue> q = QueueOf(hwnd);
    if (!q)
        return FALSE;
    std::lock_guard lock(q->mutex);
    const auto before = q->timers.size();
    std::erase_if(q->timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    // Ticks already queued go too, so that none is fetched after the stop.
    std::erase_if(q->posted,
                  [&](const QMSG& m) { return m.hwnd == hwnd && m.msg == WM_TIMER && SHORT1FROMMP(m.mp1) == id; });
    return q->timers.size() != before;
}

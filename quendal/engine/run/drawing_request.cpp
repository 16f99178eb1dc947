// Drawing requests and the dialog lock.
#include "quendal/engine/run/drawing_request.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "quendal/engine/model/drawing_handshake.h"
#include "quendal/engine/run/drawing_thread.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"

namespace {

// Held by every requester (main and the notebook threads) from its busy test to the write of
// COMMAND, so that two requests can never both find the drawing idle and overwrite each other.
std::mutex g_requests;

// The hand-shake's rules, for a caller that does not hold g_requests; only assertions ask.
[[maybe_unused]] bool HandshakeHoldsNow(const PlotControl& pc)
{
    const std::lock_guard requests(g_requests);
    return HandshakeHolds(HandshakeWordsOf(pc));
}

// One compare-and-exchange takes the lock: of two threads that try at once, one wins and the other
// finds it held. Without a modeless dialog the lock is LOCK_STATE 2; with one open (LOCK_STATE
// 10 to 12) it is UI_STATE 2, and the UI state it replaced is saved.
bool TakeDialogLock(PlotControl& pc)
{
    for (;;) {
        std::int16_t lock = pc.LOCK_STATE.load();
        if (lock == kLockDialog)
            return false;
        if (lock == kLockFree) {
            if (pc.UI_STATE.load() == kUiLocked)
                return false;
            if (pc.LOCK_STATE.compare_exchange_strong(lock, kLockDialog))
                return true;
            continue;
        }
        std::int16_t ui = pc.UI_STATE.load();
        if (ui == kUiLocked)
            return false;
        if (pc.UI_STATE.compare_exchange_strong(ui, kUiLocked)) {
            pc.SAVED_UI_STATE = ui;
            return true;
        }
    }
}

// Held while a starter creates a thread and stores its id; every drawing thread passes it before
// it begins.
std::mutex g_start_gate;

void DrawingThreadEntry(std::uintptr_t control)
{
    {
        std::lock_guard passed(g_start_gate);
    }
    QUENDAL_DRAWING_THREAD(control);
}

} // namespace

void QUENDAL_LOCK_DIALOGS(PlotControl* control, int lock)
{
    if (lock != 0) {
        if (TakeDialogLock(*control)) {
            assert(HandshakeHoldsNow(*control));
            SetEventSemReset(control->UI_FREE_SEM);
        }
        return;
    }
    SetEventSemPosted(control->UI_FREE_SEM);
    std::int16_t locked = kUiLocked;
    if (!control->UI_STATE.compare_exchange_strong(locked, control->SAVED_UI_STATE.load()))
        control->LOCK_STATE = kLockFree;
    assert(HandshakeHoldsNow(*control));
}

APIRET StartDrawingThread(PlotControl* control, TID* tid)
{
    return DosCreateThread(tid, DrawingThreadEntry, reinterpret_cast<std::uintptr_t>(control), 0, 0);
}

APIRET StartCurrentDrawingThread(PlotControl* control)
{
    std::lock_guard gate(g_start_gate);
    TID tid = 0;
    const APIRET rc = StartDrawingThread(control, &tid);
    if (rc == NO_ERROR)
        control->DRAW_THREAD_ID = tid;
    return rc;
}

namespace {

constexpr ULONG kRetryStepMs = 30;

// The busy test, with g_requests held: a job was handed to a new thread, COMMAND is still set (an
// export thread runs while the screen thread waits idle, or a job has not ended yet), or the
// command semaphore is posted. A query that reports neither posted nor reset is repeated.
bool BusyLocked(const PlotControl& pc)
{
    if (pc.HANDED_TO_NEW_THREAD || pc.RESTART_CLAIMED || pc.COMMAND != kCommandNone)
        return true;
    for (int test = 0; test < 30; ++test) {
        const APIRET rc = DosWaitEventSem(pc.COMMAND_SEM, 0);
        if (rc == NO_ERROR)
            return true;
        if (rc == ERROR_TIMEOUT)
            return false;
        DosSleep(30);
    }
    return true;
}

// Hands the command to a new drawing thread. The job counts as running from this request on, so
// a second request finds the drawing busy until the new thread has taken over or given up.
void StartReplacingThread(PlotControl* control)
{
    control->HANDED_TO_NEW_THREAD = true;
    assert(HandshakeHolds(HandshakeWordsOf(*control)));
    if (StartCurrentDrawingThread(control) != NO_ERROR)
        control->HANDED_TO_NEW_THREAD = false;
}

// The semaphores of the requests that wait for the drawing to become free; every end of a job
// posts them all, so each waiter wakes for it however many there are.
std::mutex g_idle_waiters_mutex;
std::vector<HEV> g_idle_waiters;

// Something that kept the drawing busy has ended: a job, a thread, or a claim given back.
void AnnounceDrawingFree()
{
    const std::lock_guard lock(g_idle_waiters_mutex);
    for (const HEV waiter : g_idle_waiters)
        SetEventSemPosted(waiter);
}

// A request's wait for the end of the busy drawing, registered from its construction on, so that
// an end that comes after its busy test always wakes it.
class IdleWaiter {
public:
    IdleWaiter()
    {
        if (DosCreateEventSem(nullptr, &semaphore_, 0, FALSE) != NO_ERROR)
            return;
        const std::lock_guard lock(g_idle_waiters_mutex);
        g_idle_waiters.push_back(semaphore_);
    }
    ~IdleWaiter()
    {
        if (semaphore_ == 0)
            return;
        {
            const std::lock_guard lock(g_idle_waiters_mutex);
            std::erase(g_idle_waiters, semaphore_);
        }
        (void)DosCloseEventSem(semaphore_); // made by the constructor: its own handle
    }
    IdleWaiter(const IdleWaiter&) = delete;
    IdleWaiter& operator=(const IdleWaiter&) = delete;

    // Waits, serving what is sent to this thread, until the drawing is free or the time is up.
    void WaitWhileBusy(const PlotControl& control, std::chrono::milliseconds most) const
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point giveUp = Clock::now() + most;
        while (QUENDAL_DRAWING_BUSY(&control)) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(giveUp - Clock::now());
            if (left.count() <= 0)
                return;
            if (semaphore_ == 0) {
                DosSleep(kRetryStepMs); // no semaphore to wait on: the old polling step
                continue;
            }
            if (DosWaitEventSemServing(semaphore_, static_cast<ULONG>(left.count())) != NO_ERROR)
                return;
            SetEventSemReset(semaphore_);
        }
    }

private:
    HEV semaphore_ = 0;
};

bool DrawingThreadExists(const PlotControl& pc)
{
    TID current = pc.DRAW_THREAD_ID;
    return current != 0 && DosWaitThread(&current, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED;
}

// The busy rule of a restart, with g_requests held. A drawing thread that has ended (after a
// start-up message or a file that failed to load) holds no job, though it leaves its command and
// its posted semaphore behind.
bool RestartBusyLocked(const PlotControl& pc)
{
    if (pc.HANDED_TO_NEW_THREAD || pc.RESTART_CLAIMED)
        return true;
    return DrawingThreadExists(pc) && BusyLocked(pc);
}

void RestartLocked(PlotControl* control)
{
    if (DrawingThreadExists(*control)) {
        control->COMMAND = kCommandRestartInPlace;
        control->PREV_THREAD_ID = control->DRAW_THREAD_ID.load();
    } else {
        control->COMMAND = kCommandLoadAndDraw;
    }
    StartReplacingThread(control);
}

} // namespace

void NewThreadJobEnded(PlotControl& control)
{
    control.HANDED_TO_NEW_THREAD = false;
    assert(HandshakeHoldsNow(control));
    AnnounceDrawingFree();
}

void DrawingThreadEnded() { AnnounceDrawingFree(); }

int QUENDAL_RESTART_DRAWING_THREAD(PlotControl* control)
{
    const std::lock_guard requests(g_requests);
    if (RestartBusyLocked(*control))
        return 0;
    RestartLocked(control);
    return 1;
}

RestartClaim::RestartClaim(PlotControl& control, int waitSteps) : control_(control)
{
    for (int step = 0;; ++step) {
        {
            const std::lock_guard requests(g_requests);
            if (!RestartBusyLocked(control)) {
                control.RESTART_CLAIMED = true;
                assert(HandshakeHolds(HandshakeWordsOf(control)));
                held_ = true;
                return;
            }
        }
        if (step >= waitSteps)
            return;
        DosSleep(kRetryStepMs);
    }
}

RestartClaim::~RestartClaim()
{
    if (!held_)
        return;
    control_.RESTART_CLAIMED = false;
    assert(HandshakeHoldsNow(control_));
    AnnounceDrawingFree();
}

void RestartClaim::Restart()
{
    if (!held_)
        return;
    const std::lock_guard requests(g_requests);
    control_.RESTART_CLAIMED = false;
    held_ = false;
    RestartLocked(&control_);
}

int QUENDAL_REQUEST_DRAWING(PlotControl* control, std::int16_t command)
{
    if (control->DialogLockHeld() && control->LOCK_STATE != kLockDataMonitor) {
        static constexpr auto kLocked = CP850("Diese Funktion ist momentan gesperrt!");
        QUENDAL_SHOW_INFO(kLocked.c_str(), 0, kDesktopWindow);
        return 1;
    }
    const std::lock_guard requests(g_requests);
    if (BusyLocked(*control))
        return 0;
    if (control->KindChangePending())
        control->PLOT_KIND = static_cast<std::int16_t>(-control->PLOT_KIND);
    switch (command) {
    case kCommandLoadAndDraw:
    case kCommandRedraw:
    case kCommandReloadData:
    case kCommandRedrawAnnotations:
        control->COMMAND = command;
        assert(HandshakeHolds(HandshakeWordsOf(*control)));
        SetEventSemPosted(control->COMMAND_SEM);
        break;
    case kCommandNewWindowSize:
    case kCommandRestartInPlace:
    case kCommandNewWindowInPlace:
        control->COMMAND = command;
        control->PREV_THREAD_ID = control->DRAW_THREAD_ID.load();
        StartReplacingThread(control);
        break;
    default: break;
    }
    return 1;
}

bool QUENDAL_DRAWING_BUSY(const PlotControl* control)
{
    const std::lock_guard requests(g_requests);
    return BusyLocked(*control);
}

ExportStart QUENDAL_START_EXPORT(PlotControl* control, std::int16_t command)
{
    const std::lock_guard requests(g_requests);
    if (BusyLocked(*control))
        return ExportStart::Busy;
    const std::int16_t runMode = control->RUN_MODE;
    if (command == kCommandExportFrame)
        control->RUN_MODE = kRunFrameSeries;
    control->COMMAND = command;
    assert(HandshakeHolds(HandshakeWordsOf(*control)));
    TID tid = 0;
    if (StartDrawingThread(control, &tid) != NO_ERROR) {
        control->COMMAND = kCommandNone;
        control->RUN_MODE = runMode;
        return ExportStart::NotStarted;
    }
    return ExportStart::Started;
}

namespace {

// As long as the 30 tests of 30 ms of the busy test: then the user is asked again.
constexpr std::chrono::milliseconds kRetryWait{900};

} // namespace

void QUENDAL_REQUEST_DRAWING_RETRY(PlotControl* control, std::int16_t command, HWND owner)
{
    while (QUENDAL_REQUEST_DRAWING(control, command) == 0) {
        if (control->Placing()) {
            static constexpr auto kPlacing = CP850("Die wahlfreie Positionierung von Beschriftung/Vektor/Legende wurde "
                                                   "noch nicht mit der rechten Maustaste abgeschlossen!");
            QUENDAL_SHOW_INFO(kPlacing.c_str(), 0, owner);
            return;
        }
        static constexpr auto kCaption = CP850("QUENDAL: Nachfrage");
        static constexpr auto kAsk =
            CP850("Der vorhergehende Zeichenprozess ist noch nicht beendet!\nAktion wiederholen?");
        if (QUENDAL_ASK_YES_NO(kCaption.c_str(), kAsk.c_str(), owner) == 0) {
            static constexpr auto kStale =
                CP850("Die Parameter im Dialog entsprechen jetzt u.U. nicht mehr denen der Grafik!");
            QUENDAL_SHOW_INFO(kStale.c_str(), 0, owner);
            return;
        }
        const IdleWaiter waiter;
        waiter.WaitWhileBusy(*control, kRetryWait);
    }
}

void QUENDAL_APPLY_OPEN_PAGES(int a, int b, PlotControl* control)
{
    if (control == nullptr)
        return;
    for (const int notebook : {a, b}) {
        if (notebook < 0 || notebook >= kNotebookCount)
            continue;
        if (const std::int32_t page = control->NOTEBOOK_PAGE[notebook]; page != -1)
            Host().ApplyOpenPage(*control, notebook, page);
    }
    if (control->LOCK_STATE == kLockExportDialog)
        if (const HWND dialog = control->MODELESS_DIALOG; dialog != 0)
            Host().RefreshExportDialog(dialog);
}

// Drawing requests, the dialog lock and the standard message boxes.
#include "quendal/engine/drawing_request.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/os2/beep.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "quendal/engine/drawing_thread.h"
#include "quendal/engine/plot_control.h"

namespace {

// The button set sits in the low four bits of a style, the icon in the next four and the flags
// above them, so one value of each group can be joined with |. ShowBox depends on this when it
// masks a style with 0x000F.
constexpr ULONG kBoxYesNo = 0x0004;
constexpr ULONG kBoxExclamation = 0x0020;
constexpr ULONG kBoxInformation = 0x0030;
constexpr ULONG kBoxSystemModal = 0x1000;
constexpr ULONG kBoxMoveable = 0x4000;
constexpr ULONG kAnswerOk = 1;
constexpr ULONG kAnswerYes = 6;

std::mutex g_box_mutex;
MessageBoxHandler g_box_handler;

// The UI state the dialog lock saved while a modeless dialog was open.
std::int16_t g_saved_ui_state = kUiIdle;

ULONG ShowBox(HWND owner, const char* text, const char* caption, ULONG style)
{
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_box_mutex);
        // The handler is copied under the mutex and called after its release. The mutex is not
        // recursive, so a handler that shows another box or sets a handler would otherwise block
        // itself.
        handler = g_box_handler;
    }
    if (handler)
        return handler(owner, text, caption, style);
    std::fprintf(stderr, "%s: %s\n", cp850::ToUtf8(caption).c_str(), cp850::ToUtf8(text).c_str());
    // A question has style 0x4024, whose low four bits are 4, and is answered with yes; an
    // information box has 0x4030, whose low bits are 0, and gets OK.
    return (style & 0x000F) == kBoxYesNo ? kAnswerYes : kAnswerOk;
}

} // namespace

void SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_box_mutex);
    g_box_handler = std::move(handler);
}

int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner)
{
    return ShowBox(owner, text, caption, kBoxYesNo | kBoxExclamation | kBoxMoveable) == kAnswerYes ? 1 : 0;
}

ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner)
{
    DosBeep(600, 30);
    static constexpr auto kTitle = CP850("QUENDAL Information");
    if (systemModal != 0)
        return ShowBox(kDesktopWindow, text, kTitle.c_str(), kBoxInformation | kBoxSystemModal | kBoxMoveable);
    return ShowBox(owner, text, kTitle.c_str(), kBoxInformation | kBoxMoveable);
}

void QUENDAL_LOCK_DIALOGS(PlotControl* control, int lock)
{
    if (lock != 0) {
        if (control->UI_STATE == kUiLocked || control->LOCK_STATE == kLockDialog)
            return;
        ULONG count = 0;
        // From the reset on, a thread that waits for this semaphore is held until the release
        // posts it.
        DosResetEventSem(control->UI_FREE_SEM, &count);
        // A free LOCK_STATE takes the lock itself and UI_STATE stays as it is. When LOCK_STATE is
        // in other use, the lock goes into UI_STATE instead, and the old value is kept for the
        // release.
        if (control->LOCK_STATE == kLockFree) {
            control->LOCK_STATE = kLockDialog;
        } else {
            g_saved_ui_state = control->UI_STATE;
            control->UI_STATE = kUiLocked;
        }
        return;
    }
    DosPostEventSem(control->UI_FREE_SEM);
    // UI_STATE tells which of the two fields took the lock, so only that one is put back.
    if (control->UI_STATE == kUiLocked)
        control->UI_STATE = g_saved_ui_state;
    else
        control->LOCK_STATE = kLockFree;
}

APIRET StartDrawingThread(PlotControl* control, TID* tid)
{
    return DosCreateThread(tid, QUENDAL_DRAWING_THREAD, reinterpret_cast<std::uintptr_t>(control), 0, 0);
}

namespace {

std::atomic<bool> g_handed_to_new_thread{false};

// Hands the command to a new drawing thread. The job counts as running from this request on, so
// a second request finds the drawing busy until the new thread has taken over or given up.
void StartReplacingThread(PlotControl* control)
{
    // Set before the thread is created: the new thread may call NewThreadJobEnded before the
    // create call returns, and a later set would then leave every request busy.
    g_handed_to_new_thread = true;
    TID tid = 0;
    if (StartDrawingThread(control, &tid) == NO_ERROR)
        control->DRAW_THREAD_ID = tid;
    else
        g_handed_to_new_thread = false;
}

} // namespace

void NewThreadJobEnded() { g_handed_to_new_thread = false; }

void QUENDAL_RESTART_DRAWING_THREAD(PlotControl* control)
{
    TID current = control->DRAW_THREAD_ID;
    // The wait gets a copy of the thread number and does not block. Only the answer "not
    // terminated" means that there is a thread to replace; an ended or unknown one leads to a
    // plain load and draw.
    if (current != 0 && DosWaitThread(&current, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED) {
        control->COMMAND = kCommandRestartInPlace;
        control->PREV_THREAD_ID = control->DRAW_THREAD_ID.load();
    } else {
        control->COMMAND = kCommandLoadAndDraw;
    }
    StartReplacingThread(control);
}

int QUENDAL_REQUEST_DRAWING(PlotControl* control, std::int16_t command)
{
    if ((control->UI_STATE == kUiLocked || control->LOCK_STATE == kLockDialog) &&
        control->LOCK_STATE != kLockDataMonitor) {
        static constexpr auto kLocked = CP850("Diese Funktion ist momentan gesperrt!");
        QUENDAL_SHOW_INFO(kLocked.c_str(), 0, kDesktopWindow);
        return 1;
    }
    if (g_handed_to_new_thread)
        return 0;
    bool idle = false;
    for (int test = 0; test < 30 && !idle; ++test) {
        // A wait of 0 ms only tests the semaphore. Posted means that an earlier command is still
        // pending, so the drawing is busy; a timeout means idle. Other results are tried again
        // after 30 ms, at most 30 times, which is about 0.9 s, and then count as busy.
        const APIRET rc = DosWaitEventSem(control->COMMAND_SEM, 0);
        if (rc == NO_ERROR)
            return 0;
        if (rc == ERROR_TIMEOUT)
            idle = true;
        else
            DosSleep(30);
    }
    if (!idle)
        return 0;
    // Changed only after the idle test, so a request that finds the drawing busy leaves the
    // control block as it was.
    if (control->PLOT_KIND < 0)
        control->PLOT_KIND = static_cast<std::int16_t>(-control->PLOT_KIND);
    switch (command) {
    case kCommandLoadAndDraw:
    case kCommandRedraw:
    case kCommandReloadData:
    case kCommandRedrawAnnotations:
        // The command is stored before the post, since a thread woken by the post could otherwise
        // read the previous one.
        control->COMMAND = command;
        DosPostEventSem(control->COMMAND_SEM);
        break;
    case kCommandNewWindowSize:
    case kCommandRestartInPlace:
    case kCommandNewWindowInPlace:
        control->COMMAND = command;
        // The old thread's number is saved first, because StartReplacingThread overwrites
        // DRAW_THREAD_ID with the new one.
        control->PREV_THREAD_ID = control->DRAW_THREAD_ID.load();
        StartReplacingThread(control);
        break;
    default: break;
    }
    return 1;
}

void QUENDAL_REQUEST_DRAWING_RETRY(PlotControl* control, std::int16_t command, HWND owner)
{
    // A request refused by the dialog lock also returns 1, so the loop ends there without a
    // question.
    while (QUENDAL_REQUEST_DRAWING(control, command) == 0) {
        const std::int16_t ui = control->UI_STATE;
        // Trying again would not help in these states: the user has to finish the placing first,
        // so no repeat is offered.
        if (ui >= kUiPlacingLegend && ui <= kUiMovingVector) {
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
    }
}

// Drawing requests and the dialog lock.
#include "quendal/engine/run/drawing_request.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "quendal/engine/run/drawing_thread.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"

namespace {

// The UI state the dialog lock saved while a modeless dialog was open.
std::int16_t g_saved_ui_state = kUiIdle;

} // namespace

void QUENDAL_LOCK_DIALOGS(PlotControl* control, int lock)
{
    if (lock != 0) {
        if (control->UI_STATE == kUiLocked || control->LOCK_STATE == kLockDialog)
            return;
        ULONG count = 0;
        DosResetEventSem(control->UI_FREE_SEM, &count);
        if (control->LOCK_STATE == kLockFree) {
            control->LOCK_STATE = kLockDialog;
        } else {
            g_saved_ui_state = control->UI_STATE;
            control->UI_STATE = kUiLocked;
        }
        return;
    }
    DosPostEventSem(control->UI_FREE_SEM);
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

// Held by every requester (main and the notebook threads) from its busy test to the write of
// COMMAND, so that two requests can never both find the drawing idle and overwrite each other.
std::mutex g_requests;

// The busy test, with g_requests held: a job was handed to a new thread, COMMAND is still set (an
// export thread runs while the screen thread waits idle, or a job has not ended yet), or the
// command semaphore is posted. A query that reports neither posted nor reset is repeated.
bool BusyLocked(const PlotControl& pc)
{
    if (g_handed_to_new_thread || pc.COMMAND != kCommandNone)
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
    const std::lock_guard requests(g_requests);
    TID current = control->DRAW_THREAD_ID;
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
    const std::lock_guard requests(g_requests);
    if (BusyLocked(*control))
        return 0;
    if (control->PLOT_KIND < 0)
        control->PLOT_KIND = static_cast<std::int16_t>(-control->PLOT_KIND);
    switch (command) {
    case kCommandLoadAndDraw:
    case kCommandRedraw:
    case kCommandReloadData:
    case kCommandRedrawAnnotations:
        control->COMMAND = command;
        DosPostEventSem(control->COMMAND_SEM);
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
    TID tid = 0;
    if (StartDrawingThread(control, &tid) != NO_ERROR) {
        control->COMMAND = kCommandNone;
        control->RUN_MODE = runMode;
        return ExportStart::NotStarted;
    }
    return ExportStart::Started;
}

void QUENDAL_REQUEST_DRAWING_RETRY(PlotControl* control, std::int16_t command, HWND owner)
{
    while (QUENDAL_REQUEST_DRAWING(control, command) == 0) {
        const std::int16_t ui = control->UI_STATE;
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

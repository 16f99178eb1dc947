// QUENDAL_DRAWING_THREAD: set-up, job, idle loop and end handling of a drawing thread.
#include "quendal/engine/run/drawing_thread.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "grelan/grelan.h"
#include "platform/os2/beep.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/session.h"
#include "platform/os2/threads.h"
#include "quendal/engine/run/animation_export.h"
#include "quendal/engine/drawing/draw_page.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/run/export_end.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/output/output_stream.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/loading/plot_setup.h"

namespace {

constexpr int kWindowHandlePolls = 89;
// PmWinWaitEv without a sleep: -1 first forgets an event that came before, 0 takes one.
constexpr int32_t kForgetEarlierEvents = -1;
constexpr int32_t kTakeWaitingEvent = 0;
constexpr ULONG kIdleStepMs = 30;

void Fail(PlotControl& pc, std::string_view line)
{
    MarkBatchFailed();
    if (!line.empty())
        pc.MESSAGE_LOG->Write(LogMode{1, 1, 1}, line);
}

bool IsPlacing(std::int16_t ui) { return ui >= kUiPlacingLegend && ui <= kUiMovingVector; }

bool LockHeld(const PlotControl& pc) { return pc.UI_STATE == kUiLocked || pc.LOCK_STATE == kLockDialog; }

// Whether the menu window hears of this job's start and end (its busy pointer).
bool MenuWindowFollows(const PlotControl& pc)
{
    const std::int16_t command = pc.COMMAND;
    if (command == kCommandLoadAndDraw || command == kCommandRestartInPlace)
        return true;
    if (command == kCommandReloadData)
        return pc.UI_STATE != kUiLocked && pc.LOCK_STATE != kLockDialog && pc.LOCK_STATE != kLockDataMonitor;
    if (command == kCommandExportFile || command == kCommandExportFrame)
        return false;
    return !IsPlacing(pc.UI_STATE) && (std::abs(pc.PLOT_KIND.load()) >= kPlotContour);
}

std::string FileText(const char* file) { return std::string(file); }

void AskForWindowHandle(PlotControl& pc, int stream)
{
    HWND handle = 0;
    pc.PLOT_WINDOW = 0;
    if (PmWinGetWindowHandle(stream, &handle) == 2) {
        pc.PLOT_WINDOW = kDesktopWindow;
    } else {
        for (int poll = 0; std::atomic_ref(handle).load() == 0 && poll < kWindowHandlePolls; ++poll)
            DosSleep(30);
        const HWND answered = std::atomic_ref(handle).load();
        pc.PLOT_WINDOW = answered != 0 ? answered : kDesktopWindow;
    }
    if (Host().IsWindow(pc.MODELESS_DIALOG))
        Host().SetDialogOwner(pc.MODELESS_DIALOG, pc.PLOT_WINDOW);
}

void ShowCursorPosition(PlotControl& pc)
{
    static constexpr auto kAsk = CP850("Die linke Maustaste (nochmal) ermittelt die Koordinaten:");
    pc.MESSAGE_LOG->Write(LogMode{0, 1, 1}, kAsk.view());
    PLGraphicsIn in{};
    {
        std::lock_guard lock(grelan::PlotLock());
        plGetCursor(&in);
    }
    if (in.button != 1) {
        pc.MESSAGE_LOG->Clear(0);
        return;
    }
    const int kind = std::abs(pc.PLOT_KIND.load());
    if (kind == kPlotPolarGraphs || kind == kPlotPolarContour) {
        float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        int scaling = 0;
        pc.COORDINATE_SYSTEM.GetPlotRanges(xMin, xMax, yMin, yMax, scaling);
        double phi = std::atan2(in.wY, in.wX) * 180.0 / M_PI;
        if (phi < 0)
            phi += 360;
        phi += yMin;
        while (phi > 360)
            phi -= 360;
        const double r = std::sqrt(in.wX * in.wX + in.wY * in.wY) + xMin;
        static constexpr auto kPolar = CP850("r-Position: %f, Phi-Position: %f°");
        pc.MESSAGE_LOG->Printf(kPolar.c_str(), r, phi);
    } else {
        pc.MESSAGE_LOG->Printf("x-Position: %f, y-Position: %f", in.wX, in.wY);
    }
}

// Serves the graph window until a command is posted.
void IdleLoop(PlotControl& pc)
{
    int quiet = 0;
    bool resized = false;
    EngineHost& host = Host();
    // The shut-down's post may have been taken back by the reset after the last job: its run mode
    // ends the wait as well.
    while (DosWaitEventSem(pc.COMMAND_SEM, 0) == ERROR_TIMEOUT && pc.RUN_MODE != kRunBatchOrShutdown) {
        PmWinEvent event{};
        event.button = -1;
        // One step of 30 ms for the window's next event, as PmWinWaitEv(30) waits, but spent on
        // the command semaphore, so that a posted job starts at once: a monitored plot redraws
        // as soon as its data are there.
        PmWinWaitEv(kForgetEarlierEvents, &event);
        if (DosWaitEventSem(pc.COMMAND_SEM, kIdleStepMs) != ERROR_TIMEOUT)
            break;
        if (PmWinWaitEv(kTakeWaitingEvent, &event) != PMWIN_OK) {
            event.button = -1;
            event.keyCode = 0;
        }
        if (event.button == PMWIN_BUTTON1_CLICK && pc.CURSOR_MODE == 1) {
            ShowCursorPosition(pc);
        } else if (DosWaitEventSem(pc.UI_FREE_SEM, 0) == NO_ERROR &&
                   (event.button == PMWIN_BUTTON2_CLICK || event.keyCode == kKeyPopupMenu)) {
            host.ShowPopupMenu();
        } else if (event.keyCode == kKeyExit) {
            host.RequestExit();
        } else if (event.keyCode == kKeyManual) {
            host.OpenManual();
        } else if (event.keyCode == kKeyPreview) {
            if (host.IsWindow(pc.MODELESS_DIALOG))
                DosBeep(200, 100);
            else
                host.StartPreview();
        } else if (pc.COMMAND == kCommandNone) {
            if (event.button == PMWIN_WINDOW_RESIZED) {
                resized = true;
                quiet = 0;
                continue;
            }
            ++quiet;
        }
        if (resized && quiet >= 5) {
            if (pc.LAYOUT_MODE == 0)
                pc.PARAMETERS_CHANGED = 1;
            QUENDAL_REQUEST_DRAWING(&pc, kCommandNewWindowInPlace);
            resized = false;
        }
    }
}

void ResetCommandSemaphore(PlotControl& pc)
{
    ULONG count = 0;
    while (DosResetEventSem(pc.COMMAND_SEM, &count) != NO_ERROR && DosWaitEventSem(pc.COMMAND_SEM, 0) == NO_ERROR)
        DosSleep(30);
}

// Hands the screen back to the old graph window after a failed replacement.
void GiveScreenBack(PlotControl& pc)
{
    pc.PLOT_STREAM = pc.PLOT_STREAM % 2 + 1;
    plsstrm(pc.PLOT_STREAM);
    pc.DRAW_THREAD_ID = pc.PREV_THREAD_ID.load();
    DosPostEventSem(pc.UI_FREE_SEM);
}

// Lets the replaced thread end its stream and waits until it has gone.
void ReplaceOldThread(PlotControl& pc)
{
    if (Host().IsWindow(pc.MODELESS_DIALOG))
        Host().SetDialogOwner(pc.MODELESS_DIALOG, kDesktopWindow);
    // A shut-down that came first keeps its run mode: it ends the old thread as well.
    std::int16_t screen = kRunScreen;
    pc.RUN_MODE.compare_exchange_strong(screen, kRunReplaced);
    DosPostEventSem(pc.COMMAND_SEM);
    TID previous = pc.PREV_THREAD_ID;
    while (previous != 0 && DosWaitThread(&previous, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED)
        DosSleep(30);
    if (!LockHeld(pc))
        DosPostEventSem(pc.UI_FREE_SEM);
    std::int16_t replaced = kRunReplaced;
    pc.RUN_MODE.compare_exchange_strong(replaced, kRunScreen);
}

bool IsExportCommand(std::int16_t command) { return command == kCommandExportFile || command == kCommandExportFrame; }

// An export of the screen run whose file could not be set up gives the drawing back: a single
// export frees COMMAND, an animation ends its series and the dialog lock.
void GiveUpExport(PlotControl& pc)
{
    if (pc.COMMAND == kCommandExportFile)
        pc.COMMAND = kCommandNone;
    else if (pc.COMMAND == kCommandExportFrame)
        AbandonAnimationSeries(&pc);
}

void RunThread(PlotControl& pc)
{
    int first = 1, postScript = 0, stream = 0;
    std::unique_lock plot(grelan::PlotLock());
    const bool exportThread = IsExportCommand(pc.COMMAND);
    const std::int16_t exportMode = exportThread ? ExportRunMode(pc) : kRunScreen;
    // A screen thread follows the control block's mode (a replacement, the shut-down); an export
    // thread keeps the mode it began with.
    auto runMode = [&] { return exportThread ? exportMode : pc.RUN_MODE.load(); };
    if (pc.COMMAND != kCommandExportFrame && pc.MONITOR_EXPORT_COUNT == 0)
        pc.MESSAGE_LOG->Clear(1);
    if (QUENDAL_SETUP_OUTPUT_STREAM(&pc, stream, postScript) != 0) {
        pc.MESSAGE_LOG->Show(1);
        if (runMode() == kRunBatchOrShutdown || pc.COMMAND <= kCommandDeviceUnfit) {
            MarkBatchFailed();
            Host().RunEnded();
        } else {
            GiveUpExport(pc);
        }
        return;
    }
    std::unique_ptr<ExportTarget> target = TakeExportTarget();
    QUENDAL_SETUP_COLOUR_MAPS();
    for (;;) {
        if (first == 0 && pc.MONITOR_EXPORT_COUNT == 0)
            pc.MESSAGE_LOG->Clear(pc.DATA_INFO == 0 ? 1 : 0);
        const std::int16_t command = pc.COMMAND;
        if (command == kCommandLoadAndDraw || command == kCommandRestartInPlace || runMode() == kRunBatchOrShutdown) {
            bool windowResized = false;
            const int loaded = QUENDAL_LOAD_PARAMETER_FILE(&pc, &windowResized);
            if (loaded == 0 && windowResized)
                QUENDAL_SET_WINDOW_SIZE(pc.WINDOW_CX, pc.WINDOW_CY);
            if (loaded != 0) {
                if (command == kCommandRestartInPlace)
                    GiveScreenBack(pc);
                else if (first == 0)
                    plend();
                target.reset();
                pc.MESSAGE_LOG->Show(1);
                pc.DRAW_RESULT = kDrawNoParameters;
                pc.COMMAND = kCommandNone;
                if (runMode() == kRunBatchOrShutdown) {
                    MarkBatchFailed();
                    Host().RunEnded();
                }
                return;
            }
        }
        if (command == kCommandExportFrame) {
            if (QUENDAL_PREPARE_ANIMATION(&pc, 1) == 0) {
                target.reset();
                EndOwnStream(pc, stream);
                pc.MESSAGE_LOG->Show(1);
                if (exportMode == kRunBatchOrShutdown) {
                    MarkBatchFailed();
                    Host().RunEnded();
                }
                return;
            }
        }
        if (MenuWindowFollows(pc))
            Host().DrawingStarts();
        if (command == kCommandLoadAndDraw || command == kCommandReloadData || command == kCommandRestartInPlace ||
            runMode() == kRunFrameSeries || runMode() == kRunBatchOrShutdown)
            pc.DRAW_RESULT = QUENDAL_SETUP_COORDINATE_SYSTEM(&pc);
        QUENDAL_DRAW_PAGE(&pc, first, postScript);
        PLINT level = 0;
        plglevel(&level);
        if (IsExportCommand(command) && level == 0) {
            // grelan refused the device (its message is on standard error).
            static constexpr auto kRefused = CP850("Das Ausgabegerät wurde abgelehnt; es wurde nichts exportiert.");
            Fail(pc, kRefused.view());
        }
        if (pc.DATA_INFO != 0 && pc.NEW_FILE_FLAG == 0 && pc.DRAW_RESULT != kDrawNoParameters &&
            !IsExportCommand(command))
            pc.MESSAGE_LOG->ShowDataInfo(&pc);
        else
            pc.MESSAGE_LOG->Show(1);
        first = 0;
        if (!exportThread && QUENDAL_UPDATE_WINDOW_TITLES(&pc) != 0) {
            Host().WindowServerGone();
            return;
        }
        if (MenuWindowFollows(pc))
            Host().DrawingEnds();
        bool handle = false;
        switch (command) {
        case kCommandLoadAndDraw:
            if (pc.MONITOR_SETTING > 0 || (pc.MONITOR_SETTING >= -9 && pc.MONITOR_SETTING <= -1))
                Host().OpenDataMonitor();
            handle = true;
            pc.COMMAND = kCommandNone;
            break;
        case kCommandNewWindowSize:
        case kCommandRestartInPlace:
        case kCommandNewWindowInPlace:
            plot.unlock();
            ReplaceOldThread(pc);
            plot.lock();
            pc.COMMAND = kCommandNone;
            handle = true;
            break;
        case kCommandExportFile:
        case kCommandExportFrame: break;
        case kCommandReloadData:
            // The monitor stores one more than the frames it wants: the last one exports nothing.
            if (pc.MONITOR_EXPORT_COUNT > 1) {
                plot.unlock();
                QUENDAL_EXPORT_MONITOR_FRAME(&pc);
                plot.lock();
            }
            pc.COMMAND = kCommandNone;
            break;
        default: pc.COMMAND = kCommandNone; break;
        }
        if (handle)
            AskForWindowHandle(pc, stream);
        if (pc.CURSOR_MODE != 0)
            PmWinSetPointerHandle(stream, pc.CURSOR_POINTER);
        if (pc.COMMAND != kCommandNone)
            break;
        // A shut-down or a replacement asked for while this job ran posted the semaphore that
        // the job already holds: waiting for another post would wait for ever.
        if (runMode() != kRunScreen)
            break;
        ResetCommandSemaphore(pc);
        NewThreadJobEnded();
        plot.unlock();
        IdleLoop(pc);
        plot.lock();
        if (runMode() != kRunScreen)
            break;
    }
    const std::int16_t ending = runMode();
    if (ending == kRunSingleExport)
        EndSingleExport(pc, stream, std::move(target));
    else if (ending == kRunFrameSeries || ending == kRunBatchOrShutdown)
        EndSeriesOrBatch(pc, stream, std::move(target));
    else
        EndOwnStream(pc, stream);
}

} // namespace

void QUENDAL_DRAWING_THREAD(std::uintptr_t argument)
{
    auto* control = reinterpret_cast<PlotControl*>(argument);
    // Export threads run beside the screen thread and never take over a requested job.
    const bool screenThread = !IsExportCommand(control->COMMAND);
    RunThread(*control);
    if (screenThread)
        NewThreadJobEnded();
}

int QUENDAL_UPDATE_WINDOW_TITLES(PlotControl* control)
{
    PlotControl& pc = *control;
    if ((LockHeld(pc) && pc.COMMAND != kCommandNewWindowInPlace) || pc.RUN_MODE != kRunScreen)
        return 0;
    const bool newFile = std::strcmp(pc.PARAMETER_FILE, kNoParameterFile) == 0;
    static constexpr auto kNewFile = CP850("neues Parameterfile");
    std::string file = newFile ? std::string(kNewFile.view()) : FileText(pc.PARAMETER_FILE);
    if (pc.PARAMETERS_CHANGED != 0)
        file += '*';
    std::string graphTitle = pc.LOCK_STATE == kLockNavigation    ? "QUENDAL Datennavigation: "
                             : pc.LOCK_STATE == kLockDataMonitor ? "QUENDAL Datenmonitor: "
                                                                 : "QUENDAL: ";
    graphTitle += file;
    char size[64];
    std::snprintf(size, sizeof size, "  (%dx%d)", pc.WINDOW_CX.load(), pc.WINDOW_CY.load());
    graphTitle += size;
    if (pc.LAYOUT_MODE != 0)
        graphTitle += "  [Layout]";
    if (PmWinSetWindowTitle(pc.PLOT_STREAM, graphTitle.c_str()) == 2)
        return 1;
    Host().SetMenuTitle("QUENDAL Menu: " + file);
    return 0;
}

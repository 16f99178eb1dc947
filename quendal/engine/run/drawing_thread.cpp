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
        pc.MESSAGE_LOG->Write(kRaisedErrorLine, line);
}

// Whether the menu window hears of this job's start and end (its busy pointer).
bool MenuWindowFollows(const PlotControl& pc)
{
    const std::int16_t command = pc.COMMAND;
    if (command == kCommandLoadAndDraw || command == kCommandRestartInPlace)
        return true;
    if (command == kCommandReloadData)
        return !pc.DialogLockHeld() && pc.LOCK_STATE != kLockDataMonitor;
    if (IsExportCommand(command))
        return false;
    return !pc.Placing() && pc.ContourPlot();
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
    pc.MESSAGE_LOG->Write(kProgressLine, kAsk.view());
    PLGraphicsIn in{};
    {
        std::lock_guard lock(grelan::PlotLock());
        plGetCursor(&in);
    }
    if (in.button != 1) {
        pc.MESSAGE_LOG->Clear(0);
        return;
    }
    if (pc.PolarPlot()) {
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
                (void)DosBeep(200, 100); // the refusal itself; a frequency in range cannot fail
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
    SetEventSemPosted(pc.UI_FREE_SEM);
}

// Lets the replaced thread end its stream and waits until it has gone.
void ReplaceOldThread(PlotControl& pc)
{
    if (Host().IsWindow(pc.MODELESS_DIALOG))
        Host().SetDialogOwner(pc.MODELESS_DIALOG, kDesktopWindow);
    // A shut-down that came first keeps its run mode: it ends the old thread as well.
    std::int16_t screen = kRunScreen;
    pc.RUN_MODE.compare_exchange_strong(screen, kRunReplaced);
    SetEventSemPosted(pc.COMMAND_SEM);
    TID previous = pc.PREV_THREAD_ID;
    while (previous != 0 && DosWaitThread(&previous, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED)
        DosSleep(30);
    if (!pc.DialogLockHeld())
        SetEventSemPosted(pc.UI_FREE_SEM);
    std::int16_t replaced = kRunReplaced;
    pc.RUN_MODE.compare_exchange_strong(replaced, kRunScreen);
}

// An export of the screen run whose file could not be set up gives the drawing back: a single
// export frees COMMAND, an animation ends its series and the dialog lock.
void GiveUpExport(PlotControl& pc)
{
    if (pc.COMMAND == kCommandExportFile)
        pc.COMMAND = kCommandNone;
    else if (pc.COMMAND == kCommandExportFrame)
        AbandonAnimationSeries(&pc);
}

// What a drawing thread keeps from its set-up to its end: its stream, whether the stream is a
// PostScript device, whether its first page is still to come, the file an export writes, and the
// run mode of an export thread.
struct ThreadStream {
    explicit ThreadStream(const PlotControl& pc)
        : exportThread(pc.Exporting()), exportMode(exportThread ? ExportRunMode(pc) : kRunScreen)
    {
    }
    // A screen thread follows the control block's mode (a replacement, the shut-down); an export
    // thread keeps the mode it began with.
    std::int16_t RunMode(const PlotControl& pc) const { return exportThread ? exportMode : pc.RUN_MODE.load(); }

    const bool exportThread;
    const std::int16_t exportMode;
    int stream = 0;
    int postScript = 0;
    int first = 1;
    bool drewNothing = false; // an export whose page had nothing to show; it was not drawn
    std::unique_ptr<ExportTarget> target;
};

// An export that ends before it draws: neither its file nor the descriptor PLplot was handed for
// it stays open.
void DropExportTarget(ThreadStream& own)
{
    if (own.target != nullptr)
        grelan_drop_output_descriptor(own.stream);
    own.target.reset();
}

// The one ending of a job that cannot go on: its lines are shown (scrolled to the last ones, or
// from the first one, as the usage text reads); in a run without windows (or after a start-up
// error) the run fails and ends with it.
void FailJob(PlotControl& pc, bool endsTheRun, bool scrollToEnd = true)
{
    pc.MESSAGE_LOG->Show(scrollToEnd ? 1 : 0);
    if (endsTheRun) {
        MarkBatchFailed();
        Host().RunEnded();
    }
}

// The stream, its device and the colour maps; false when the thread ends at once.
bool SetUpStream(PlotControl& pc, ThreadStream& own)
{
    // The first thread after the start-up keeps what the start-up wrote: its notes and the usage.
    const bool keepStartupLines = pc.STARTUP_LINES_PENDING.exchange(false);
    if (pc.COMMAND != kCommandExportFrame && pc.MONITOR_EXPORT_COUNT == 0 && !keepStartupLines)
        pc.MESSAGE_LOG->Clear(1);
    if (QUENDAL_SETUP_OUTPUT_STREAM(&pc, own.stream, own.postScript) != 0) {
        const bool startupError = pc.COMMAND <= kCommandDeviceUnfit;
        const bool endsTheRun = own.RunMode(pc) == kRunBatchOrShutdown || startupError;
        FailJob(pc, endsTheRun, !startupError);
        if (!endsTheRun)
            GiveUpExport(pc);
        return false;
    }
    own.target = TakeExportTarget();
    QUENDAL_SETUP_COLOUR_MAPS();
    return true;
}

// The parameter file of a load (commands 9 and 17, and every job of a run without windows), and
// the phase of an animation frame; false when the thread ends.
bool PrepareJob(PlotControl& pc, ThreadStream& own, std::int16_t command)
{
    const bool loads =
        command == kCommandLoadAndDraw || command == kCommandRestartInPlace || own.RunMode(pc) == kRunBatchOrShutdown;
    if (loads) {
        bool windowResized = false;
        if (QUENDAL_LOAD_PARAMETER_FILE(&pc, &windowResized) != 0) {
            if (command == kCommandRestartInPlace)
                GiveScreenBack(pc);
            else if (own.first == 0)
                plend();
            DropExportTarget(own);
            pc.DRAW_RESULT = kDrawNoParameters;
            pc.COMMAND = kCommandNone;
            FailJob(pc, own.RunMode(pc) == kRunBatchOrShutdown);
            return false;
        }
        if (windowResized)
            QUENDAL_SET_WINDOW_SIZE(pc.WINDOW_CX, pc.WINDOW_CY);
    }
    if (command == kCommandExportFrame) {
        if (QUENDAL_PREPARE_ANIMATION(&pc, 1) == 0) {
            DropExportTarget(own);
            EndOwnStream(pc, own.stream);
            FailJob(pc, own.exportMode == kRunBatchOrShutdown);
            return false;
        }
    }
    return true;
}

// The page of one job, and its lines in the message log.
void DrawJob(PlotControl& pc, ThreadStream& own, std::int16_t command)
{
    if (MenuWindowFollows(pc))
        Host().DrawingStarts();
    if (command == kCommandLoadAndDraw || command == kCommandReloadData || command == kCommandRestartInPlace ||
        own.RunMode(pc) == kRunFrameSeries || own.RunMode(pc) == kRunBatchOrShutdown)
        pc.DRAW_RESULT = QUENDAL_SETUP_COORDINATE_SYSTEM(&pc);
    const bool exporting = IsExportCommand(command);
    // A page without anything to show is not exported: an empty frame would replace a good file.
    if (exporting && pc.DRAW_RESULT == kDrawNothingDrawable && !IsPreviewExport(pc, own.RunMode(pc))) {
        own.drewNothing = true;
        own.first = 0;
        pc.MESSAGE_LOG->Show(1);
        return;
    }
    QUENDAL_DRAW_PAGE(&pc, own.first, own.postScript);
    PLINT level = 0;
    plglevel(&level);
    if (exporting && level == 0) {
        // grelan refused the device (its message is on standard error).
        static constexpr auto kRefused = CP850("Das Ausgabegerät wurde abgelehnt; es wurde nichts exportiert.");
        Fail(pc, kRefused.view());
    }
    if (pc.DATA_INFO != 0 && pc.NEW_FILE_FLAG == 0 && pc.DRAW_RESULT != kDrawNoParameters && !exporting)
        pc.MESSAGE_LOG->ShowDataInfo(&pc);
    else
        pc.MESSAGE_LOG->Show(1);
    own.first = 0;
}

// What follows a drawn page by its command: the titles, the end of a replaced thread, a monitor
// frame, the graph window's handle. False when the window server has gone (the thread ends).
bool FinishJob(PlotControl& pc, ThreadStream& own, std::unique_lock<std::recursive_mutex>& plot, std::int16_t command)
{
    if (!own.exportThread && QUENDAL_UPDATE_WINDOW_TITLES(&pc) != 0) {
        Host().WindowServerGone();
        return false;
    }
    if (MenuWindowFollows(pc))
        Host().DrawingEnds();
    bool newWindow = false;
    switch (command) {
    case kCommandLoadAndDraw:
        if (pc.MONITOR_SETTING > 0 || (pc.MONITOR_SETTING >= -9 && pc.MONITOR_SETTING <= -1))
            Host().OpenDataMonitor();
        newWindow = true;
        pc.COMMAND = kCommandNone;
        break;
    case kCommandNewWindowSize:
    case kCommandRestartInPlace:
    case kCommandNewWindowInPlace:
        plot.unlock();
        ReplaceOldThread(pc);
        plot.lock();
        pc.COMMAND = kCommandNone;
        newWindow = true;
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
    if (newWindow)
        AskForWindowHandle(pc, own.stream);
    if (pc.CURSOR_MODE != 0)
        PmWinSetPointerHandle(own.stream, pc.CURSOR_POINTER);
    return true;
}

// A screen thread waits for its next command, serving its graph window; false when the thread
// goes to its end instead (an export, a replacement or the shut-down).
bool WaitForNextJob(PlotControl& pc, const ThreadStream& own, std::unique_lock<std::recursive_mutex>& plot)
{
    if (pc.COMMAND != kCommandNone)
        return false;
    // A shut-down or a replacement asked for while this job ran posted the semaphore that the job
    // already holds: waiting for another post would wait for ever.
    if (own.RunMode(pc) != kRunScreen)
        return false;
    // The posted semaphore keeps the drawing busy until the reset: whoever finds it reset finds
    // the handed-over job ended too.
    NewThreadJobEnded(pc);
    ResetCommandSemaphore(pc);
    plot.unlock();
    IdleLoop(pc);
    plot.lock();
    return own.RunMode(pc) == kRunScreen;
}

// The end of the thread by its run mode.
void EndThread(PlotControl& pc, ThreadStream& own)
{
    const std::int16_t ending = own.RunMode(pc);
    if (own.drewNothing)
        EndExportOfNothing(pc, own.stream, ending, std::move(own.target));
    else if (ending == kRunSingleExport)
        EndSingleExport(pc, own.stream, std::move(own.target));
    else if (ending == kRunFrameSeries || ending == kRunBatchOrShutdown)
        EndSeriesOrBatch(pc, own.stream, std::move(own.target));
    else
        EndOwnStream(pc, own.stream);
}

void RunThread(PlotControl& pc)
{
    std::unique_lock plot(grelan::PlotLock());
    ThreadStream own(pc);
    if (!SetUpStream(pc, own))
        return;
    for (;;) {
        if (own.first == 0 && pc.MONITOR_EXPORT_COUNT == 0)
            pc.MESSAGE_LOG->Clear(pc.DATA_INFO == 0 ? 1 : 0);
        const std::int16_t command = pc.COMMAND;
        if (!PrepareJob(pc, own, command))
            return;
        DrawJob(pc, own, command);
        if (!FinishJob(pc, own, plot, command))
            return;
        if (!WaitForNextJob(pc, own, plot))
            break;
    }
    EndThread(pc, own);
}

} // namespace

void QUENDAL_DRAWING_THREAD(std::uintptr_t argument)
{
    auto* control = reinterpret_cast<PlotControl*>(argument);
    // Export threads run beside the screen thread and never take over a requested job.
    const bool screenThread = !control->Exporting();
    RunThread(*control);
    if (screenThread)
        NewThreadJobEnded(*control);
    DrawingThreadEnded();
}

int QUENDAL_UPDATE_WINDOW_TITLES(PlotControl* control)
{
    PlotControl& pc = *control;
    if ((pc.DialogLockHeld() && pc.COMMAND != kCommandNewWindowInPlace) || pc.RUN_MODE != kRunScreen)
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

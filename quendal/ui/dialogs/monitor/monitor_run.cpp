// A monitoring run: its start, the tick with the trigger hand-shake, the stop with the frames'
// conversion into an animation, and Cancel, which ends whatever runs.
#include <cstdio>
#include <string>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/session.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/animation_converter.h"
#include "quendal/engine/output/animation_files.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/window_titles.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/dialogs/modeless/modeless_texts.h"
#include "quendal/ui/dialogs/monitor/monitor_state.h"
#include "quendal/ui/dialogs/monitor/monitor_texts.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/resources/ids.h"

namespace data_monitor {

namespace {

using namespace ids;
using page_controls::Check;
using page_controls::Enable;
using page_controls::SpinValue;
namespace texts = monitor_texts;

constexpr ULONG kTriggerTickMs = 30;
constexpr ULONG kConverterWatchMs = 200;
constexpr ULONG kMillisecondsPerSecond = 1000;
constexpr unsigned long kTriggerShownEvery = 5;

HAB Anchor(HWND hwnd) { return WinQueryAnchorBlock(hwnd); }

void TakeLock(State& s)
{
    if (s.lockHeld)
        return;
    QUENDAL_LOCK_DIALOGS(s.pc, 1);
    s.lockHeld = true;
}

void ReleaseLock(State& s)
{
    if (!s.lockHeld)
        return;
    QUENDAL_LOCK_DIALOGS(s.pc, 0);
    s.lockHeld = false;
}

std::string TriggerName(int trigger)
{
    std::string name = texts::kTriggerName;
    name.back() = static_cast<char>('0' + trigger);
    return name;
}

// Ends the run's timers, the trigger watch and the semaphore; no further update starts.
void EndRun(HWND hwnd, State& s)
{
    WinStopTimer(Anchor(hwnd), hwnd, kTimerMonitorTick);
    s.watch.Stop();
    if (s.triggerSemaphore != 0) {
        (void)DosCloseEventSem(s.triggerSemaphore); // the handle it opened: never refused
        s.triggerSemaphore = 0;
    }
    s.running = false;
    s.phase = TriggerPhase::WaitingForData;
}

bool OpenTrigger(HWND hwnd, State& s)
{
    const std::string name = TriggerName(s.trigger);
    const APIRET rc = DosOpenEventSem(name.c_str(), &s.triggerSemaphore);
    if (rc == NO_ERROR)
        return true;
    s.triggerSemaphore = 0;
    char text[256];
    std::snprintf(text, sizeof text, texts::kCannotOpenTrigger.c_str(), static_cast<long>(rc), s.trigger, name.c_str());
    QUENDAL_SHOW_INFO(text, 0, hwnd);
    Check(hwnd, kMonitorTriggerMode, false);
    Enable(hwnd, {kMonitorInterval, kMonitorTrigger}, true);
    s.interval = s.savedInterval;
    return false;
}

// The frame series of this run: the count the user asked for plus one (the drawing thread
// exports while more than one is left), and the name of the first frame.
void PrepareFrames(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    LONG frames = SpinValue(hwnd, kMonitorExportCount);
    if (s.requestedFrames > frames && frames == kMostFrames)
        frames = s.requestedFrames;
    s.requestedFrames = 0;
    if (frames <= 0) {
        s.exportFrames = false;
        pc.MONITOR_EXPORT_COUNT = 0;
        return;
    }
    if (InTriggerMode(s))
        std::snprintf(pc.EXPORT_FILE, sizeof pc.EXPORT_FILE, texts::kTriggerFrame, s.trigger);
    else
        std::snprintf(pc.EXPORT_FILE, sizeof pc.EXPORT_FILE, "%s", texts::kIntervalFrame);
    s.listName = MonitorListName(pc.EXPORT_FILE);
    pc.MONITOR_EXPORT_COUNT = static_cast<std::int32_t>(frames) + 1;
}

// The data are read again and drawn. Marking the graphs happens only while no drawing reads them;
// false when the drawing was busy (the tick then does nothing).
bool Update(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    const bool marked = WithIdlePlot(pc, [&] {
        pc.DATA_CHANGED = 1;
        if (pc.ContourPlot()) {
            pc.CONTOUR.MarkForReload();
            return;
        }
        for (int number = 0; number < pc.GRAPH_COUNT; ++number) {
            Graph* graph = FindGraph(pc.GRAPHS, number);
            if (graph == nullptr)
                break;
            graph->MarkForReload();
        }
    });
    if (!marked || QUENDAL_REQUEST_DRAWING(&pc, kCommandReloadData) == 0)
        return false;
    ++s.updates;
    if (!InTriggerMode(s) || s.updates % kTriggerShownEvery == 0)
        ShowUpdates(hwnd, s);
    return true;
}

void LogProducer(State& s, const char* format)
{
    s.pc->MESSAGE_LOG->SetMode(kProgressLine);
    s.pc->MESSAGE_LOG->Printf(format, s.trigger, TriggerName(s.trigger).c_str());
}

// A producer that ended and whose names were removed leaves the monitor a semaphore that nobody
// resets any more, and one started again creates a new semaphore under the name: the tick
// notices either, says so, and serves the semaphore of the name as soon as there is one again.
// False while there is none.
bool FollowProducer(HWND hwnd, State& s)
{
    if (s.triggerSemaphore != 0) {
        if (DosCheckEventSemName(s.triggerSemaphore) == NO_ERROR)
            return true;
        s.watch.Stop();
        (void)DosCloseEventSem(s.triggerSemaphore); // the handle it opened: never refused
        s.triggerSemaphore = 0;
        s.phase = TriggerPhase::WaitingForData;
        LogProducer(s, texts::kProducerGone.c_str());
    }
    if (DosOpenEventSem(TriggerName(s.trigger).c_str(), &s.triggerSemaphore) != NO_ERROR) {
        s.triggerSemaphore = 0;
        return false;
    }
    LogProducer(s, texts::kProducerBack.c_str());
    s.watch.Start(hwnd, kMsgMonitorWake, *s.pc, s.triggerSemaphore, s.phase);
    return true;
}

// The trigger cannot be used any more: the user is told, and monitoring stops.
void StopAfterTriggerError(HWND hwnd, State& s, APIRET rc)
{
    char text[256];
    std::snprintf(text, sizeof text, texts::kTriggerFailed.c_str(), static_cast<long>(rc), s.trigger);
    QUENDAL_SHOW_INFO(text, 0, hwnd);
    Check(hwnd, kMonitorTriggerMode, false);
    WinEnableControl(hwnd, kMonitorTrigger, TRUE);
    WinSendMsg(hwnd, WM_COMMAND, MPFROMSHORT(kMonitorStop), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// The trigger hand-shake: the producer resets the trigger when new data are ready; the monitor
// draws them and posts the trigger once the drawing has ended.
void TriggerTick(HWND hwnd, State& s)
{
    if (!FollowProducer(hwnd, s))
        return;
    const APIRET rc = DosWaitEventSem(s.triggerSemaphore, SEM_IMMEDIATE_RETURN);
    if (rc == NO_ERROR)
        return;
    if (rc != ERROR_TIMEOUT)
        return StopAfterTriggerError(hwnd, s, rc);
    if (s.phase == TriggerPhase::Acknowledging) {
        s.phase = TriggerPhase::WaitingForData;
        // Posted already by someone else: the acknowledgement is there all the same.
        if (const APIRET posted = DosPostEventSem(s.triggerSemaphore);
            posted != NO_ERROR && posted != ERROR_ALREADY_POSTED)
            StopAfterTriggerError(hwnd, s, posted);
        return;
    }
    if (Update(hwnd, s))
        s.phase = TriggerPhase::Acknowledging;
}

void Report(PlotControl& pc, const char* format, const std::string& name)
{
    pc.MESSAGE_LOG->SetMode(kRaisedErrorLine);
    pc.MESSAGE_LOG->Printf(format, name.c_str());
}

// The exported frames become an animation: the converter runs on their list, watched by timer
// 32764 with the dialog lock held. False when nothing was started.
bool StartConversion(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    const std::string converter = ProgramCall(OutsideProgram::Converter);
    if (QUENDAL_FIND_PROGRAM(converter.c_str()) == 0) {
        QUENDAL_SHOW_INFO(modeless_texts::kNoConverter.c_str(), 0, hwnd);
        return false;
    }
    if (RunFileDialog(FileKind::Animation, pc, hwnd) != 0)
        return false;
    const std::string list = JoinFolder(pc.DEFAULT_PATHS[kPathExportFiles], s.listName);
    // The last frame may still be written: the converter starts once the drawing has ended.
    ULONG session = 0;
    WhenPlotIdle(pc, [&] {
        session = QUENDAL_START_PROGRAM(converter.c_str(), ConverterArguments(pc, list, pc.OUTPUT_FILE), 1, 0);
    });
    if (session == 0) {
        Report(pc, texts::kNotStarted.c_str(), converter);
        return false;
    }
    s.converterSession = session;
    s.converting = true;
    pc.MESSAGE_LOG->SetMode(kProgressLine);
    pc.MESSAGE_LOG->Printf(texts::kMaking.c_str(), pc.OUTPUT_FILE);
    TakeLock(s);
    Enable(hwnd, {kMonitorStart, kCancelDataMonitor}, false);
    WinStartTimer(Anchor(hwnd), hwnd, kTimerMonitorConverter, kConverterWatchMs);
    return true;
}

// Monitoring redraws with the stored parameters: the notebooks close (their owner hears of it).
void CloseNotebooks(PlotControl& pc)
{
    for (int notebook = 0; notebook < kNotebookCount; ++notebook)
        if (NoteBook* book = pc.NOTEBOOKS[notebook]; book != nullptr && book->IsShown())
            book->Close(1, 0);
}

} // namespace

State& TheState()
{
    static State state;
    return state;
}

bool InTriggerMode(const State& s) { return s.interval == 0; }

void ShowUpdates(HWND hwnd, const State& s)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lu", s.updates);
    WinSetDlgItemText(hwnd, ids::kMonitorUpdates, text);
}

void Start(HWND hwnd, State& s)
{
    if (s.running || s.converting)
        return;
    PlotControl& pc = *s.pc;
    CloseNotebooks(pc);
    pc.UI_STATE = kUiIdle;
    TakeLock(s);
    s.updates = 0;
    ShowUpdates(hwnd, s);
    if (InTriggerMode(s)) {
        if (!OpenTrigger(hwnd, s)) {
            ReleaseLock(s);
            return;
        }
    } else {
        s.interval = s.savedInterval = static_cast<int>(SpinValue(hwnd, kMonitorInterval));
    }
    if (s.exportFrames)
        PrepareFrames(hwnd, s);
    Enable(hwnd,
           {kMonitorStart, kMonitorInterval, kMonitorTriggerMode, kMonitorExportCount, kMonitorExport,
            kMonitorExportLabel, kCancelDataMonitor},
           false);
    if (!InTriggerMode(s))
        WinEnableControl(hwnd, kMonitorTrigger, FALSE);
    WinEnableControl(hwnd, kMonitorStop, TRUE);
    s.running = true;
    s.phase = TriggerPhase::WaitingForData;
    const ULONG period = InTriggerMode(s) ? kTriggerTickMs : static_cast<ULONG>(s.interval) * kMillisecondsPerSecond;
    WinStartTimer(Anchor(hwnd), hwnd, kTimerMonitorTick, period);
    if (InTriggerMode(s))
        s.watch.Start(hwnd, kMsgMonitorWake, pc, s.triggerSemaphore, s.phase);
    pc.MONITOR_SETTING = 0;
}

void Tick(HWND hwnd, State& s)
{
    if (!s.running || QUENDAL_DRAWING_BUSY(s.pc))
        return;
    if (InTriggerMode(s))
        TriggerTick(hwnd, s);
    else
        Update(hwnd, s);
}

void Stop(HWND hwnd, State& s)
{
    if (!s.running)
        return;
    PlotControl& pc = *s.pc;
    const bool trigger = InTriggerMode(s);
    EndRun(hwnd, s);
    // No frame after Stop: the drawing thread exports only while the count is above one.
    pc.MONITOR_EXPORT_COUNT = 0;
    ReleaseLock(s);
    Enable(hwnd,
           {kMonitorStart, kMonitorExportCount, kMonitorExport, kMonitorExportLabel, kCancelDataMonitor,
            kMonitorTriggerMode},
           true);
    Check(hwnd, kMonitorExport, false);
    WinEnableControl(hwnd, kMonitorTrigger, trigger ? FALSE : TRUE);
    WinEnableControl(hwnd, kMonitorStop, FALSE);
    if (!trigger)
        WinEnableControl(hwnd, kMonitorInterval, TRUE);
    ShowUpdates(hwnd, s);
    const bool exported = s.exportFrames;
    s.exportFrames = false;
    if (exported && QUENDAL_ASK_YES_NO(texts::kAskCaption.c_str(), texts::kAskAnimation.c_str(), hwnd) != 0)
        StartConversion(hwnd, s);
}

// Timer 32764: once the converter has ended, the monitor is free again and offers to play the
// animation it made; a conversion that failed is reported instead.
void WatchConverter(HWND hwnd, State& s)
{
    if (DosSetSession(s.converterSession) == NO_ERROR)
        return;
    WinStopTimer(Anchor(hwnd), hwnd, kTimerMonitorConverter);
    s.converting = false;
    Enable(hwnd, {kMonitorStart, kCancelDataMonitor}, true);
    ReleaseLock(s);
    PlotControl& pc = *s.pc;
    const auto end = QuerySessionEnd(s.converterSession);
    if (!end || !ConversionSucceeded(*end, pc.OUTPUT_FILE)) {
        Report(pc, texts::kNotMade.c_str(), pc.OUTPUT_FILE);
        return;
    }
    if (QUENDAL_ASK_YES_NO(texts::kPlayCaption.c_str(), texts::kAskPlay.c_str(), hwnd) == 0)
        return;
    const std::string player = ProgramCall(OutsideProgram::Player);
    if (QUENDAL_START_PROGRAM(player.c_str(), {NameArgument(pc.OUTPUT_FILE)}, 1, 0) == 0)
        Report(pc, texts::kNotStarted.c_str(), player);
}

void EndAll(HWND hwnd, State& s)
{
    EndRun(hwnd, s);
    WinStopTimer(Anchor(hwnd), hwnd, kTimerMonitorConverter);
    s.converting = false;
    s.exportFrames = false;
    s.pc->MONITOR_EXPORT_COUNT = 0;
    ReleaseLock(s);
}

// Cancel ends whatever runs, also a watched conversion (the converter itself goes on writing its
// file), and closes the dialog.
void Cancel(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    EndAll(hwnd, s);
    pc.MONITOR_SETTING = 0;
    s.interval = s.savedInterval;
    CloseModelessDialog(pc, hwnd);
    UpdateWindowTitles(pc, GraphTitle::Plain);
}

} // namespace data_monitor

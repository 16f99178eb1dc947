// The frame chain of an animation, its conversion and the monitor's PPM frame series.
#include "quendal/engine/run/animation_export.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/os2/codepage850.h"
#include "platform/os2/session.h"
#include "platform/os2/threads.h"
#include "quendal/engine/output/animation_converter.h"
#include "quendal/engine/output/animation_files.h"
#include "quendal/engine/output/animation_phase.h"
#include "quendal/engine/output/export_file.h"
#include "quendal/engine/output/export_report.h"
#include "quendal/engine/loading/plot_setup.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/model/plot_control.h"

namespace {

constexpr int kMostMonitorFrames = 100;
constexpr ULONG kConverterPollMs = 90;

template <std::size_t N>
void CopyField(char (&field)[N], const std::string& text)
{
    std::snprintf(field, N, "%s", text.c_str());
}

std::string Text(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

// A command-line animation leaves no frames and no list in the settings folder, made or not.
void RemoveFramesOfCommandLine(PlotControl& pc)
{
    RemoveAnimationWorkingFiles(Text(pc.EXPORT_FILE, kNameTextSize), pc.FRAME_COUNTER, pc.EXPORT_TYPE,
                                AnimationListPath(Text(pc.TEMP_PS_FILE, kLongTextSize)));
}

// Gives the user interface back after a series (a dialog animation) or marks the plot as drawn by
// no file (a command-line animation).
void EndSeriesState(PlotControl& pc)
{
    if (pc.PLOT_STREAM != 0) {
        QUENDAL_LOCK_DIALOGS(&pc, 0);
        pc.LOCK_STATE = kLockFree;
    } else {
        RemoveFramesOfCommandLine(pc);
        CopyField(pc.PARAMETER_FILE, kNoParameterFile);
        pc.DRAW_RESULT = kDrawNothingDrawable;
    }
    pc.UI_STATE = kUiIdle;
    pc.COMMAND = kCommandNone;
    pc.FRAME_COUNTER = 1;
}

void AbandonAnimation(PlotControl& pc)
{
    static constexpr auto kType = CP850("Zur Animationserstellung muß der Datentyp <complex> oder <double complex>");
    static constexpr auto kShown = CP850("in der Darstellungsart Realteil/Imaginärteil eingestellt werden!");
    static constexpr auto kAbandoned = CP850("Die Erstellung der FLI-Animation wird abgebrochen.");
    pc.MESSAGE_LOG->Write(kRaisedErrorLine, kType.view());
    pc.MESSAGE_LOG->Write(kRaisedErrorLine, kShown.view());
    pc.MESSAGE_LOG->Write(kProgressLine, kAbandoned.view());
    if (pc.PLOT_STREAM != 0)
        QUENDAL_LOCK_DIALOGS(&pc, 0);
    else
        RemoveFramesOfCommandLine(pc);
    pc.LOCK_STATE = kLockFree;
    pc.COMMAND = kCommandNone;
    pc.UI_STATE = kUiIdle;
    pc.RUN_MODE = kRunScreen;
    pc.FRAME_COUNTER = 1;
}

void ReportError(PlotControl& pc, const char* format, const std::string& name)
{
    pc.MESSAGE_LOG->SetMode(kRaisedErrorLine);
    pc.MESSAGE_LOG->Printf(format, name.c_str());
}

// Ends the phase rotation of a series. The frames turned the values in memory and turning back
// changes only the records: a screen run reads its data again at once, so that every later
// drawing and export shows them as before the series, as the graph window still does.
void TurnBack(PlotControl& pc)
{
    TurnPhase(pc, -1.0F);
    if (pc.PLOT_STREAM == 0)
        return;
    pc.DATA_CHANGED = 1;
    QUENDAL_SETUP_COORDINATE_SYSTEM(&pc);
}

constexpr auto kAnimationNotMade = CP850("Die Animation %s konnte nicht erstellt werden!");

// Ends a series that cannot go on: the animation is reported as not made, the phase turns back
// and the state is given back.
int FailSeries(PlotControl& pc)
{
    const std::string output = AnimationOutputFile(pc);
    ReportError(pc, kAnimationNotMade.c_str(), output);
    std::error_code error;
    if (std::filesystem::is_regular_file(output, error))
        ReportOldFileKept(pc, output);
    TurnBack(pc);
    EndSeriesState(pc);
    if (pc.RUN_MODE != kRunBatchOrShutdown)
        pc.RUN_MODE = kRunScreen;
    return 1;
}

// As the menu's "reload the data files": every graph or the contour is read again and redrawn.
void ReloadData(PlotControl& pc)
{
    pc.DATA_CHANGED = 1;
    if (pc.ContourPlot()) {
        pc.CONTOUR.MarkForReload();
    } else {
        for (Graph& graph : pc.GRAPHS)
            if (graph.NUMBER != MAX_NR_OF_GRAPHS)
                graph.MarkForReload();
    }
    QUENDAL_REQUEST_DRAWING(&pc, kCommandReloadData);
}

// Runs the converter on the list into a partial file beside the animation file and waits for
// its end; true when the animation file was made and has replaced the old one.
bool Convert(PlotControl& pc, const std::string& list)
{
    const std::string output = AnimationOutputFile(pc);
    CopyField(pc.OUTPUT_FILE, output);
    ExportTarget target;
    if (!target.Prepare(output, ExportWriter::Converter)) {
        ReportError(pc, kAnimationNotMade.c_str(), output);
        ReportReason(pc, target.Error(), output);
        return false;
    }
    const std::string call = ProgramCall(OutsideProgram::Converter);
    const ULONG session = QUENDAL_START_PROGRAM(call.c_str(), ConverterArguments(pc, list, target.WritePath()), 1, 0);
    if (session == 0) {
        ReportError(pc, CP850("Das Programm '%s' konnte nicht gestartet werden!").c_str(), call);
        return false;
    }
    static constexpr auto kMaking = CP850("Die Animation %s wird erstellt.\nBitte etwas Geduld.");
    pc.MESSAGE_LOG->SetMode(kProgressLine);
    pc.MESSAGE_LOG->Printf(kMaking.c_str(), pc.OUTPUT_FILE);
    SessionEnd end;
    // Brings the converter forward; its end, which this reports too, is what the wait sees.
    while (WaitForSession(session, kConverterPollMs, &end) == ERROR_TIMEOUT)
        (void)DosSelectSession(session);
    if (!ConversionSucceeded(end, target.WritePath())) {
        ReportError(pc, kAnimationNotMade.c_str(), output);
        if (target.ReplacesAFile())
            ReportOldFileKept(pc, output);
        return false;
    }
    return CommitReported(pc, target, output);
}

int StartNextFrame(PlotControl& pc, const std::string& list, int frame, int frames)
{
    if (frame == 1)
        pc.PHASE_STEP = 360.0F / static_cast<float>(frames);
    if (!AppendListLine(list, pc.EXPORT_FILE, frame == 1)) {
        ReportError(pc, CP850("Die Liste %s konnte nicht geschrieben werden!").c_str(), list);
        return FailSeries(pc);
    }
    pc.FRAME_COUNTER = frame + 1;
    if (!SetAnimationFrameNumber(pc.EXPORT_FILE, sizeof pc.EXPORT_FILE, frame + 1, pc.EXPORT_TYPE)) {
        ReportError(pc, CP850("Der Bildname %s kann nicht numeriert werden!").c_str(),
                    Text(pc.EXPORT_FILE, kNameTextSize));
        return FailSeries(pc);
    }
    TurnPhase(pc, pc.PHASE_STEP);
    pc.DATA_CHANGED = 1;
    // Without a graph window (a command-line animation) the frame threads are the run's drawing
    // thread, one after the other; beside a window they are export threads.
    TID tid = 0;
    const APIRET started = pc.PLOT_STREAM == 0 ? StartCurrentDrawingThread(&pc) : StartDrawingThread(&pc, &tid);
    if (started != NO_ERROR) {
        ReportError(pc, CP850("Das Bild %s konnte nicht gestartet werden!").c_str(),
                    Text(pc.EXPORT_FILE, kNameTextSize));
        return FailSeries(pc);
    }
    return 0;
}

int FinishAnimation(PlotControl& pc, const std::string& list)
{
    bool made = AppendListLine(list, pc.EXPORT_FILE, false);
    if (!made)
        ReportError(pc, CP850("Die Liste %s konnte nicht geschrieben werden!").c_str(), list);
    else
        made = Convert(pc, list);
    TurnBack(pc);
    EndSeriesState(pc);
    if (pc.RUN_MODE == kRunBatchOrShutdown)
        return made ? 0 : 1;
    pc.RUN_MODE = kRunScreen;
    if (pc.OPTIMAL_SCALING != 0) {
        ReloadData(pc);
        pc.OPTIMAL_SCALING = 0;
        pc.PARAMETERS_CHANGED = 1;
    }
    static constexpr auto kCaption = CP850("QUENDAL Nachfrage");
    static constexpr auto kPlay = CP850("Wollen Sie die neue Animation jetzt abspielen?");
    if (made && QUENDAL_ASK_YES_NO(kCaption.c_str(), kPlay.c_str(), pc.PLOT_WINDOW) != 0) {
        const std::string player = ProgramCall(OutsideProgram::Player);
        if (QUENDAL_START_PROGRAM(player.c_str(), {NameArgument(Text(pc.OUTPUT_FILE, kNameTextSize))}, 1, 0) == 0)
            ReportError(pc, CP850("Das Programm '%s' konnte nicht gestartet werden!").c_str(), player);
    }
    return made ? 0 : 1;
}

} // namespace

void AbandonAnimationSeries(PlotControl* control) { FailSeries(*control); }

int QUENDAL_PREPARE_ANIMATION(PlotControl* control, int report)
{
    PlotControl& pc = *control;
    const bool first = IsFirstAnimationFrame(Text(pc.EXPORT_FILE, kNameTextSize));
    const bool optimal = first && pc.OPTIMAL_SCALING != 0 && report == 1;
    if (report == 1 && first && !optimal)
        return 1;
    const RotatableData test = TestRotatableData(pc, optimal);
    if (!test.canTurn) {
        RestoreSwitchedTransforms(pc, test);
        if (report == 1)
            AbandonAnimation(pc);
        return 0;
    }
    if (test.optimalScaling)
        ApplyOptimalScaling(pc, test);
    return 1;
}

int QUENDAL_NEXT_ANIMATION_FRAME(PlotControl* control)
{
    PlotControl& pc = *control;
    const std::string list = AnimationListPath(Text(pc.TEMP_PS_FILE, kLongTextSize));
    const int frame = pc.FRAME_COUNTER;
    const int frames = std::clamp(pc.ANIMATION_FRAMES.load(), 1, 99);
    if (frame < frames)
        return StartNextFrame(pc, list, frame, frames);
    return FinishAnimation(pc, list);
}

void QUENDAL_EXPORT_MONITOR_FRAME(PlotControl* control)
{
    PlotControl& pc = *control;
    // The count is one above the frames still to come (the series ends at 1).
    if (pc.MONITOR_EXPORT_COUNT > kMostMonitorFrames + 1) {
        pc.MONITOR_EXPORT_COUNT = kMostMonitorFrames + 1;
        static constexpr auto kCut =
            CP850("Die Anzahl der zu exportierenden PPM-Files wurde auf das Maximum von 100 Files reduziert!");
        pc.MESSAGE_LOG->Write(kProgressLine, kCut.view());
    }
    // An update that could draw nothing gives no frame: the series goes on with the next update
    // under the same name, and the list names only frames that were made.
    if (pc.DRAW_RESULT == kDrawNothingDrawable) {
        ReportNothingToExport(pc, Text(pc.EXPORT_FILE, kNameTextSize));
        return;
    }
    pc.MONITOR_EXPORT_COUNT -= 1;
    // The frame and its list go into the export folder by their full names: the current folder
    // is the whole process's, and the user interface goes on while the frame is drawn.
    const std::string folder = Text(pc.DEFAULT_PATHS[kPathExportFiles], kPathTextSize);
    const bool inFolder = !folder.empty() && FolderCanBeEntered(folder.c_str());
    const std::string name = Text(pc.EXPORT_FILE, kNameTextSize);
    const std::string frame = inFolder ? JoinFolder(folder, name) : name;
    if (frame.size() >= sizeof pc.EXPORT_FILE) {
        ReportNotWritten(pc, frame, ENAMETOOLONG, false);
        return;
    }
    pc.COMMAND = kCommandExportFile;
    pc.EXPORT_TYPE = kExportPpm;
    const bool restart = IsFirstMonitorFrame(name);
    if (restart)
        pc.MONITOR_FRAME_NUMBER = 1;
    const std::string listName = MonitorListName(name);
    const std::string list = inFolder && !listName.empty() ? JoinFolder(folder, listName) : listName;
    if (list.empty() || !AppendListLine(list, frame, restart))
        ReportError(pc, CP850("Die Liste %s konnte nicht geschrieben werden!").c_str(), list);
    CopyField(pc.EXPORT_FILE, frame);
    TID tid = 0;
    if (StartDrawingThread(&pc, &tid) == NO_ERROR) {
        while (DosWaitThread(&tid, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED)
            DosSleep(30);
    } else {
        ReportError(pc, CP850("Das Bild %s konnte nicht gestartet werden!").c_str(), name);
    }
    // The next frame's number goes into the name, which names no folder.
    CopyField(pc.EXPORT_FILE, name);
    SetMonitorFrameNumber(pc.EXPORT_FILE, sizeof pc.EXPORT_FILE, pc.MONITOR_FRAME_NUMBER);
    pc.MONITOR_FRAME_NUMBER += 1;
}

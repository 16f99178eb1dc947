// The file commands of the control dialog: a new parameter file, load, a history entry, a drop.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/pm/file_dialog.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/files/parameter_file.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/dialogs/control/control_texts.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/served_plot_lock.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

// The viewport of every new plot.
constexpr float kViewport[4] = {0.14F, 0.91F, 0.11F, 0.89F};
constexpr float kNewAxisRatio = 0.75F;
constexpr float kPolarAxisRatio = 1.0F;
// The graph notebook of a new graph file opens at the files page of graph 1.
constexpr int kFirstGraphFilesPage = 3;

// A modeless dialog that a new file cancels may ask for a last redraw of the old plot: the new
// file waits for it as long as the modeless dialogs wait for an idle plot.
constexpr int kCancelledDialogRedrawSteps = 10000 / 30;

// A new or loaded file replaces the plot only when the drawing is idle; a job that waits or runs,
// the start-up's first drawing among them, is never overwritten.
void ReportDrawingBusy(HWND owner) { QUENDAL_SHOW_INFO(dialog_texts::kDrawingBusy.c_str(), 0, owner); }

// The "~Cancel" of the modeless dialog that is open, so that a new file finds none open.
void CancelModelessDialog(PlotControl& pc)
{
    const HWND dialog = pc.MODELESS_DIALOG;
    if (pc.LOCK_STATE == kLockFree || dialog == 0)
        return;
    switch (pc.LOCK_STATE) {
    case kLockExportDialog: WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(ids::kCancelExport), 0); break;
    case kLockDataMonitor: WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(ids::kCancelDataMonitor), 0); break;
    case kLockNavigation: WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(ids::kCancelNavigation), 0); break;
    default: break;
    }
    pc.LOCK_STATE = kLockFree;
}

void SetAnnotationDefaults(PlotControl& pc)
{
    for (int i = 0; i < MAX_NR_OF_TEXTS; ++i) {
        pc.TEXTS[i].SetDefaults();
        pc.VECTORS[i].SetDefaults();
    }
    pc.ANNOTATION_COUNT = 0;
}

void NewGraphs(State& s)
{
    PlotControl& pc = *s.pc;
    const int chosen = pc.NEW_PLOT_KIND;
    const bool polar = chosen > kPolarGraphsOffset;
    const int count = std::clamp(chosen % kPolarGraphsOffset, 1, MAX_NR_OF_GRAPHS);
    pc.COORDINATE_SYSTEM.SetDefaults(kViewport[0], kViewport[1], kViewport[2], kViewport[3], kNewAxisRatio);
    SetAnnotationDefaults(pc);
    for (Graph& graph : pc.GRAPHS)
        graph.NUMBER = MAX_NR_OF_GRAPHS;
    for (int i = 0; i < count; ++i)
        pc.GRAPHS[i].SetDefaults(true, true, true, i);
    if (polar)
        pc.COORDINATE_SYSTEM.SetViewport(kViewport[0], kViewport[1], kViewport[2], kViewport[3], kPolarAxisRatio);
    if (pc.ContourPlot()) {
        ResetGraphPages(s, true);
        RebuildCoordinateSystemPages(s, false);
        SetGraphCountPages(s, 1, count);
    } else {
        SetGraphCountPages(s, pc.GRAPH_COUNT, count);
    }
    pc.GRAPH_COUNT = count;
    pc.PLOT_KIND = polar ? kPlotPolarGraphs : kPlotGraphs;
}

void NewContour(State& s)
{
    PlotControl& pc = *s.pc;
    const std::int16_t kind = pc.NEW_PLOT_KIND == kPlotPolarContour ? kPlotPolarContour : kPlotContour;
    pc.COORDINATE_SYSTEM.SetDefaults(kViewport[0], kViewport[1], kViewport[2], kViewport[3], kNewAxisRatio);
    pc.Z_LEGEND.SetDefaults();
    pc.Z_LEGEND.LayoutViewports(pc.COORDINATE_SYSTEM, kind);
    pc.CONTOUR.SetDefaults();
    SetAnnotationDefaults(pc);
    if (!pc.ContourPlot()) {
        ShowContourPages(s);
        RebuildCoordinateSystemPages(s, true);
        pc.GRAPH_COUNT = 1;
    }
    pc.LAYOUT_MODE = 1;
    pc.PLOT_KIND = kind;
}

// The template is read here, in the main thread; false when it was not chosen or not read (the
// names are then those of before).
bool NewFromTemplate(State& s)
{
    PlotControl& pc = *s.pc;
    const HWND owner = pc.PLOT_WINDOW == HWND_DESKTOP ? s.dialog : static_cast<HWND>(pc.PLOT_WINDOW);
    char folder[sizeof pc.DIRECTORY];
    char name[sizeof pc.PARAMETER_FILE];
    record_fields::CopyText(folder, pc.DIRECTORY);
    record_fields::CopyText(name, pc.PARAMETER_FILE);
    if (RunFileDialog(FileKind::Template, pc, owner) != 0)
        return false;
    pc.TEXT_FORMAT_FILE = 0;
    pc.RELOAD_PARAMETERS = 1;
    ServedPlotLock plot;
    if (QUENDAL_LOAD_PARAMETER_FILE(&pc) != 0) {
        record_fields::CopyText(pc.DIRECTORY, folder);
        record_fields::CopyText(pc.PARAMETER_FILE, name);
        pc.RELOAD_PARAMETERS = 0;
        return false;
    }
    pc.COORDINATE_SYSTEM.SetFileName("");
    return true;
}

} // namespace

void NewParameterFile(State& s, USHORT command)
{
    PlotControl& pc = *s.pc;
    if (!RestartClaim(pc).Held()) {
        ReportDrawingBusy(s.dialog);
        return;
    }
    if (pc.PARAMETERS_CHANGED != 0 &&
        QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarning.c_str(), control_texts::kAskNewFileDespiteChanges.c_str(),
                           pc.PLOT_WINDOW) == 0)
        return;
    if (pc.GRAPH_COUNT == 0)
        pc.GRAPH_COUNT = 1;
    CloseNotebooksForNewFile(s);
    CancelModelessDialog(pc);
    RestartClaim drawing(pc, kCancelledDialogRedrawSteps);
    if (!drawing.Held()) {
        ReportDrawingBusy(s.dialog);
        return;
    }
    if (command == ids::kCmdNewTemplate) {
        if (!NewFromTemplate(s))
            return;
    } else {
        ServedPlotLock plot;
        if (command == ids::kCmdNewGraphs)
            NewGraphs(s);
        else
            NewContour(s);
    }
    {
        ServedPlotLock plot;
        for (Graph& graph : pc.GRAPHS)
            graph.HAS_DATA = 0;
        if (pc.ContourPlot())
            pc.CONTOUR.HAS_DATA = 0;
        pc.CURRENT_GRAPH = 0;
        pc.TEXT_FORMAT_FILE = 0;
        pc.RELOAD_PARAMETERS = 0;
        pc.DATA_CHANGED = 1;
        pc.PARAMETERS_CHANGED = 1;
        pc.NEW_FILE_FLAG = 1;
        record_fields::CopyText(pc.DIRECTORY, "");
        record_fields::CopyText(pc.PARAMETER_FILE, kNoParameterFile);
    }
    drawing.Restart();
    const int startPage = pc.ContourPlot() ? 0 : kFirstGraphFilesPage;
    WinPostMsg(s.dialog, WM_COMMAND, MPFROMSHORT(ids::kCmdGraphs),
               MPFROM2SHORT(CMDSRC_OTHER, static_cast<USHORT>(startPage)));
}

void Load(State& s, HWND questionOwner)
{
    PlotControl& pc = *s.pc;
    RestartClaim drawing(pc);
    if (!drawing.Held()) {
        s.pending.reset();
        ReportDrawingBusy(questionOwner);
        return;
    }
    if (s.pending) {
        const PendingLoad pending = *s.pending;
        s.pending.reset();
        if (pc.PARAMETERS_CHANGED != 0 &&
            QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarning.c_str(), dialog_texts::kAskLoadDespiteChanges.c_str(),
                               questionOwner) == 0)
            return;
        if (pending.folder.size() >= sizeof pc.DIRECTORY || pending.name.size() >= sizeof pc.PARAMETER_FILE ||
            QUENDAL_CHANGE_DIRECTORY(pending.folder.c_str()) == 0)
            return;
        record_fields::CopyText(pc.DIRECTORY, pending.folder.c_str());
        record_fields::CopyText(pc.PARAMETER_FILE, pending.name.c_str());
    } else if (RunFileDialog(FileKind::LoadParameters, pc, questionOwner) != 0) {
        return;
    }
    CloseNotebooksForNewFile(s);
    pc.UI_STATE = kUiIdle;
    InsertIntoHistory(pc, pc.DIRECTORY, pc.PARAMETER_FILE);
    pc.RELOAD_PARAMETERS = 1;
    pc.DATA_CHANGED = 1;
    pc.DRAW_RESULT = kDrawOk;
    pc.NEW_FILE_FLAG = 0;
    drawing.Restart();
    pc.PARAMETERS_CHANGED = 0;
}

void LoadHistoryEntry(State& s, int slot)
{
    PlotControl& pc = *s.pc;
    if (slot < 0 || slot >= kHistorySlots)
        return;
    const std::string entry = pc.HISTORY[slot];
    if (entry.empty() || entry == kEmptyHistorySlot)
        return;
    // Only whether the entry is there: opening a FIFO would wait for a writer, and the load says
    // what else is wrong with it.
    std::error_code error;
    if (std::filesystem::exists(entry, error)) {
        const SplitName split = SplitFullName(entry);
        s.pending = PendingLoad{split.folder.empty() ? QUENDAL_GET_CURRENT_DIRECTORY() : split.folder, split.name};
        WinPostMsg(s.dialog, WM_COMMAND, MPFROMSHORT(ids::kCmdLoad), 0);
        return;
    }
    QUENDAL_SHOW_INFO(control_texts::kFileMissing.c_str(), 0, s.dialog);
    RemoveFromHistory(pc, entry.c_str());
}

void Drop(State& s, DRAGINFO* info)
{
    if (!DrgAccessDraginfo(info))
        return;
    if (const DRAGITEM* item = DrgQueryDragitemPtr(info, 0)) {
        char container[kPathTextSize] = {};
        char target[kPathTextSize] = {};
        DrgQueryStrName(item->hstrContainerName, sizeof container, container);
        DrgQueryStrName(item->hstrTargetName, sizeof target, target);
        const std::string path = DirectoryWithSeparator(container) + target;
        const SplitName split = SplitFullName(path);
        // Only a file with a folder and a name can be loaded; its header must be a parameter file's.
        const bool named = container[0] != '\0' && target[0] != '\0' && !split.name.empty();
        CoordinateSystem header;
        std::FILE* file = nullptr;
        int textFormat = 0;
        if (!named || QUENDAL_OPEN_PARAMETER_FILE(header, file, path.c_str(), textFormat, 1, 1) != 0) {
            MessageLog& log = *s.pc->MESSAGE_LOG;
            log.Clear(0);
            log.SetMode(kRaisedErrorLine);
            log.Printf("%s", control_texts::kNotAParameterFile.c_str());
        } else {
            s.pending = PendingLoad{split.folder, split.name};
            WinPostMsg(s.dialog, WM_COMMAND, MPFROMSHORT(ids::kCmdLoad), 0);
        }
    }
    DrgFreeDraginfo(info);
}

} // namespace control

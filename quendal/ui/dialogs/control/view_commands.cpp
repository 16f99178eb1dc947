// Reloads, redraws and clones of the plot, and the message field with the menu window around it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/pm/dialog.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

// The message field keeps the last lines in view: this many lines above the last one.
constexpr LONG kLinesAboveLast = 8;

void ReportBusy(State& s) { QUENDAL_SHOW_INFO(dialog_texts::kDrawingBusy.c_str(), 0, s.dialog); }

} // namespace

void Reload(State& s, USHORT command)
{
    PlotControl& pc = *s.pc;
    pc.DATA_CHANGED = 1;
    if (pc.ContourPlot()) {
        pc.CONTOUR.MarkForReload();
    } else {
        int marked = 0;
        for (Graph& graph : pc.GRAPHS) {
            if (marked == pc.GRAPH_COUNT)
                break;
            if (graph.NUMBER != MAX_NR_OF_GRAPHS) {
                graph.MarkForReload();
                ++marked;
            }
        }
    }
    pc.WINDOW_X = -1;
    pc.WINDOW_Y = -1;
    const std::int16_t drawing = command == ids::kCmdReloadData ? kCommandReloadData : kCommandLoadAndDraw;
    if (QUENDAL_REQUEST_DRAWING(&pc, drawing) == 0)
        ReportBusy(s);
}

void Redraw(State& s)
{
    if (QUENDAL_REQUEST_DRAWING(s.pc, kCommandNewWindowInPlace) == 0)
        ReportBusy(s);
}

void Clone(State& s)
{
    PlotControl& pc = *s.pc;
    if (std::string(pc.PARAMETER_FILE) == kNoParameterFile)
        return;
    // The file is one argument whatever it holds; the options are words of their own.
    const std::string file = ParameterFilePath(pc.DIRECTORY, pc.PARAMETER_FILE);
    QUENDAL_START_PROGRAM(ProgramCall(OutsideProgram::Quendal).c_str(),
                          {NameArgument(file), "-geom", "0x0+160+120", "-warn"}, 0, 0);
}

void TakeLogText(State& s)
{
    // The log ends its lines with a carriage return; the field shows one line each.
    std::string text = s.pc->MESSAGE_LOG->Text().text;
    std::replace(text.begin(), text.end(), '\r', '\n');
    WinSetDlgItemText(s.dialog, ids::kMessageField, text.c_str());
}

void ScrollLogToEnd(State& s)
{
    const LONG length = LONGFROMMR(WinSendDlgItemMsg(s.dialog, ids::kMessageField, MLM_QUERYTEXTLENGTH, 0, 0));
    if (length <= 0)
        return;
    const LONG lastLine =
        LONGFROMMR(WinSendDlgItemMsg(s.dialog, ids::kMessageField, MLM_LINEFROMCHAR, MPFROMLONG(length - 1), 0));
    if (lastLine <= kLinesAboveLast)
        return;
    const LONG first = LONGFROMMR(
        WinSendDlgItemMsg(s.dialog, ids::kMessageField, MLM_CHARFROMLINE, MPFROMLONG(lastLine - kLinesAboveLast), 0));
    if (first >= 0)
        WinSendDlgItemMsg(s.dialog, ids::kMessageField, MLM_SETFIRSTCHAR, MPFROMLONG(first), 0);
}

void ShowMenuWindow(MenuWindowShow how)
{
    const HWND frame = MenuFrame();
    if (frame == 0)
        return;
    switch (how) {
    case MenuWindowShow::Show: WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW); break;
    case MenuWindowShow::Activate:
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE | SWP_SHOW);
        break;
    case MenuWindowShow::ToTop:
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_ACTIVATE | SWP_SHOW | SWP_ZORDER);
        break;
    case MenuWindowShow::Hide: WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_HIDE); break;
    }
}

} // namespace control

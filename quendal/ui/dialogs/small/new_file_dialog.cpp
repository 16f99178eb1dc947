// The new-file dialog (2600): standard or from a template; graphs (how many, polar) or a contour.
// Its OK posts the control dialog the command that makes the new parameter file.
#include <algorithm>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace {

// Asks what kind of new file to make and turns the answer into a command for the control dialog.
// Control messages keep the graph and contour buttons and the count field enabled only where they
// apply. On OK, ChosenCommand reads the controls and, except for a template, leaves the plot kind
// in the control block; the dialog then closes and the command is posted.
constexpr LONG kMostGraphs = MAX_NR_OF_GRAPHS;

using page_controls::IsChecked;

void EnableCount(HWND dialog, bool enable)
{
    WinEnableControl(dialog, ids::kNewGraphCount, enable);
    WinEnableControl(dialog, ids::kNewCountLabel, enable);
}

void Initialise(HWND dialog)
{
    WinSendDlgItemMsg(dialog, ids::kNewStandard, BM_SETCHECK, 1, 0);
    WinSendDlgItemMsg(dialog, ids::kNewGraphs, BM_SETCHECK, 1, 0);
    // SPBM_SETLIMITS takes the upper limit first, then the lower.
    WinSendDlgItemMsg(dialog, ids::kNewGraphCount, SPBM_SETLIMITS, MPFROMLONG(kMostGraphs), MPFROMLONG(1));
    WinSendDlgItemMsg(dialog, ids::kNewGraphCount, SPBM_SETCURRENTVALUE, MPFROMLONG(1), 0);
}

void OnControl(HWND dialog, ULONG id)
{
    switch (id) {
    case ids::kNewStandard:
        WinEnableControl(dialog, ids::kNewGraphs, TRUE);
        WinEnableControl(dialog, ids::kNewContour, TRUE);
        // The choice of graphs or contour survives a detour to the template button, so the count
        // is enabled again only if graphs is still checked.
        EnableCount(dialog, IsChecked(dialog, ids::kNewGraphs));
        break;
    case ids::kNewFromTemplate:
        WinEnableControl(dialog, ids::kNewGraphs, FALSE);
        WinEnableControl(dialog, ids::kNewContour, FALSE);
        EnableCount(dialog, false);
        break;
    case ids::kNewGraphs: EnableCount(dialog, true); break;
    case ids::kNewContour: EnableCount(dialog, false); break;
    default: break;
    }
}

// The command that makes the chosen new file, with PlotControl.NEW_PLOT_KIND set for it.
USHORT ChosenCommand(HWND dialog, PlotControl& pc)
{
    if (IsChecked(dialog, ids::kNewFromTemplate))
        return ids::kCmdNewTemplate;
    const bool polar = IsChecked(dialog, ids::kNewPolar);
    if (IsChecked(dialog, ids::kNewGraphs)) {
        LONG count = 1;
        WinSendDlgItemMsg(dialog, ids::kNewGraphCount, SPBM_QUERYVALUE, MPFROMP(&count), 0);
        // `count` starts at 1 in case the query stores nothing, and the clamp holds the result
        // within 1 to kMostGraphs.
        count = std::clamp<LONG>(count, 1, kMostGraphs);
        // Count and polar choice share one number: 3 graphs give 3, 3 polar graphs give 3 +
        // kPolarGraphsOffset.
        pc.NEW_PLOT_KIND = static_cast<std::int16_t>(count + (polar ? kPolarGraphsOffset : 0));
        return ids::kCmdNewGraphs;
    }
    pc.NEW_PLOT_KIND = polar ? kPlotPolarContour : kPlotContour;
    return ids::kCmdNewContour;
}

} // namespace

void OpenNewFile(PlotControl& control)
{
    OpenLockedDialog(control, DialogOwner(control), NewFileDialogProc, ids::kDlgNewFile);
}

MRESULT NewFileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto* pc = static_cast<PlotControl*>(WinQueryWindowPtr(hwnd, QWL_USER));
    switch (msg) {
    case WM_INITDLG:
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP<void>(mp2));
        Initialise(hwnd);
        return 0;
    case WM_CONTROL: OnControl(hwnd, SHORT1FROMMP(mp1)); return 0;
    case WM_COMMAND: {
        if (pc == nullptr)
            return 0;
        const USHORT id = SHORT1FROMMP(mp1);
        if (id != ids::kNewOk && id != ids::kNewCancel && id != DID_CANCEL)
            return 0;
        // The controls must be read before CloseLockedDialog destroys them; 0 stands for a
        // cancelled dialog.
        const USHORT command = id == ids::kNewOk ? ChosenCommand(hwnd, *pc) : 0;
        CloseLockedDialog(*pc, hwnd, id);
        // Posted after the close, so the dialog lock is free again by the time the control dialog
        // handles the command.
        if (command != 0)
            WinPostMsg(ControlDialog(), WM_COMMAND, MPFROMSHORT(command), 0);
        return 0;
    }
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

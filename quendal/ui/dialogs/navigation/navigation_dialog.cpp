// The navigation dialog: its working copy of the axes page, the zoom counters and the commands.
#include "quendal/ui/dialogs/navigation/navigation_dialog.h"

#include "grelan/grelan.h"
#include "platform/os2/beep.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/common/window_titles.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/dialogs/navigation/zoom_steps.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/modeless_dialog_templates.h"

namespace {

using namespace ids;
using page_controls::Check;
using page_controls::IsChecked;
using page_controls::SetSpinLimitsThenValue;
using page_controls::SpinValue;

constexpr ULONG kRefusedHz = 500;
constexpr ULONG kRefusedMs = 30;
constexpr LONG kLeastDivisor = 5;
constexpr LONG kMostDivisor = 15;

// Kept between openings, as are the zoom directions of the axes.
int g_divisor = kLeastDivisor;
bool g_close_after_apply = false;

// One open dialog's state. The working copy is what the steps change; the start values are what
// Reset and Cancel give back; the plotted ranges are the limits of the drawing the steps began from.
struct Navigation {
    PlotControl* pc = nullptr;
    CoordinateSystemRecord working;
    CoordinateSystemRecord start;
    float plotted[4] = {};
    bool divisorFixed = false;
    AxisZoom x, y;
};

Navigation g_nav;

void Beep() { (void)DosBeep(kRefusedHz, kRefusedMs); } // a frequency in range: it cannot fail

// Steps begin from the plotted ranges: they become the working limits and the base of new steps.
void StartFromPlotted(Navigation& nav)
{
    nav.working.X_MIN = nav.plotted[0];
    nav.working.X_MAX = nav.plotted[1];
    nav.working.Y_MIN = nav.plotted[2];
    nav.working.Y_MAX = nav.plotted[3];
    nav.x.Restart(nav.plotted[0], nav.plotted[1]);
    nav.y.Restart(nav.plotted[2], nav.plotted[3]);
}

// The limits of the last drawing (automatic limits as concrete numbers).
void TakePlottedRanges(Navigation& nav)
{
    int scaling = 0;
    nav.pc->COORDINATE_SYSTEM.GetPlotRanges(nav.plotted[0], nav.plotted[1], nav.plotted[2], nav.plotted[3], scaling);
    StartFromPlotted(nav);
}

void AllowDivisorChange(HWND hwnd, Navigation& nav)
{
    nav.divisorFixed = false;
    WinEnableControl(hwnd, kNavigationDivisor, TRUE);
}

// The limits the dialog began with (or those of the last Apply) become the start values, and the
// steps begin again from the limits of the last drawing, with automatic ticks.
void Refresh(HWND hwnd, Navigation& nav)
{
    nav.start.X_MIN = nav.working.X_MIN;
    nav.start.X_MAX = nav.working.X_MAX;
    nav.start.Y_MIN = nav.working.Y_MIN;
    nav.start.Y_MAX = nav.working.Y_MAX;
    WhenPlotIdle(*nav.pc, [&] { TakePlottedRanges(nav); });
    if (nav.working.X_MAJOR != 0)
        nav.working.X_MAJOR = 0;
    if (nav.working.Y_MAJOR != 0)
        nav.working.Y_MAJOR = 0;
    nav.working.X_MINOR = nav.working.X_MINOR < 0 ? -2 : 2;
    nav.working.Y_MINOR = nav.working.Y_MINOR < 0 ? -2 : 2;
    Check(hwnd, kNavigationCursorMode, nav.pc->CURSOR_MODE != 0);
    Check(hwnd, kNavigationCloseAfterApply, g_close_after_apply);
    SetSpinLimitsThenValue(hwnd, kNavigationDivisor, kLeastDivisor, kMostDivisor, g_divisor);
    AllowDivisorChange(hwnd, nav);
}

void InitDialog(HWND hwnd, PlotControl& pc)
{
    const ZoomDirection x = g_nav.x.direction;
    const ZoomDirection y = g_nav.y.direction;
    g_nav = Navigation{};
    g_nav.x.direction = x;
    g_nav.y.direction = y;
    g_nav.pc = &pc;
    pc.LOCK_STATE = kLockNavigation;
    WhenPlotIdle(pc, [&] { pc.COORDINATE_SYSTEM.GetPage<AxesPageFields>(g_nav.working); });
    g_nav.start = g_nav.working;
    Refresh(hwnd, g_nav);
}

// The first step fixes the divisor: the base steps become the spans divided by it.
void FixDivisor(HWND hwnd, Navigation& nav)
{
    if (nav.divisorFixed)
        return;
    g_divisor = static_cast<int>(SpinValue(hwnd, kNavigationDivisor));
    if (g_divisor < kLeastDivisor || g_divisor > kMostDivisor)
        g_divisor = kLeastDivisor;
    WinEnableControl(hwnd, kNavigationDivisor, FALSE);
    nav.x.base /= g_divisor;
    nav.y.base /= g_divisor;
    nav.divisorFixed = true;
}

// The working copy goes into the coordinate system (only while no drawing reads it) and the plot
// is drawn again; a busy drawing answers with a beep, and the working copy keeps the step.
void ApplyStep(Navigation& nav)
{
    const bool stored = WithIdlePlot(*nav.pc, [&] { nav.pc->COORDINATE_SYSTEM.SetPage<AxesPageFields>(nav.working); });
    if (!stored) {
        Beep();
        return;
    }
    ReloadDataFiles(*nav.pc);
}

void Zoom(HWND hwnd, Navigation& nav, USHORT command)
{
    FixDivisor(hwnd, nav);
    CoordinateSystemRecord& w = nav.working;
    switch (command) {
    case kNavigationZoomInX:
        if (!ZoomIn(nav.x, w.X_MIN, w.X_MAX))
            return Beep();
        break;
    case kNavigationZoomOutX: ZoomOut(nav.x, w.X_MIN, w.X_MAX); break;
    case kNavigationZoomInY:
        if (!ZoomIn(nav.y, w.Y_MIN, w.Y_MAX))
            return Beep();
        break;
    case kNavigationZoomOutY: ZoomOut(nav.y, w.Y_MIN, w.Y_MAX); break;
    default: return;
    }
    ApplyStep(nav);
}

void Shift(HWND hwnd, Navigation& nav, USHORT command)
{
    FixDivisor(hwnd, nav);
    CoordinateSystemRecord& w = nav.working;
    const bool alongX = command == kNavigationShiftLeft || command == kNavigationShiftRight;
    const double step = alongX ? ShiftStep(w.X_MIN, w.X_MAX, g_divisor) : ShiftStep(w.Y_MIN, w.Y_MAX, g_divisor);
    const double signedStep = command == kNavigationShiftRight || command == kNavigationShiftUp ? step : -step;
    float& low = alongX ? w.X_MIN : w.Y_MIN;
    float& high = alongX ? w.X_MAX : w.Y_MAX;
    low = static_cast<float>(low + signedStep);
    high = static_cast<float>(high + signedStep);
    ApplyStep(nav);
}

void RestoreStartValues(Navigation& nav)
{
    nav.working.X_MIN = nav.start.X_MIN;
    nav.working.X_MAX = nav.start.X_MAX;
    nav.working.X_MAJOR = nav.start.X_MAJOR;
    nav.working.X_MINOR = nav.start.X_MINOR;
    nav.working.Y_MIN = nav.start.Y_MIN;
    nav.working.Y_MAX = nav.start.Y_MAX;
    nav.working.Y_MAJOR = nav.start.Y_MAJOR;
    nav.working.Y_MINOR = nav.start.Y_MINOR;
}

// Every step undone: the start values (automatic limits stay automatic) are drawn, and further
// steps start from the limits the dialog began with, with the divisor the spin button shows.
void Reset(HWND hwnd, Navigation& nav)
{
    FixDivisor(hwnd, nav);
    RestoreStartValues(nav);
    AllowDivisorChange(hwnd, nav);
    WhenPlotIdle(*nav.pc, [&] { nav.pc->COORDINATE_SYSTEM.SetPage<AxesPageFields>(nav.working); });
    StartFromPlotted(nav);
    ReloadDataFiles(*nav.pc);
}

// The titles name the file without the dialog, and show the changed mark of applied limits.
void UpdateTitles(const Navigation& nav) { UpdateWindowTitles(*nav.pc, GraphTitle::Plain); }

// The zoomed limits become the plot's parameters: a step that a busy drawing kept out of the
// coordinate system goes in now. With close after apply the dialog closes, else the steps begin
// again from here.
void Apply(HWND hwnd, Navigation& nav)
{
    PlotControl& pc = *nav.pc;
    FixDivisor(hwnd, nav);
    bool pending = false;
    WhenPlotIdle(pc, [&] { pending = pc.COORDINATE_SYSTEM.SetPage<AxesPageFields>(nav.working) != 0; });
    if (pending)
        ReloadDataFiles(pc);
    pc.PARAMETERS_CHANGED = 1;
    if (g_close_after_apply) {
        CloseModelessDialog(pc, hwnd);
        UpdateTitles(nav);
        return;
    }
    UpdateTitles(nav);
    Refresh(hwnd, nav);
}

void Cancel(HWND hwnd, Navigation& nav)
{
    PlotControl& pc = *nav.pc;
    FixDivisor(hwnd, nav);
    RestoreStartValues(nav);
    WhenPlotIdle(pc, [&] {
        pc.COORDINATE_SYSTEM.SetPage<AxesPageFields>(nav.working);
        pc.DATA_CHANGED = 1;
    });
    if (QUENDAL_REQUEST_DRAWING(&pc, kCommandReloadData) == 0)
        Beep();
    CloseModelessDialog(pc, hwnd);
    UpdateTitles(nav);
}

// The graph window shows the cursor pointer at once while cursor mode is on.
void SetCursorMode(Navigation& nav, bool on)
{
    PlotControl& pc = *nav.pc;
    pc.CURSOR_MODE = on ? 1 : 0;
    PmWinSetPointerHandle(pc.PLOT_STREAM, on ? pc.CURSOR_POINTER : 0);
}

MRESULT OnCommand(HWND hwnd, USHORT command)
{
    switch (command) {
    case kNavigationZoomInX:
    case kNavigationZoomOutX:
    case kNavigationZoomInY:
    case kNavigationZoomOutY: Zoom(hwnd, g_nav, command); break;
    case kNavigationShiftUp:
    case kNavigationShiftDown:
    case kNavigationShiftLeft:
    case kNavigationShiftRight: Shift(hwnd, g_nav, command); break;
    case kNavigationApply: Apply(hwnd, g_nav); break;
    case kNavigationReset: Reset(hwnd, g_nav); break;
    case kCancelNavigation:
    case DID_CANCEL: Cancel(hwnd, g_nav); break;
    default: break;
    }
    return 0;
}

} // namespace

void ReloadDataFiles(PlotControl& control)
{
    WithIdlePlot(control, [&] {
        control.DATA_CHANGED = 1;
        if (control.PLOT_KIND != kPlotGraphs)
            return;
        for (int slot = 0, marked = 0; slot < MAX_NR_OF_GRAPHS && marked < control.GRAPH_COUNT; ++slot) {
            Graph& graph = control.GRAPHS[slot];
            if (graph.NUMBER == MAX_NR_OF_GRAPHS)
                continue;
            ++marked;
            if (graph.record.BAR_CHART == 1)
                graph.MarkForReload();
        }
    });
    if (QUENDAL_REQUEST_DRAWING(&control, kCommandReloadData) == 0)
        Beep();
}

HWND OpenNavigationDialog(HWND owner, PlotControl& control)
{
    resources::RegisterNavigationTemplate();
    return OpenModelessDialog(control, owner, NavigationDialogProc, kDlgNavigation, DialogPlace::BottomLeft);
}

MRESULT NavigationDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: InitDialog(hwnd, *PVOIDFROMMP<PlotControl>(mp2)); return 0;
    case kMsgRefresh: Refresh(hwnd, g_nav); return 0;
    case WM_COMMAND: return OnCommand(hwnd, SHORT1FROMMP(mp1));
    case WM_CONTROL:
        if (SHORT2FROMMP(mp1) != BN_CLICKED)
            return 0;
        // The check boxes toggle themselves; their state is the setting.
        if (SHORT1FROMMP(mp1) == kNavigationCursorMode)
            SetCursorMode(g_nav, IsChecked(hwnd, kNavigationCursorMode));
        else if (SHORT1FROMMP(mp1) == kNavigationCloseAfterApply)
            g_close_after_apply = IsChecked(hwnd, kNavigationCloseAfterApply);
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

// The data monitor's procedure: opening, its controls before a run, and the dispatch of commands
// and timers.
#include "quendal/ui/dialogs/monitor/data_monitor.h"

#include <cstdio>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/dialogs/monitor/monitor_state.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/modeless_dialog_templates.h"

namespace data_monitor {

namespace {

using namespace ids;
using page_controls::Check;
using page_controls::IsChecked;
using page_controls::SetSpinLimitsThenValue;
using page_controls::SpinValue;

// Fills the dialog from the plot's control block and then turns window messages into steps on the
// one State, which outlives the window. The buttons lead to Start, Stop and Cancel, while the tick
// timer and the trigger watch's wake message both end in Tick. An interval of zero stands for
// trigger mode, so code that switches modes changes that number together with the enabled
// controls. WM_INITDLG must come first, because it sets the pc that those steps dereference.
constexpr LONG kShortestInterval = 1;
constexpr LONG kLongestInterval = 300;
constexpr LONG kFirstTrigger = 1;
constexpr LONG kLastTrigger = 9;

void InitDialog(HWND hwnd, PlotControl& pc)
{
    State& s = TheState();
    s.pc = &pc;
    SetSpinLimitsThenValue(hwnd, kMonitorInterval, kShortestInterval, kLongestInterval, s.savedInterval);
    SetSpinLimitsThenValue(hwnd, kMonitorTrigger, kFirstTrigger, kLastTrigger, s.trigger);
    SetSpinLimitsThenValue(hwnd, kMonitorExportCount, 0, kMostFrames, 0);
    // The sign selects the mode: 20 means every 20 seconds, -3 means trigger 3 with the interval
    // set to 0. Zero, or a value below -9, leaves the kept settings as they are.
    const std::int32_t setting = pc.MONITOR_SETTING;
    if (setting > 0) {
        s.interval = s.savedInterval = setting;
        SetSpinLimitsThenValue(hwnd, kMonitorInterval, kShortestInterval, kLongestInterval, setting);
    } else if (setting <= -kFirstTrigger && setting >= -kLastTrigger) {
        s.interval = 0;
        s.trigger = -setting;
        Check(hwnd, kMonitorTriggerMode, true);
        SetSpinLimitsThenValue(hwnd, kMonitorTrigger, kFirstTrigger, kLastTrigger, s.trigger);
        WinEnableControl(hwnd, kMonitorTrigger, FALSE);
        WinEnableControl(hwnd, kMonitorInterval, FALSE);
    }
    s.requestedFrames = 0;
    if (pc.MONITOR_EXPORT_COUNT > 0) {
        SetSpinLimitsThenValue(hwnd, kMonitorExportCount, 0, kMostFrames,
                               std::min<LONG>(pc.MONITOR_EXPORT_COUNT, kMostFrames));
        // For a count of 250 the field shows 100 and requestedFrames keeps 250; PrepareFrames uses
        // the larger number only if the field still reads 100 at the start.
        if (pc.MONITOR_EXPORT_COUNT > kMostFrames)
            s.requestedFrames = pc.MONITOR_EXPORT_COUNT;
    }
    ShowUpdates(hwnd, s);
    WinEnableControl(hwnd, kMonitorStop, FALSE);
    pc.LOCK_STATE = kLockDataMonitor;
    // Monitoring that the command line asked for starts by itself.
    if (setting > 0 || s.interval == 0) {
        if (pc.MONITOR_EXPORT_COUNT > 0) {
            Check(hwnd, kMonitorExport, true);
            s.exportFrames = true;
        }
        // Posted, not sent, so that Start runs only after WM_INITDLG has returned.
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(kMonitorStart), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
}

void ChooseTriggerMode(HWND hwnd, State& s)
{
    // The stored mode decides the direction, not the check box, so each click flips it.
    if (InTriggerMode(s)) {
        s.interval = s.savedInterval;
        WinEnableControl(hwnd, kMonitorInterval, TRUE);
        WinEnableControl(hwnd, kMonitorTrigger, TRUE);
        return;
    }
    // Must be read before the interval becomes 0: with 20 in the field, savedInterval holds 20 and
    // the next click brings it back.
    s.savedInterval = static_cast<int>(SpinValue(hwnd, kMonitorInterval));
    s.interval = 0;
    WinEnableControl(hwnd, kMonitorInterval, FALSE);
    s.trigger = static_cast<int>(SpinValue(hwnd, kMonitorTrigger));
    WinEnableControl(hwnd, kMonitorTrigger, FALSE);
}

MRESULT OnCommand(HWND hwnd, State& s, USHORT command)
{
    switch (command) {
    case kMonitorStart: Start(hwnd, s); break;
    case kMonitorStop: Stop(hwnd, s); break;
    case kCancelDataMonitor:
    case DID_CANCEL: Cancel(hwnd, s); break;
    default: break;
    }
    return 0;
}

} // namespace

} // namespace data_monitor

HWND OpenDataMonitor(HWND owner, PlotControl& control)
{
    resources::RegisterDataMonitorTemplate();
    const auto place = control.MONITOR_SETTING != 0 ? DialogPlace::BottomLeft : DialogPlace::Centred;
    return OpenModelessDialog(control, owner, DataMonitorDialogProc, ids::kDlgDataMonitor, place);
}

MRESULT DataMonitorDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    using namespace data_monitor;
    State& s = TheState();
    switch (msg) {
    case WM_INITDLG: InitDialog(hwnd, *PVOIDFROMMP<PlotControl>(mp2)); return 0;
    case WM_COMMAND: return OnCommand(hwnd, s, SHORT1FROMMP(mp1));
    case WM_CONTROL:
        if (SHORT2FROMMP(mp1) != BN_CLICKED)
            return 0;
        if (SHORT1FROMMP(mp1) == ids::kMonitorTriggerMode)
            ChooseTriggerMode(hwnd, s);
        else if (SHORT1FROMMP(mp1) == ids::kMonitorExport)
            s.exportFrames = IsChecked(hwnd, ids::kMonitorExport);
        return 0;
    case WM_DESTROY:
        // pc is still null if the window goes before WM_INITDLG, and EndAll dereferences it. After
        // Cancel this is a second EndAll, which finds the lock already given back.
        if (s.pc != nullptr)
            EndAll(hwnd, s);
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case ids::kMsgMonitorWake:
        // While its flag is set the watch posts no further wake, so it is cleared here even if
        // Tick then finds nothing to do, as with a wake still queued after Stop.
        s.watch.Taken();
        Tick(hwnd, s);
        return 0;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == ids::kTimerMonitorTick)
            Tick(hwnd, s);
        else if (SHORT1FROMMP(mp1) == ids::kTimerMonitorConverter)
            WatchConverter(hwnd, s);
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

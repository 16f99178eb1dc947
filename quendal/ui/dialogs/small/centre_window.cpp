// CentreWindow and the opening and closing that the small dialogs share.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"

void CentreWindow(HWND window)
{
    SWP swp;
    if (!WinQueryWindowPos(window, &swp))
        return;
    const LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2;
    const LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2;
    WinSetWindowPos(window, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_SHOW | SWP_NOADJUST | SWP_RESTORE);
}

HWND DialogOwner(PlotControl& control)
{
    // Before the first graph window the dialog and its boxes belong to the control dialog.
    if (control.PLOT_WINDOW == HWND_DESKTOP && ControlDialog() != 0)
        control.PLOT_WINDOW = ControlDialog();
    return control.PLOT_WINDOW;
}

HWND OpenLockedDialog(PlotControl& control, HWND owner, PFNWP procedure, ULONG dialogId)
{
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, procedure, 0, dialogId, &control);
    if (dialog == 0)
        return 0;
    QUENDAL_LOCK_DIALOGS(&control, 1);
    // The lock refuses the program's other commands until a button closes the dialog: the
    // dialog keeps the keyboard meanwhile.
    WinSetDlgModal(dialog, TRUE);
    CentreWindow(dialog);
    return dialog;
}

void CloseLockedDialog(PlotControl& control, HWND dialog, ULONG result)
{
    QUENDAL_LOCK_DIALOGS(&control, 0);
    WinDismissDlg(dialog, result);
    WinDestroyWindow(dialog);
}

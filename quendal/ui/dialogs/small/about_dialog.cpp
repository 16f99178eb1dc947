// The About dialog (1300): the product, its version and build.
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/dialogs/small/small_dialog_texts.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace texts = small_dialog_texts;

// Shows a box with the version text and closes it on any command. OpenLockedDialog loads it and
// takes the dialog lock; the text is then joined from two constants, giving "Version 1.2 #86", and
// the procedure gives the lock back when a command arrives.
void OpenAbout(PlotControl& control)
{
    const HWND dialog = OpenLockedDialog(control, ControlDialog(), AboutDialogProc, ids::kDlgAbout);
    if (dialog == 0)
        return;
    const std::string version = FormattedText("%s %s", texts::kVersion.c_str(), texts::kBuild.c_str());
    WinSetDlgItemText(dialog, ids::kAboutVersion, version.c_str());
}

MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        // mp2 is the control block that OpenLockedDialog handed to WinLoadDlg; without it in the
        // window word WM_COMMAND could not release the lock and would leave the dialog open.
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP<void>(mp2));
        WinSendDlgItemMsg(hwnd, ids::kAboutIcon, SM_SETHANDLE,
                          static_cast<MPARAM>(WinLoadPointer(HWND_DESKTOP, 0, ids::kPointerIcon)), 0);
        return 0;
    case WM_COMMAND: {
        // Esc does what "~Ok" does: every command closes the dialog.
        auto* control = static_cast<PlotControl*>(WinQueryWindowPtr(hwnd, QWL_USER));
        if (control != nullptr)
            CloseLockedDialog(*control, hwnd, SHORT1FROMMP(mp1));
        return 0;
    }
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

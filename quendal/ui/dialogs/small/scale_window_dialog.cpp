// The scale-window dialog (400): one of four sizes or an own one for a new graph window.
#include <cstdlib>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/command_line.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/dialogs/small/small_dialog_texts.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace {

// Takes a window size from a preset button or two entry fields and requests a drawing with it. The
// choice lives in g_chosen, where width 0 means the entry fields count; OnControl sets it and
// Confirm resolves it to a size. Confirm closes the dialog first, then checks the size, stores it
// in the control block and requests the drawing, with a message box if the size is invalid or the
// drawing is busy.
struct WindowSize {
    LONG width = 0; // 0: none chosen, the entry fields count
    LONG height = 0;
};

struct SizeButton {
    ULONG id;
    WindowSize size;
};

constexpr SizeButton kSizeButtons[] = {
    {ids::kScale1024, {1024, 768}},
    {ids::kScale800, {800, 600}},
    {ids::kScale640, {640, 480}},
    {ids::kScale400, {400, 300}},
};

// Kept between openings: confirming at once takes the size chosen last time.
WindowSize g_chosen;

// Nine digits reach at most 999999999, below the LONG limit of 2147483647, so atoi cannot
// overflow.
constexpr LONG kFieldCharacters = 9;

void EnableOwnSize(HWND dialog, bool enable)
{
    WinEnableControl(dialog, ids::kScaleWidth, enable);
    WinEnableControl(dialog, ids::kScaleHeight, enable);
}

void Initialise(HWND dialog, const PlotControl& pc)
{
    WinSetDlgItemText(dialog, ids::kScaleWidth, FormattedText("%d", pc.WINDOW_CX.load()).c_str());
    WinSetDlgItemText(dialog, ids::kScaleHeight, FormattedText("%d", pc.WINDOW_CY.load()).c_str());
    // After an own size g_chosen is 0 x 0, which matches no preset, so no button is checked here.
    for (const SizeButton& button : kSizeButtons)
        if (button.size.width == g_chosen.width && button.size.height == g_chosen.height)
            WinSendDlgItemMsg(dialog, button.id, BM_SETCHECK, 1, 0);
}

void OnControl(HWND dialog, ULONG id)
{
    for (const SizeButton& button : kSizeButtons) {
        if (button.id == id) {
            g_chosen = button.size;
            EnableOwnSize(dialog, false);
            return;
        }
    }
    if (id == ids::kScaleOwn) {
        g_chosen = {};
        EnableOwnSize(dialog, true);
    }
}

// An empty field, or text that does not start with a number, gives 0, which IsValid then refuses.
LONG FieldValue(HWND dialog, ULONG id)
{
    char text[kFieldCharacters + 1] = {};
    WinQueryDlgItemText(dialog, id, sizeof text, text);
    return std::atoi(text);
}

// Every side must fit the window layer: width x height x 2 bytes of bitmap.
bool IsValid(const WindowSize& size)
{
    return size.width >= 1 && size.height >= 1 && size.width <= kMaxWindowSide && size.height <= kMaxWindowSide;
}

void Confirm(HWND dialog, PlotControl& pc)
{
    // A copy, completed from the fields while they still exist, since the close below destroys
    // them.
    WindowSize size = g_chosen;
    if (size.width == 0)
        size = {FieldValue(dialog, ids::kScaleWidth), FieldValue(dialog, ids::kScaleHeight)};
    // Closing first gives the lock back before a message box appears or the drawing is requested.
    CloseLockedDialog(pc, dialog, ids::kScaleOk);
    if (!IsValid(size)) {
        QUENDAL_SHOW_INFO(small_dialog_texts::kInvalidSize.c_str(), 0, pc.PLOT_WINDOW);
        return;
    }
    pc.WINDOW_CX = size.width;
    pc.WINDOW_CY = size.height;
    if (QUENDAL_REQUEST_DRAWING(&pc, kCommandNewWindowSize) == 0)
        QUENDAL_SHOW_INFO(dialog_texts::kDrawingBusy.c_str(), 0, pc.PLOT_WINDOW);
}

} // namespace

void OpenScaleWindow(PlotControl& control)
{
    OpenLockedDialog(control, control.PLOT_WINDOW, ScaleWindowDialogProc, ids::kDlgScaleWindow);
}

MRESULT ScaleWindowDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto* pc = static_cast<PlotControl*>(WinQueryWindowPtr(hwnd, QWL_USER));
    switch (msg) {
    case WM_INITDLG:
        WinSetWindowPtr(hwnd, QWL_USER, PVOIDFROMMP<void>(mp2));
        // `pc` was read before the line above stored the pointer, so the control block comes from
        // mp2 here.
        Initialise(hwnd, *PVOIDFROMMP<PlotControl>(mp2));
        return 0;
    case WM_CONTROL: OnControl(hwnd, SHORT1FROMMP(mp1)); return 0;
    case WM_COMMAND:
        if (pc == nullptr)
            return 0;
        if (SHORT1FROMMP(mp1) == ids::kScaleOk)
            Confirm(hwnd, *pc);
        else if (SHORT1FROMMP(mp1) == ids::kScaleCancel || SHORT1FROMMP(mp1) == DID_CANCEL)
            CloseLockedDialog(*pc, hwnd, DID_CANCEL);
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

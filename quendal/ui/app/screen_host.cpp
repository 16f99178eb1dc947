// The screen run's host: each engine event is one message to the window that serves it.
#include "quendal/ui/app/screen_host.h"

#include "platform/pm/pm.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/dialogs/control/control_dialog.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

namespace {

// The engine names the layer's box styles and answers by their numbers.
static_assert(kBoxOk == MB_OK && kBoxYesNo == MB_YESNO && kBoxExclamation == MB_ICONEXCLAMATION);
// The asserts let ShowMessageBox hand styles and answers through as plain numbers; a change on
// either side stops the build instead of showing the wrong box.
static_assert(kBoxInformation == MB_INFORMATION && kBoxSystemModal == MB_SYSTEMMODAL && kBoxMoveable == MB_MOVEABLE);
static_assert(kAnswerOk == MBID_OK && kAnswerYes == MBID_YES && kAnswerNo == MBID_NO);

// Posted, not sent: the caller goes on at once, and the menu frame handles the command when its
// message loop gets to it.
void PostMenuCommand(USHORT command) { WinPostMsg(MenuFrame(), WM_COMMAND, MPFROMSHORT(command), 0); }

// Sent, so the caller goes on only after the control dialog has dealt with the event. The event
// travels in the first parameter, its number or flag in the second.
void SendPageEvent(control_messages::PageEvent event, LONG value)
{
    WinSendMsg(ControlDialog(), control_messages::kRebuildPages, static_cast<MPARAM>(event), MPFROMLONG(value));
}

} // namespace

ULONG ScreenHost::ShowMessageBox(HWND owner, const char* text, const char* caption, ULONG style)
{
    // The box's answer goes back to the engine untranslated.
    return WinMessageBox(HWND_DESKTOP, owner, text, caption, 0, style);
}

// A send holds the drawing thread until the menu frame has answered. That is why RunWithMenuWindow
// keeps serving sends while it waits for this thread to end; a plain wait there could leave both
// waiting for each other.
void ScreenHost::DrawingStarts() { WinSendMsg(MenuFrame(), ids::kMsgDrawingStarts, 0, 0); }

void ScreenHost::DrawingEnds() { WinSendMsg(MenuFrame(), ids::kMsgDrawingEnds, 0, 0); }

void ScreenHost::SetMenuTitle(const std::string& title) { WinSetWindowText(MenuFrame(), title.c_str()); }

void ScreenHost::OpenDataMonitor()
{
    const HWND dialog = ControlDialog();
    // Without a control dialog the same command goes to the menu frame, so the request still has a
    // receiver.
    WinPostMsg(dialog != 0 ? dialog : MenuFrame(), WM_COMMAND, MPFROMSHORT(ids::kCmdDataMonitor), 0);
}

void ScreenHost::ShowPopupMenu()
{
    // Here there is no second receiver: without a control dialog the request is dropped.
    if (const HWND dialog = ControlDialog(); dialog != 0)
        WinPostMsg(dialog, ids::kMsgPopupMenu, 0, 0);
}

void ScreenHost::RequestExit() { PostMenuCommand(ids::kCmdExit); }

void ScreenHost::OpenManual() { PostMenuCommand(ids::kCmdManual); }

void ScreenHost::StartPreview() { PostMenuCommand(ids::kCmdPreview); }

// A start-up message (the usage text) also ends its thread; the screen run then goes on with its
// menu window. Only the shut-down's last job ends the program.
void ScreenHost::RunEnded()
{
    // control_ refers to the live control block, so this tests the mode at the moment the run
    // ends, not the one the host was built with.
    if (control_.RUN_MODE == kRunBatchOrShutdown)
        WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0);
}

// The graph window is gone with its server: the program ends through its shut-down, which keeps
// the settings and removes the working files.
void ScreenHost::WindowServerGone() { WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0); }

// A zero handle is answered here, without asking the window layer.
bool ScreenHost::IsWindow(HWND window) { return window != 0 && WinIsWindow(0, window); }

void ScreenHost::SetDialogOwner(HWND dialog, HWND owner) { WinSetOwner(dialog, owner); }

ScreenMetrics ScreenHost::QueryScreenMetrics()
{
    ScreenMetrics metrics;
    metrics.width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    metrics.height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    metrics.titleBar = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    metrics.dialogFrameX = WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME);
    metrics.dialogFrameY = WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME);
    return metrics;
}

void ScreenHost::RebuildCoordinateSystemPages(bool threeDimensional)
{
    // The flag travels as a number: 1 for three-dimensional, 0 otherwise.
    SendPageEvent(control_messages::PageEvent::RebuildCoordinateSystem, threeDimensional ? 1 : 0);
}

void ScreenHost::ResetGraphPages(bool fromContour)
{
    SendPageEvent(control_messages::PageEvent::ResetGraphs, fromContour ? 1 : 0);
}

void ScreenHost::AddGraphPages(int graphNumber) { SendPageEvent(control_messages::PageEvent::AddGraph, graphNumber); }

void ScreenHost::ShowContourPages() { SendPageEvent(control_messages::PageEvent::ShowContour, 0); }

void ScreenHost::EnsureAnnotationPages(int pairCount)
{
    SendPageEvent(control_messages::PageEvent::EnsureAnnotations, pairCount);
}

void ScreenHost::RemoveHistoryEntry(const std::string& fullName)
{
    // The message carries the address of the caller's string. This holds only because a send
    // returns after the dialog has handled it; a posted message could find the string gone.
    WinSendMsg(ControlDialog(), control_messages::kRemoveHistoryEntry, MPFROMP(&fullName), 0);
}

void ScreenHost::RestoreNotebook(int notebook)
{
    WinSendMsg(ControlDialog(), control_messages::kRestoreNotebook, MPFROMLONG(notebook), 0);
}

// The text is not passed on: the message has no parameters and only tells the dialog that there is
// text to take.
void ScreenHost::TakeText(const MessageLogText&) { WinSendMsg(ControlDialog(), ids::kMsgTakeLogText, 0, 0); }

void ScreenHost::ScrollToEnd() { WinSendMsg(ControlDialog(), ids::kMsgScrollLog, 0, 0); }

void ScreenHost::ShowMenuWindow(bool activate)
{
    WinSendMsg(ControlDialog(), activate ? ids::kMsgActivateMenuWindow : ids::kMsgShowMenuWindow, 0, 0);
}

// Sent where the menu frame's commands are posted, so the command has been handled when the call
// returns.
void ScreenHost::HideMenuWindow() { WinSendMsg(ControlDialog(), WM_COMMAND, MPFROMSHORT(ids::kCmdHideMenuWindow), 0); }

void ScreenHost::ApplyOpenPage(PlotControl& control, int notebook, int page)
{
    // Goes through the page protocol, not as a message to the control dialog.
    page_protocol::ApplyOpenPage(control, notebook, page);
}

void ScreenHost::RefreshExportDialog(HWND dialog) { page_protocol::RefreshExportDialog(dialog); }

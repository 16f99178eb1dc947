// What the four contour page procedures share: the page protocol's messages handed to the page's
// own handlers, once the page has its control block, and no WM_COMMAND ever passed on to the
// default procedure, which would dismiss the page. A page's state keeps `PlotControl* control`.
#pragma once

#include "platform/pm/dialog.h"
#include "quendal/ui/notebooks/page_controls.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

struct PlotControl;

template <typename State>
struct ContourPageHandlers {
    void (*init)(HWND page, State& s) = nullptr;                 // WM_INITDLG, after the control block is kept
    void (*refresh)(HWND page, State& s, bool reread) = nullptr; // WM_USER reread, WM_USER+1 not
    void (*command)(HWND page, State& s, MPARAM mp1, MPARAM mp2) = nullptr;
    void (*control)(HWND page, State& s, MPARAM mp1) = nullptr; // WM_CONTROL
    ULONG popup = 0;                                            // the page's popup menu, 0 for none
};

template <typename State>
MRESULT RunContourPage(const ContourPageHandlers<State>& handlers, State& s, HWND page, ULONG msg, MPARAM mp1,
                       MPARAM mp2)
{
    if (handlers.popup != 0 && page_controls::AsksForPopup(msg, mp1, mp2)) {
        page_controls::ShowPopupMenu(page, handlers.popup);
        return 0;
    }
    if (msg == WM_INITDLG) {
        s.control = PVOIDFROMMP<PlotControl>(mp2);
        if (s.control != nullptr && handlers.init != nullptr)
            handlers.init(page, s);
        return WinDefDlgProc(page, msg, mp1, mp2);
    }
    const bool ours = msg == ids::kMsgRefreshPage || msg == ids::kMsgShowPageAgain || msg == WM_COMMAND ||
                      (msg == WM_CONTROL && handlers.control != nullptr);
    if (!ours)
        return WinDefDlgProc(page, msg, mp1, mp2);
    if (s.control == nullptr)
        return 0;
    if (msg == WM_COMMAND && SHORT1FROMMP(mp1) == DID_CANCEL) // Esc: the notebook closes
        page_protocol::CloseNotebook(*s.control, page_protocol::kGraphs);
    else if (msg == WM_COMMAND)
        handlers.command(page, s, mp1, mp2);
    else if (msg == WM_CONTROL)
        handlers.control(page, s, mp1);
    else
        handlers.refresh(page, s, msg == ids::kMsgRefreshPage);
    return 0;
}

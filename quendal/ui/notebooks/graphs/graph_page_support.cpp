// What the graph pages share.
#include "quendal/ui/notebooks/graphs/graph_page_support.h"

#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/notebooks/page_controls.h"
#include "quendal/ui/notebooks/page_conversions.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace graph_pages {

namespace {

// The legend page is the fourth page of the coordinate-system notebook.
constexpr int kLegendPageIndex = 3;

void ShowPicture(HWND page, ULONG id, ULONG pointer)
{
    WinSendDlgItemMsg(page, id, SM_SETHANDLE, WinLoadPointer(HWND_DESKTOP, 0, pointer), 0);
}

} // namespace

int SlotOfNumber(const PlotControl& control, int number)
{
    for (int slot = 0; slot < MAX_NR_OF_GRAPHS; ++slot)
        if (InUse(control.GRAPHS[slot]) && control.GRAPHS[slot].NUMBER == number)
            return slot;
    return kNoSlot;
}

int CurrentSlot(const PlotControl& control) { return SlotOfNumber(control, control.CURRENT_GRAPH); }

bool HasPolarAxes(const PlotControl& control) { return control.Kind() != kPlotGraphs; }

void RefreshLegendPage(const PlotControl& control, MPARAM mp1, Delivery delivery)
{
    const NoteBook* coordinates = control.NOTEBOOKS[page_protocol::kCoordinates];
    if (coordinates == nullptr || coordinates->PageCount() <= kLegendPageIndex)
        return;
    const HWND legend = coordinates->PageWindow(kLegendPageIndex);
    if (legend == 0)
        return;
    if (delivery == Delivery::Post)
        WinPostMsg(legend, ids::kMsgRefreshPage, mp1, 0);
    else
        WinSendMsg(legend, ids::kMsgRefreshPage, mp1, 0);
}

HWND CurrentGraphPage(const PlotControl& control)
{
    const NoteBook* graphs = control.NOTEBOOKS[page_protocol::kGraphs];
    const int page = control.NOTEBOOK_PAGE[page_protocol::kGraphs];
    if (graphs == nullptr || page < 0 || page >= graphs->PageCount())
        return 0;
    return graphs->PageWindow(page);
}

bool IsPopupCommand(USHORT command)
{
    return (command >= ids::kCmdGraphReplaceFirst && command <= ids::kCmdGraphReload) ||
           (command >= ids::kCmdGraphSwapFirst && command <= ids::kCmdGraphSwapLast);
}

std::optional<MRESULT> HandlePopup(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2, PlotControl* control, int slot,
                                   void (*before_opening)())
{
    if (control == nullptr)
        return std::nullopt;
    if (page_controls::AsksForPopup(msg, mp1, mp2)) {
        if (before_opening != nullptr)
            before_opening();
        ShowGraphTabPopup(page, control->CURRENT_GRAPH, control->GRAPH_COUNT);
        return WinDefDlgProc(page, msg, mp1, mp2);
    }
    if (msg == WM_COMMAND && IsPopupCommand(SHORT1FROMMP(mp1))) {
        GraphTabPopupCommand(page, SHORT1FROMMP(mp1), *control, slot);
        return MRESULT{0};
    }
    return std::nullopt;
}

MRESULT RunGraphPage(GraphPageBase& base, const GraphPageHandlers& handlers, HWND page, ULONG msg, MPARAM mp1,
                     MPARAM mp2)
{
    if (msg == WM_INITDLG) {
        base.control = PVOIDFROMMP<PlotControl>(mp2);
        if (handlers.init != nullptr)
            handlers.init(page);
        return 0;
    }
    if (base.control == nullptr)
        return msg == WM_COMMAND ? MRESULT{0} : WinDefDlgProc(page, msg, mp1, mp2);
    if (const auto done = HandlePopup(page, msg, mp1, mp2, base.control, base.slot, handlers.before_popup))
        return *done;
    switch (msg) {
    case ids::kMsgRefreshPage:
    case ids::kMsgShowPageAgain:
        if (handlers.refresh != nullptr)
            handlers.refresh(page, msg == ids::kMsgRefreshPage);
        return 0;
    case WM_CONTROL:
        if (handlers.control != nullptr && base.slot != kNoSlot)
            handlers.control(page, mp1);
        return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_CANCEL) // Esc or the frame's close: the notebook closes
            page_protocol::CloseNotebook(*base.control, page_protocol::kGraphs);
        else if (handlers.command != nullptr)
            handlers.command(page, mp1, mp2);
        return 0;
    default: return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

void FillListOnce(HWND page, ULONG id, std::initializer_list<const char*> texts)
{
    if (WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, 0, 0) != 0)
        return;
    for (const char* text : texts)
        WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
}

void FillListOnce(HWND page, ULONG id, page_tables::CodeList entries)
{
    if (WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, 0, 0) != 0)
        return;
    for (const page_tables::CodeEntry& entry : entries)
        WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(entry.text));
}

std::optional<std::int32_t> ChosenCode(HWND page, ULONG id, page_tables::CodeList entries)
{
    constexpr LONG kListText = 32;
    return page_tables::CodeOfText(entries, ControlText(page, id, kListText));
}

void Enable(HWND page, std::initializer_list<ULONG> ids, bool enable)
{
    for (const ULONG id : ids)
        WinEnableControl(page, id, enable ? TRUE : FALSE);
}

void SetNumberText(HWND page, ULONG id, long long value) { WinSetDlgItemText(page, id, std::to_string(value).c_str()); }

void SetText(HWND page, ULONG id, const char* text) { WinSetDlgItemText(page, id, text); }

std::string ControlText(HWND page, ULONG id, LONG limit)
{
    std::vector<char> text(static_cast<std::size_t>(limit) + 1, '\0');
    WinQueryDlgItemText(page, id, limit + 1, text.data());
    return text.data();
}

std::int32_t EntryInteger(HWND page, ULONG id)
{
    constexpr LONG kNumberText = 24;
    const double value = std::trunc(page_conversions::LeadingNumber(ControlText(page, id, kNumberText)));
    if (!std::isfinite(value))
        return value > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<std::int32_t>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
}

bool IsChecked(HWND page, ULONG id) { return WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0) != 0; }

void Check(HWND page, ULONG id, bool checked) { WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(checked), 0); }

void SetForeground(HWND page, ULONG id, ULONG rgb)
{
    WinSetPresParam(WinWindowFromID(page, id), PP_FOREGROUNDCOLOR, sizeof rgb, &rgb);
}

void SetSpin(HWND page, ULONG id, LONG low, LONG high, LONG value)
{
    high = std::max(high, low);
    WinSendDlgItemMsg(page, id, SPBM_SETLIMITS, MPFROMLONG(high), MPFROMLONG(low));
    WinSendDlgItemMsg(page, id, SPBM_SETCURRENTVALUE, MPFROMLONG(std::clamp(value, low, high)), 0);
}

void SetSpinHolding(HWND page, ULONG id, LONG low, LONG high, LONG value)
{
    SetSpin(page, id, std::min(low, value), std::max(high, value), value);
}

LONG SpinValue(HWND page, ULONG id)
{
    LONG value = 0;
    WinSendDlgItemMsg(page, id, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
    return value;
}

void ShowSymbolPicture(HWND page, ULONG id, std::int16_t symbol, bool bar_chart)
{
    ShowPicture(page, id,
                bar_chart ? style_pictures::PatternPicture(symbol % 100) : style_pictures::SymbolPicture(symbol));
}

void ShowLinePicture(HWND page, ULONG id, std::int16_t line_style)
{
    ShowPicture(page, id, style_pictures::LinePicture(line_style));
}

} // namespace graph_pages

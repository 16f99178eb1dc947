// What the graph pages share.
#include "quendal/ui/notebooks/graphs/graph_page_support.h"

#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"

namespace graph_pages {

namespace {

// The legend page is the fourth page of the coordinate-system notebook.
constexpr int kLegendPageIndex = 3;

// The module handle 0 makes WinLoadPointer take the picture from the program's own resources.
void ShowPicture(HWND page, ULONG id, ULONG pointer)
{
    WinSendDlgItemMsg(page, id, SM_SETHANDLE, WinLoadPointer(HWND_DESKTOP, 0, pointer), 0);
}

} // namespace

// Slots and numbers drift apart: with numbers 0, 1, 2 in slots 0, 1, 2, deleting graph 1 frees
// slot 0 and leaves number 0 in slot 1. InUse keeps a search for MAX_NR_OF_GRAPHS from finding a
// free slot.
int SlotOfNumber(const PlotControl& control, int number)
{
    for (int slot = 0; slot < MAX_NR_OF_GRAPHS; ++slot)
        if (InUse(control.GRAPHS[slot]) && control.GRAPHS[slot].NUMBER == number)
            return slot;
    return kNoSlot;
}

int CurrentSlot(const PlotControl& control) { return SlotOfNumber(control, control.CURRENT_GRAPH); }

// Every kind other than kPlotGraphs counts as polar.
bool HasPolarAxes(const PlotControl& control) { return control.Kind() != kPlotGraphs; }

void RefreshLegendPage(const PlotControl& control, MPARAM mp1, Delivery delivery)
{
    const NoteBook* coordinates = control.NOTEBOOKS[page_protocol::kCoordinates];
    // The index counts from 0, so the notebook needs at least four pages before the legend page
    // can be asked for.
    if (coordinates == nullptr || coordinates->PageCount() <= kLegendPageIndex)
        return;
    const HWND legend = coordinates->PageWindow(kLegendPageIndex);
    if (legend == 0)
        return;
    // Post returns before the legend page has handled the message; Send returns only afterwards.
    if (delivery == Delivery::Post)
        WinPostMsg(legend, ids::kMsgRefreshPage, mp1, 0);
    else
        WinSendMsg(legend, ids::kMsgRefreshPage, mp1, 0);
}

HWND CurrentGraphPage(const PlotControl& control)
{
    const NoteBook* graphs = control.NOTEBOOKS[page_protocol::kGraphs];
    const int page = control.NOTEBOOK_PAGE[page_protocol::kGraphs];
    // The remembered page number is checked against the notebook's present page count, so a number
    // left over from a longer notebook gives 0.
    if (graphs == nullptr || page < 0 || page >= graphs->PageCount())
        return 0;
    return graphs->PageWindow(page);
}

// Tests two id ranges, ends included, so a new popup command must get an id inside one of them.
bool IsPopupCommand(USHORT command)
{
    return (command >= ids::kCmdGraphReplaceFirst && command <= ids::kCmdGraphReload) ||
           (command >= ids::kCmdGraphSwapFirst && command <= ids::kCmdGraphSwapLast);
}

void OpenPopup(HWND page, const GraphPageBase& base, void (*before_opening)())
{
    if (base.control == nullptr)
        return;
    // Runs before the menu opens and before the current graph and the count are read for it.
    if (before_opening != nullptr)
        before_opening();
    ShowGraphTabPopup(page, base.control->CURRENT_GRAPH, base.control->GRAPH_COUNT);
}

void ShowSymbolPicture(HWND page, ULONG id, std::int16_t symbol, bool bar_chart)
{
    // A bar chart uses only the last two digits of the symbol as its pattern: 203 gives pattern 3.
    // Otherwise the whole number chooses the symbol.
    ShowPicture(page, id,
                bar_chart ? style_pictures::PatternPicture(symbol % 100) : style_pictures::SymbolPicture(symbol));
}

void ShowLinePicture(HWND page, ULONG id, std::int16_t line_style)
{
    ShowPicture(page, id, style_pictures::LinePicture(line_style));
}

} // namespace graph_pages

// The tab page of a graph (dialog 1200): "Graph n" in the graph's colour, its symbol and line-style
// pictures, and the switch that shows or hides it.
#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"

namespace {

using namespace graph_pages;
using namespace page_controls;

GraphPageBase& State()
{
    static GraphPageBase state;
    return state;
}

using kit = page_kit::Rows<GraphDescriptor>;

constexpr page_kit::Row<GraphDescriptor> kRows[] = {
    kit::GroupBox("", {20, 36, 144, 110}),
    kit::OwnText(ids::kTabTitle, "Graph 1", {66, 122, 52, 12}),
    kit::OwnPicture(ids::kGraphSymbolPicture, {56, 86, 16, 16}),
    kit::Picture<&GraphDescriptor::LINE_STYLE>(ids::kGraphLinePicture, {96, 88, 24, 12}, page_kit::Scale::LineStyle),
    // Whether the graph is drawn: its object's, not its record's.
    kit::OwnCheckBox(ids::kTabShowGraph, "Graph darstellen", {44, 50, 110, 10}).Group(),
};
static_assert(page_kit::IdsAreUnique<GraphDescriptor>(kRows));

// The title in the graph's colour, on black when that colour is light (white, yellow, ...) and on
// white otherwise, so that every colour can be read.
void ShowTitleColour(HWND page, ULONG rgb)
{
    constexpr double kLight = 160;
    const double luminance = 0.299 * (rgb >> 16 & 0xFF) + 0.587 * (rgb >> 8 & 0xFF) + 0.114 * (rgb & 0xFF);
    const ULONG background = luminance >= kLight ? 0x000000 : 0xFFFFFF;
    SetForeground(page, ids::kTabTitle, rgb);
    WinSetPresParam(WinWindowFromID(page, ids::kTabTitle), PP_BACKGROUNDCOLOR, sizeof background, &background);
}

void Refresh(HWND page)
{
    GraphPageBase& s = State();
    const PlotControl& pc = *s.control;
    SetText(page, ids::kTabTitle, FormattedText(graph_texts::kGraphTitle, pc.CURRENT_GRAPH + 1).c_str());
    s.slot = CurrentSlot(pc);
    if (s.slot == kNoSlot)
        return;
    const Graph& graph = pc.GRAPHS[s.slot];
    const GraphDescriptor& r = graph.record;
    Check(page, ids::kTabShowGraph, graph.HAS_DATA != 0);
    ShowTitleColour(page, page_tables::ProgramColourRgb(r.COLOUR));
    ShowSymbolPicture(page, ids::kGraphSymbolPicture, r.SYMBOL, r.BAR_CHART == 1);
    page_kit::ShowRows<GraphDescriptor>(page, kRows, r);
}

// The switch sets whether the graph is drawn; the others are drawn again with it.
void ShowOrHide(HWND page)
{
    GraphPageBase& s = State();
    if (s.slot == kNoSlot)
        return;
    PlotControl& pc = *s.control;
    pc.GRAPHS[s.slot].HAS_DATA = IsChecked(page, ids::kTabShowGraph) ? 1 : 0;
    pc.DATA_CHANGED = 1;
    QUENDAL_REQUEST_DRAWING_RETRY(&pc, kCommandReloadData, page);
    RefreshLegendPage(pc, 0, Delivery::Send);
}

// The page has no buttons: an Apply reaches it from the swap command of its popup, and then asks
// for the redraw.
void Apply(HWND page, MPARAM mp2)
{
    GraphPageBase& s = State();
    if (page_protocol::StoresOnly(mp2) || s.slot == kNoSlot)
        return;
    PlotControl& pc = *s.control;
    if (pc.GRAPHS[s.slot].NeedsLoading())
        pc.DATA_CHANGED = 1;
    QUENDAL_REQUEST_DRAWING_RETRY(&pc, kCommandReloadData, page);
}

void Switch(HWND page, USHORT id, USHORT code)
{
    if (id == ids::kTabShowGraph && code == BN_CLICKED)
        ShowOrHide(page);
}

constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = [](HWND page, MPARAM) { Refresh(page); },
    .apply =
        [](HWND page, MPARAM mp1, MPARAM mp2) {
            if (SHORT1FROMMP(mp1) == ids::kCmdApplyGraphs)
                Apply(page, mp2);
        },
    .control = WhileShowingGraph<State, Switch>,
    .command = nullptr,
    .start = nullptr,
    .show_at_start = false,
    .show_again = Refresh,
    .popup = GraphPopup<State>(),
};

} // namespace

std::span<const page_kit::Row<GraphDescriptor>> GraphTabPageRows() { return kRows; }

pm::DialogTemplate GraphTabPageTemplate()
{
    return page_kit::TemplateOf<GraphDescriptor>(kRows, kPageWidth, kPageHeight);
}

MRESULT GraphTabPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}

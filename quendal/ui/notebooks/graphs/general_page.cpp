// The general page of the graph notebook (dialog 1100): how many graphs there are and how many are
// shown, adding a graph at a position and deleting one. The page groups of the notebook never move:
// a graph's number is its group's position, so adding and deleting renumber the graphs and only
// the last group comes or goes.
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/graphs/graph_layouts.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>

namespace {

using namespace graph_pages;
using namespace page_controls;

// The defaults a new graph varies by its number, kept for the program run; the page's boxes
// show and change them.
struct VaryFlags {
    bool colour = true;
    bool symbol = false;
    bool line_style = false;
};

struct GeneralPageState {
    PlotControl* control = nullptr;
    VaryFlags vary;
};

GeneralPageState& State()
{
    static GeneralPageState state;
    return state;
}

using kit = page_kit::Rows<VaryFlags>;

constexpr page_kit::Row<VaryFlags> kRows[] = {
    kit::GroupBox("Automatik", {4, 118, 176, 50}),
    kit::CheckBox<&VaryFlags::colour>(ids::kGeneralVaryColour, "Vorgabe der Farben", {12, 144, 160, 10}).Group(),
    kit::CheckBox<&VaryFlags::line_style>(ids::kGeneralVaryLineStyle, "Vorgabe des Linienstils", {12, 133, 160, 10}),
    kit::CheckBox<&VaryFlags::symbol>(ids::kGeneralVarySymbol, "Vorgabe des Symbolstils", {12, 122, 160, 10}),
    kit::GroupBox("Manipulation", {4, 62, 176, 52}),
    kit::Label("Graph Nr. ", {12, 91, 44, 10}),
    kit::OwnSpin(ids::kGeneralAddPosition, {58, 90, 36, 12}).Style(SPBS_JUSTRIGHT | WS_GROUP),
    kit::Button(ids::kCmdGeneralAdd, "~Hinzufügen", {104, 89, 68, 14}),
    kit::Label("Graph Nr. ", {12, 71, 44, 10}),
    kit::OwnSpin(ids::kGeneralDeleteNumber, {58, 70, 36, 12}).Style(SPBS_JUSTRIGHT | WS_GROUP),
    kit::Button(ids::kCmdGeneralDelete, "~Löschen", {104, 69, 68, 14}).EnabledWhen([](HWND, const VaryFlags&) {
        return State().control->GRAPH_COUNT > 1;
    }),
    kit::GroupBox("Statistik", {4, 14, 176, 44}),
    kit::Label("Anzahl Graphen:", {12, 35, 130, 10}),
    kit::OwnText(ids::kGeneralGraphCount, "1", {148, 35, 24, 10}),
    kit::Label("Anzahl dargestellter Graphen:", {12, 21, 130, 10}),
    kit::OwnText(ids::kGeneralShownCount, "1", {148, 21, 24, 10}),
};
static_assert(page_kit::IdsAreUnique<VaryFlags>(kRows));

int ShownGraphs(const PlotControl& pc)
{
    return static_cast<int>(std::count_if(std::begin(pc.GRAPHS), std::end(pc.GRAPHS),
                                          [](const Graph& g) { return InUse(g) && g.HAS_DATA == 1; }));
}

void ShowCounts(HWND page, const PlotControl& pc)
{
    const int count = pc.GRAPH_COUNT;
    SetNumberText(page, ids::kGeneralGraphCount, count);
    SetNumberText(page, ids::kGeneralShownCount, ShownGraphs(pc));
    SetSpin(page, ids::kGeneralAddPosition, 1, count + 1, count + 1);
    SetSpin(page, ids::kGeneralDeleteNumber, 1, count, count);
    page_kit::EnableRows<VaryFlags>(page, kRows, State().vary);
}

// A new graph at position p (from 1) takes number p - 1 and the lowest free slot; the graphs from
// there on move up by one. No drawing: the new graph has no data yet.
void AddGraph(HWND page, GeneralPageState& s)
{
    PlotControl& pc = *s.control;
    if (pc.GRAPH_COUNT >= MAX_NR_OF_GRAPHS) {
        QUENDAL_SHOW_INFO(graph_texts::kMaxGraphs.c_str(), 0, page);
        return;
    }
    const int count = std::max(pc.GRAPH_COUNT.load(), 0);
    const int index = std::clamp<int>(SpinValue(page, ids::kGeneralAddPosition), 1, count + 1) - 1;
    Graph* const free_slot =
        std::find_if(std::begin(pc.GRAPHS), std::end(pc.GRAPHS), [](const Graph& g) { return !InUse(g); });
    if (free_slot == std::end(pc.GRAPHS))
        return;
    pc.PARAMETERS_CHANGED = 1;
    for (Graph& g : pc.GRAPHS)
        if (InUse(g) && g.NUMBER >= index)
            g.NUMBER = static_cast<std::int16_t>(g.NUMBER + 1);
    pc.GRAPH_COUNT = count + 1;
    free_slot->SetDefaults(s.vary.colour, s.vary.symbol, s.vary.line_style, index);
    if (NoteBook* book = pc.NOTEBOOKS[page_protocol::kGraphs]) {
        const control::PageList group = control::GraphLayout(pc, pc.GRAPH_COUNT);
        book->AddPages(group.data(), group.size());
    }
    ShowCounts(page, pc);
    RefreshLegendPage(pc, ids::kReloadLegendEntries, Delivery::Post);
}

// Graph n (from 1) leaves its slot; the graphs behind it move down by one and the last page group
// goes. The other graphs are drawn again.
void DeleteGraph(HWND page, GeneralPageState& s)
{
    PlotControl& pc = *s.control;
    const int count = pc.GRAPH_COUNT;
    const int number = SpinValue(page, ids::kGeneralDeleteNumber);
    if (count <= 1 || number < 1 || number > count)
        return;
    const std::string question = FormattedText(graph_texts::kAskDelete.c_str(), static_cast<unsigned>(number));
    if (QUENDAL_ASK_YES_NO(dialog_texts::kTitleQuestion.c_str(), question.c_str(), page) == 0)
        return;
    pc.PARAMETERS_CHANGED = 1;
    const int index = number - 1;
    for (Graph& g : pc.GRAPHS) {
        if (!InUse(g))
            continue;
        if (g.NUMBER == index)
            g.NUMBER = MAX_NR_OF_GRAPHS;
        else if (g.NUMBER > index)
            g.NUMBER = static_cast<std::int16_t>(g.NUMBER - 1);
    }
    if (NoteBook* book = pc.NOTEBOOKS[page_protocol::kGraphs])
        book->DeletePages(control::kPagesPerGraph);
    pc.GRAPH_COUNT = count - 1;
    ShowCounts(page, pc);
    pc.DATA_CHANGED = 1;
    QUENDAL_REQUEST_DRAWING_RETRY(&pc, kCommandReloadData, page);
    RefreshLegendPage(pc, ids::kReloadLegendEntries, Delivery::Post);
}

void ShowAtStart(HWND page)
{
    GeneralPageState& s = State();
    ShowCounts(page, *s.control);
    page_kit::ShowRows<VaryFlags>(page, kRows, s.vary);
}

// The refresh: the graphs shown may have changed, not their number.
void ShowShownCount(HWND page, MPARAM) { SetNumberText(page, ids::kGeneralShownCount, ShownGraphs(*State().control)); }

void Switch(HWND page, USHORT id, USHORT code)
{
    if (code == BN_CLICKED)
        page_kit::ReadRows<VaryFlags>(page, kRows, State().vary);
}

void Command(HWND page, USHORT id)
{
    if (id == ids::kCmdGeneralAdd)
        AddGraph(page, State());
    else if (id == ids::kCmdGeneralDelete)
        DeleteGraph(page, State());
}

// The page stores nothing: adding and deleting act at once.
constexpr page_kit::PageHandlers kHandlers{
    .notebook = page_protocol::kGraphs,
    .keep = page_kit::KeepControlBlock<State>,
    .show = ShowShownCount,
    .apply = nullptr,
    .control = Switch,
    .command = Command,
    .start = ShowAtStart,
    .show_at_start = false,
};

} // namespace

pm::DialogTemplate GraphsGeneralPageTemplate()
{
    return page_kit::TemplateOf<VaryFlags>(kRows, kPageWidth, kPageHeight);
}

MRESULT GraphsGeneralPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return page_kit::PageProcedure<kHandlers>(page, msg, mp1, mp2);
}

// The legend page's rows of legend texts.
#include "quendal/ui/notebooks/coordinate/legend_rows.h"

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/page_kit.h"

#include <algorithm>
#include <string>

namespace legend_rows {

namespace {

using namespace page_controls;

// Moves legend texts between the page's block of rows and the graphs of a PlotControl. Row r of a
// block starting at `first` stands for the graph whose NUMBER is first + r, so showing and storing
// need the same `first`, or texts end up in other graphs. Graphs are found by NUMBER, not by their
// place in the array. The results of the text setters go to page_kit::NoteChange.
constexpr LONG kTextLimit = 99;

ULONG EntryOf(int row) { return ids::kLegendFirstEntry + ids::kLegendRowStep * static_cast<ULONG>(row); }
ULONG NumberOf(int row) { return ids::kLegendFirstNumber + ids::kLegendRowStep * static_cast<ULONG>(row); }

// The clamp keeps the row tests within 0 .. MAX_NR_OF_GRAPHS whatever the atomic holds.
int GraphCount(const PlotControl& control) { return std::clamp(control.GRAPH_COUNT.load(), 0, MAX_NR_OF_GRAPHS); }

// The graph with that number (0 .. 29), or none.
template <typename Control>
auto* GraphNumbered(Control& control, int number)
{
    // decltype makes this a pointer to const when the control is const, so one template serves
    // showing and storing.
    decltype(&control.GRAPHS[0]) found = nullptr;
    // A number out of range gives null without a search. If two graphs carry the same number, the
    // first in the array wins.
    if (number >= 0 && number < MAX_NR_OF_GRAPHS)
        for (auto& graph : control.GRAPHS)
            if (graph.NUMBER == number && found == nullptr)
                found = &graph;
    return found;
}

bool InUse(const Graph& graph) { return graph.NUMBER >= 0 && graph.NUMBER < MAX_NR_OF_GRAPHS; }

} // namespace

int BlockStart(const PlotControl& control, int first)
{
    const int count = GraphCount(control);
    // Without this, an empty plot would give std::clamp an upper bound of -1, below its lower one.
    if (count == 0)
        return 0;
    // Integer division rounds down to a block: with 10 graphs and 4 rows, 6 gives 4, and 12 is
    // first lowered to 9 and gives 8.
    return std::clamp(first, 0, count - 1) / ids::kLegendRows * ids::kLegendRows;
}

void ShowLegendEntries(HWND page, int first, const PlotControl& control)
{
    const int count = GraphCount(control);
    for (int row = 0; row < ids::kLegendRows; ++row) {
        const int number = first + row;
        SetText(page, NumberOf(row), std::to_string(number + 1).c_str());
        WinSendDlgItemMsg(page, EntryOf(row), EM_SETTEXTLIMIT, MPFROMSHORT(kTextLimit), 0);
        // A number below the count may still have no graph; its entry is then empty but enabled.
        const Graph* graph = number < count ? GraphNumbered(control, number) : nullptr;
        SetText(page, EntryOf(row), graph != nullptr ? graph->record.LEGEND_TEXT : "");
        Enable(page, {EntryOf(row)}, number < count);
        Enable(page, {NumberOf(row)}, graph != nullptr && graph->HAS_DATA == 1);
    }
    Enable(page, {ids::kCmdLegendRowsBack}, first > 0);
    Enable(page, {ids::kCmdLegendRowsForward}, first + ids::kLegendRows < count);
}

// Changes only the enabled state and the check mark; the entries keep their texts.
void EnableLegendEntries(HWND page, const PlotControl& control, int first, bool disable)
{
    const int count = GraphCount(control);
    Check(page, ids::kLegendAutomatic, disable);
    for (int row = 0; row < ids::kLegendRows; ++row)
        Enable(page, {EntryOf(row)}, !disable && first + row < count);
    Enable(page, {ids::kCmdLegendRowsBack}, !disable && first > 0);
    Enable(page, {ids::kCmdLegendRowsForward}, !disable && first + ids::kLegendRows < count);
}

void ClearLegendEntries(HWND page)
{
    for (int row = 0; row < ids::kLegendRows; ++row)
        SetText(page, EntryOf(row), "");
}

void StoreLegendEntries(HWND page, int first, PlotControl& control)
{
    const int count = GraphCount(control);
    // Rows past the graph count are not read, and a number without a graph is skipped.
    for (int row = 0; row < ids::kLegendRows && first + row < count; ++row)
        if (Graph* graph = GraphNumbered(control, first + row))
            page_kit::NoteChange(control, graph->SetLegendText(TextOf(page, EntryOf(row), kTextLimit).c_str()));
}

void SetAutomaticTexts(PlotControl& control)
{
    for (Graph& graph : control.GRAPHS)
        if (InUse(graph))
            page_kit::NoteChange(control, graph.SetAutoLegendText());
}

void RestoreTypedTexts(PlotControl& control)
{
    for (Graph& graph : control.GRAPHS)
        if (InUse(graph))
            page_kit::NoteChange(control, graph.SetLegendText(graph.OLD_LEGEND_TEXT));
}

void TakeLegendTexts(PlotControl& control, const std::vector<std::string>& texts)
{
    for (std::size_t number = 0; number < texts.size(); ++number) {
        Graph* graph = GraphNumbered(control, static_cast<int>(number));
        // The first gap ends the transfer: with graphs 0, 1 and 3, texts 0 and 1 are taken and
        // text 3 is not.
        if (graph == nullptr)
            return;
        page_kit::NoteChange(control, graph->SetLegendText(texts[number].c_str()));
    }
}

} // namespace legend_rows

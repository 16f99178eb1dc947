// What the pages of a graph share: the graph a page shows (the one whose number is the current
// graph), the messages to the legend page and to the current page of the graph notebook, the
// popup menu's services and the style pictures; the control helpers are page_controls'.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/engine/model/graph.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/page_kit.h"
#include "quendal/ui/common/page_tables.h"

#include <cstdint>

struct PlotControl;

namespace graph_pages {

// A page of the graph notebook, in dialog units.
inline constexpr LONG kPageWidth = 184;
inline constexpr LONG kPageHeight = 172;

// The slot number that stands for no graph, as a free slot's NUMBER does.
inline constexpr int kNoSlot = MAX_NR_OF_GRAPHS;

inline bool InUse(const Graph& graph) { return graph.NUMBER >= 0 && graph.NUMBER < MAX_NR_OF_GRAPHS; }
// The slot of the graph with that number, or kNoSlot.
int SlotOfNumber(const PlotControl& control, int number);
// The slot of PlotControl.CURRENT_GRAPH, or kNoSlot.
int CurrentSlot(const PlotControl& control);
// Polar graphs: the y axis is called R, the x axis Phi.
bool HasPolarAxes(const PlotControl& control);

// How the legend page hears of a change: posted (the general page) or sent (the tab page and the
// popup, which wait for it).
enum class Delivery { Post, Send };
// The refresh of the legend page of notebook 0 (its fourth page), when that page is loaded.
void RefreshLegendPage(const PlotControl& control, MPARAM mp1, Delivery delivery);
// The window of notebook 1's current page, or 0.
HWND CurrentGraphPage(const PlotControl& control);

// A command of popup menu 150.
bool IsPopupCommand(USHORT command);

// ---- services for the handlers of a graph page ------------------------------------------------------

// What every page of a graph keeps, in storage shared by all windows of its dialog (one page of a
// kind is shown at a time, and each refresh loads it again): the control block from WM_INITDLG
// and the slot of the graph it showed last. Its `keep` is page_kit::KeepControlBlock.
struct GraphPageBase {
    PlotControl* control = nullptr;
    int slot = kNoSlot;
};

// Opens popup menu 150 for the current graph (after `before_opening`, when given), once the page
// has its control block.
void OpenPopup(HWND page, const GraphPageBase& base, void (*before_opening)());

// The popup of a graph page whose state `State()` gives: its commands act on the page's graph.
template <auto State, void (*BeforeOpening)() = nullptr>
constexpr page_kit::PagePopup GraphPopup()
{
    return page_kit::PagePopup{
        [](HWND page) { OpenPopup(page, State(), BeforeOpening); },
        IsPopupCommand,
        [](HWND page, USHORT command) { GraphTabPopupCommand(page, command, *State().control, State().slot); },
    };
}

// WM_CONTROL reaches a graph page's `Control` only while the page shows a graph.
template <auto State, void (*Control)(HWND page, USHORT id, USHORT code)>
void WhileShowingGraph(HWND page, USHORT id, USHORT code)
{
    if (State().slot != kNoSlot)
        Control(page, id, code);
}

// ---- style pictures ---------------------------------------------------------------------------

// The symbol picture of a graph (its fill pattern in a bar chart) and its line-style picture.
void ShowSymbolPicture(HWND page, ULONG id, std::int16_t symbol, bool bar_chart);
void ShowLinePicture(HWND page, ULONG id, std::int16_t line_style);

} // namespace graph_pages

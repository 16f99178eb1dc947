// What the pages of a graph share: the graph a page shows (the one whose number is the current
// graph), the messages to the legend page and to the current page of the graph notebook, the
// popup menu's inputs, the style pictures and a few control helpers.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/engine/model/graph.h"
#include "quendal/ui/notebooks/page_tables.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

struct PlotControl;

namespace graph_pages {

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

// The popup of a graph page: its inputs open the menu for the current graph (after `before_opening`,
// when given), its commands act on the page's graph in `slot`. The message's result when it was one
// of these, else nothing.
std::optional<MRESULT> HandlePopup(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2, PlotControl* control, int slot,
                                   void (*before_opening)() = nullptr);

// ---- the procedure of a graph page -----------------------------------------------------------------

// What every page of a graph keeps, in storage shared by all windows of its dialog (one page of a
// kind is shown at a time, and each refresh loads it again): the control block from WM_INITDLG
// and the slot of the graph it showed last.
struct GraphPageBase {
    PlotControl* control = nullptr;
    int slot = kNoSlot;
};

// What a page adds to the messages every graph page handles alike. Each may be null.
struct GraphPageHandlers {
    void (*init)(HWND page) = nullptr;                            // WM_INITDLG, after the control block is kept
    void (*refresh)(HWND page, bool reread) = nullptr;            // WM_USER (reread) and the plot kind's WM_USER+1
    void (*control)(HWND page, MPARAM mp1) = nullptr;             // WM_CONTROL while the page shows a graph
    void (*command)(HWND page, MPARAM mp1, MPARAM mp2) = nullptr; // every other WM_COMMAND
    void (*before_popup)() = nullptr;
};

// The procedure of a graph page: WM_INITDLG, the refreshes, the popup's inputs and commands; no
// WM_COMMAND reaches the default procedure, which would dismiss the page.
MRESULT RunGraphPage(GraphPageBase& base, const GraphPageHandlers& handlers, HWND page, ULONG msg, MPARAM mp1,
                     MPARAM mp2);

// ---- controls -----------------------------------------------------------------------------------

void Enable(HWND page, std::initializer_list<ULONG> ids, bool enable);
// Puts the texts into a list that is still empty (each page window fills its own lists once).
void FillListOnce(HWND page, ULONG id, std::initializer_list<const char*> texts);
void FillListOnce(HWND page, ULONG id, page_tables::CodeList entries);
// The code of the entry chosen in a list of code-list texts.
std::optional<std::int32_t> ChosenCode(HWND page, ULONG id, page_tables::CodeList entries);
void SetNumberText(HWND page, ULONG id, long long value);
void SetText(HWND page, ULONG id, const char* text);
// The entry's text, at most `limit` characters.
std::string ControlText(HWND page, ULONG id, LONG limit);
// The integer at the start of the entry's text (0 when there is none), bounded to 32 bits.
std::int32_t EntryInteger(HWND page, ULONG id);
bool IsChecked(HWND page, ULONG id);
void Check(HWND page, ULONG id, bool checked);
void SetForeground(HWND page, ULONG id, ULONG rgb);
void SetSpin(HWND page, ULONG id, LONG low, LONG high, LONG value);
// The same, with limits widened to hold the value, so that a stored value outside them is shown
// and stored again as it is.
void SetSpinHolding(HWND page, ULONG id, LONG low, LONG high, LONG value);
LONG SpinValue(HWND page, ULONG id);
// The symbol picture of a graph (its fill pattern in a bar chart) and its line-style picture.
void ShowSymbolPicture(HWND page, ULONG id, std::int16_t symbol, bool bar_chart);
void ShowLinePicture(HWND page, ULONG id, std::int16_t line_style);

} // namespace graph_pages

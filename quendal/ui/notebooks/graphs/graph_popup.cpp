// Popup menu 150 of the graph pages: replacing the page's graph by another one or by a new one,
// swapping it with another, and reloading its data. The commands on the data paths of all graphs
// are in graph_paths.cpp.
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_paths.h"
#include "quendal/ui/notebooks/graphs/graph_pages.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>

namespace {

using namespace graph_pages;
using namespace page_controls;

// The TRUE in the second half of the query makes the menu search its submenus as well. The result
// is 0 both when the item is missing and when it has no submenu, so callers test the handle before
// they add anything.
HWND SubmenuOf(HWND menu, USHORT id)
{
    MENUITEM item;
    if (WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item)) == 0)
        return 0;
    return item.hwndSubMenu;
}

// Item k gets the id first_id + k and the title k + 1: a count of 3 gives first_id to first_id +
// 2, titled "Graph 1" to "Graph 3". GraphTabPopupCommand subtracts the same first id to get the
// graph number, counted from 0, back.
void AppendGraphs(HWND submenu, USHORT first_id, int count)
{
    for (int k = 0; k < count; ++k) {
        MENUITEM item;
        item.iPosition = static_cast<SHORT>(MIT_END);
        item.afStyle = MIS_TEXT;
        item.id = static_cast<USHORT>(first_id + k);
        // The formatted text is a temporary that lives to the end of this statement. That is
        // enough because the message is sent; a posted one would find a dangling pointer.
        WinSendMsg(submenu, MM_INSERTITEM, MPFROMP(&item),
                   MPFROMP(FormattedText(graph_texts::kGraphTitle, k + 1).c_str()));
    }
}

// `format` must hold exactly one %d, as only `number` is passed for it.
void SetItemText(HWND menu, USHORT id, const char* format, int number)
{
    WinSendMsg(menu, MM_SETITEMTEXT, MPFROMSHORT(id), MPFROMP(FormattedText(format, number).c_str()));
}

bool Confirmed(HWND page, const std::string& question)
{
    return QUENDAL_ASK_YES_NO(dialog_texts::kTitleQuestion.c_str(), question.c_str(), page) != 0;
}

// The page's graph takes every value of graph `number` but its point count, and is drawn with it.
void ReplaceByGraph(HWND page, PlotControl& pc, int slot, int number)
{
    // Graph numbers count from 0 inside and from 1 on the screen: current graph 0 and `number` 2
    // ask about "Graph 1" and "Graph 3".
    if (!Confirmed(page, FormattedText(graph_texts::kAskReplace.c_str(), pc.CURRENT_GRAPH + 1, number + 1)))
        return;
    // A graph's number is not its index in GRAPHS, since a swap trades the numbers and leaves the
    // slots alone, so the source has to be looked up.
    const int source = SlotOfNumber(pc, number);
    if (source == kNoSlot)
        return;
    Graph& graph = pc.GRAPHS[slot];
    const Graph& from = pc.GRAPHS[source];
    // The values travel in three page descriptors, one each for files, data and style, instead of
    // by assigning the Graph. An assignment would also copy NUMBER, and two graphs would then
    // answer to the same number.
    GraphDescriptor files;
    from.GetFilesPage(files);
    graph.SetFilesPage(files, 0);
    GraphDescriptor data;
    from.GetDataPage(data);
    graph.SetDataPage(data, 0);
    GraphDescriptor style;
    from.GetStylePage(style);
    graph.SetStylePage(style);
    graph.SetLegendText(from.record.LEGEND_TEXT);
    pc.PARAMETERS_CHANGED = 1;
    pc.DATA_CHANGED = 1;
    graph.MarkForReload();
    // A graph that was hidden is shown after the replacement: the tab page's check box reads and
    // writes this same field.
    graph.HAS_DATA = 1;
    // Sent only after all values are stored, because the page reads them again while it handles
    // the message.
    WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
    RefreshLegendPage(pc, ids::kReloadLegendEntries, Delivery::Send);
}

// Here the question comes first too, so a refusal leaves the graph untouched. Unlike
// ReplaceByGraph, this sets only PARAMETERS_CHANGED itself and does not mark the graph for
// reloading.
void ReplaceByNewGraph(HWND page, PlotControl& pc, int slot)
{
    if (!Confirmed(page, FormattedText(graph_texts::kAskNew.c_str(), pc.CURRENT_GRAPH + 1)))
        return;
    pc.GRAPHS[slot].SetDefaults(true, false, false, pc.CURRENT_GRAPH);
    pc.PARAMETERS_CHANGED = 1;
    WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
    RefreshLegendPage(pc, ids::kReloadLegendEntries, Delivery::Send);
}

// The two graphs trade numbers: the page (and its group) now shows the other one, and the page's
// Apply asks for the redraw in the new order.
void SwapWithGraph(HWND page, PlotControl& pc, int slot, int number)
{
    const int other = SlotOfNumber(pc, number);
    if (other == kNoSlot || other == slot)
        return;
    // Only the numbers move; records and data stay in their slots. If slot 0 has number 0 and slot
    // 2 has number 2, number 0 is found in slot 2 afterwards.
    std::swap(pc.GRAPHS[slot].NUMBER, pc.GRAPHS[other].NUMBER);
    pc.PARAMETERS_CHANGED = 1;
    WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
    RefreshLegendPage(pc, ids::kReloadLegendEntries, Delivery::Send);
    // Posted, not sent, so that it is handled after this command has returned. By then the refresh
    // above has given the page its new slot, which its Apply works on.
    WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), 0);
}

void Reload(HWND page, PlotControl& pc, int slot)
{
    // The flag and the mark on this one graph are set before the request, so that the drawing run
    // finds them.
    pc.DATA_CHANGED = 1;
    pc.GRAPHS[slot].MarkForReload();
    QUENDAL_REQUEST_DRAWING_RETRY(&pc, kCommandReloadData, page);
}

} // namespace

void ShowGraphTabPopup(HWND page, int current, int count)
{
    // WinPopupMenu returns while the menu is still open, so the menu cannot be destroyed at the
    // end of this function. It stays a child of the page until the next call removes it here; a
    // fresh one also starts without the graph items added last time.
    if (const HWND previous = WinWindowFromID(page, ids::kMenuGraphPopup))
        WinDestroyWindow(previous);
    const HWND menu = WinLoadMenu(page, 0, ids::kMenuGraphPopup);
    if (menu == 0)
        return;
    // Bounds the number of ids handed out in each submenu; a negative count adds no items.
    count = std::clamp(count, 0, MAX_NR_OF_GRAPHS);
    if (const HWND replace = SubmenuOf(menu, ids::kPopGraphReplace))
        AppendGraphs(replace, ids::kCmdGraphReplaceFirst, count);
    if (const HWND swap = SubmenuOf(menu, ids::kPopGraphSwap))
        AppendGraphs(swap, ids::kCmdGraphSwapFirst, count);
    // A graph cannot be replaced by or swapped with itself. With `current` 1, "Graph 2" is greyed
    // in both submenus; TRUE lets the main menu reach items inside them.
    if (current >= 0 && current < MAX_NR_OF_GRAPHS)
        for (const int first : {ids::kCmdGraphReplaceFirst, ids::kCmdGraphSwapFirst})
            WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(static_cast<USHORT>(first + current), TRUE),
                       MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    const int number = current + 1;
    SetItemText(menu, ids::kPopGraphReplace, graph_texts::kReplaceBy.c_str(), number);
    SetItemText(menu, ids::kPopGraphSwap, graph_texts::kSwapWith.c_str(), number);
    SetItemText(menu, ids::kCmdGraphReload, graph_texts::kReload.c_str(), number);
    SetItemText(menu, ids::kCmdGraphSameDirectories, graph_texts::kSameDirectories.c_str(), number);
    SetItemText(menu, ids::kCmdGraphSameNames, graph_texts::kSameNames.c_str(), number);
    POINTL pointer;
    // The position is in desktop coordinates, which is why the desktop is the menu's parent below.
    // The page is the owner and so receives the chosen command.
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinPopupMenu(HWND_DESKTOP, page, menu, pointer.x, pointer.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

void GraphTabPopupCommand(HWND page, USHORT command, PlotControl& control, int slot)
{
    // Checked before any command, even for the relative paths, which use no slot: the handlers
    // index GRAPHS without a test of their own.
    if (slot < 0 || slot >= MAX_NR_OF_GRAPHS || !InUse(control.GRAPHS[slot]))
        return;
    // The replace range ends just before kCmdGraphNew, while the swap range below includes its
    // last id. The id kCmdGraphReplaceFirst + 2 gives number 2, the item "Graph 3".
    if (command >= ids::kCmdGraphReplaceFirst && command < ids::kCmdGraphNew) {
        ReplaceByGraph(page, control, slot, command - ids::kCmdGraphReplaceFirst);
        return;
    }
    if (command >= ids::kCmdGraphSwapFirst && command <= ids::kCmdGraphSwapLast) {
        SwapWithGraph(page, control, slot, command - ids::kCmdGraphSwapFirst);
        return;
    }
    switch (command) {
    case ids::kCmdGraphNew: ReplaceByNewGraph(page, control, slot); return;
    case ids::kCmdGraphReload: Reload(page, control, slot); return;
    case ids::kCmdGraphSameDirectories: GiveAllGraphsTheSame(page, control, slot, SharedPart::Directories); return;
    case ids::kCmdGraphSameNames: GiveAllGraphsTheSame(page, control, slot, SharedPart::FileNames); return;
    case ids::kCmdGraphRelativePaths: MakeDataPathsRelative(page, control); return;
    default: return;
    }
}

// The protocol every notebook page follows: WM_INITDLG keeps the control block, WM_USER
// refreshes the page from its object, Apply stores it (second parameter 10: the page is left,
// 11: another notebook applies, anything else: the user's button, which also makes the other
// notebooks store and asks for a redraw), and OK does what the button's Apply does and closes the
// notebook through the control dialog (WM_USER+5).
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>

struct PlotControl;

namespace page_protocol {

// The three notebooks of the program.
inline constexpr int kCoordinates = 0;
inline constexpr int kGraphs = 1; // or the 3-D contour
inline constexpr int kAnnotations = 2;

struct Commands {
    USHORT apply = 0;
    USHORT ok = 0;
};
// The Apply and OK commands of a notebook's pages (notebook 0, 1 or 2).
Commands CommandsOf(int notebook);

enum class ApplyFrom {
    PageLeft,      // the control dialog, on a page change: store only
    OtherNotebook, // QUENDAL_APPLY_OPEN_PAGES: store only
    User,          // a button, or a style dialog on the page's behalf
};
ApplyFrom SourceOf(MPARAM mp2);
inline bool StoresOnly(MPARAM mp2) { return SourceOf(mp2) != ApplyFrom::User; }

// The WM_COMMAND is the notebook's Apply or OK.
bool IsApplyOrOk(int notebook, MPARAM mp1);
bool IsOk(int notebook, MPARAM mp1);

// After a page stored its values for a user's Apply or OK (`mp1`, `mp2` of the WM_COMMAND): the
// other two notebooks store theirs, the redraw `command` is requested, and OK asks the control
// dialog to close the notebook (before the request for notebooks 0 and 1, after it for 2).
// Nothing happens for an Apply that only stores.
void FinishApply(HWND page, PlotControl& control, int notebook, MPARAM mp1, MPARAM mp2, std::int16_t command);

// The control dialog closes notebook `notebook` (WM_USER+5): a page's OK, or Esc on a page.
void CloseNotebook(PlotControl& control, int notebook);

// A page arms a mouse placement in the graph window: the three notebooks make room for it.
void MinimiseNotebooks(PlotControl& control);

// What QUENDAL_APPLY_OPEN_PAGES asks of the program's host: page `page` of notebook `notebook`
// stores its values (its Apply, second parameter 11, sent to its window), and an open export
// dialog shows them again.
void ApplyOpenPage(PlotControl& control, int notebook, int page);
void RefreshExportDialog(HWND dialog);

} // namespace page_protocol

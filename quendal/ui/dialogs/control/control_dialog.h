// ControlDialogProc: dialog 100 in the client of the menu window, with the message log (MLE 101)
// and the program's command dispatcher: file commands, notebooks, reloads and redraws, files
// dropped onto it, and the graph window's popup menu.
#pragma once

#include <string>

#include "platform/pm/pm.h"

MRESULT ControlDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Messages the program's own threads send the control dialog, beside those of ids.h.
namespace control_messages {

// A loaded parameter file changed the shape of the plot: the notebooks get their pages.
// mp1: a PageEvent, mp2: its number (three-dimensional, graph number or pair count).
inline constexpr ULONG kRebuildPages = WM_USER + 7;
// A parameter file left the history list. mp1: its full name (const std::string*).
inline constexpr ULONG kRemoveHistoryEntry = WM_USER + 8;
// A mouse placement has ended: the notebook it minimised comes back. mp1: the notebook index.
inline constexpr ULONG kRestoreNotebook = WM_USER + 9;
// The menu window switched the layout mode: notebooks that show it follow.
inline constexpr ULONG kLayoutModeChanged = WM_USER + 10;
// The program ends: every notebook closes, without waiting.
inline constexpr ULONG kCloseNotebooksForShutdown = WM_USER + 11;

enum class PageEvent : ULONG {
    RebuildCoordinateSystem = 1, // mp2: 1 for a three-dimensional plot
    ResetGraphs,                 // mp2: 1 when the plot was a contour
    AddGraph,                    // mp2: the graph number (2, 3, ...)
    ShowContour,
    EnsureAnnotations, // mp2: the number of text/vector pairs
};

} // namespace control_messages

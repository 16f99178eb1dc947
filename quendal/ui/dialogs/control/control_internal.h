// What the parts of the control dialog share: its module state and the commands each part
// carries out. Only the files of this folder include it.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/pm/file_dialog.h"
#include "platform/pm/pm.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/notebook.h"

namespace control {

// A file named by a history entry or a drop, loaded once the Load command has confirmed it;
// until then the current names stay as they are.
struct PendingLoad {
    std::string folder;
    std::string name;
};

struct State {
    PlotControl* pc = nullptr;
    HWND dialog = 0;
    std::optional<PendingLoad> pending;
    // Each notebook's frame record: x and y in pixels, the page area in dialog units.
    std::array<NoteBookFrame, kNotebookCount> frames{{{2, 2, 180, 176}, {2, 2, 180, 172}, {2, 2, 180, 156}}};
    std::string notebookOneName = "Graph(en)";
    HWND popupMenu = 0;
};

State& TheState();

// ---- file_commands.cpp: new, load, history, drop -------------------------------------------------
void NewParameterFile(State& s, USHORT command);
void Load(State& s, HWND questionOwner);
void LoadHistoryEntry(State& s, int slot);
void Drop(State& s, DRAGINFO* info);

// ---- save_commands.cpp ---------------------------------------------------------------------------
void Save(State& s, bool saveAs, HWND questionOwner, bool closeAfterwards);
// A text-format file is saved in the binary format before a notebook opens on it. True when the
// notebook may open.
bool EnsureBinaryFile(State& s, HWND questionOwner);

// ---- view_commands.cpp: reload, redraw, clone, the message field, the menu window ----------------
void Reload(State& s, USHORT command);
void Redraw(State& s);
void Clone(State& s);
void TakeLogText(State& s);
void ScrollLogToEnd(State& s);
enum class MenuWindowShow { Show, Activate, ToTop, Hide };
void ShowMenuWindow(MenuWindowShow how);

// ---- modeless_commands.cpp: export, data monitor, navigation -------------------------------------
void OpenExport(State& s);
void OpenMonitor(State& s);
void OpenNavigation(State& s);

// ---- popup_menu.cpp ------------------------------------------------------------------------------
void ShowPopupMenu(State& s);

// ---- notebook_commands.cpp -----------------------------------------------------------------------
// Every open notebook is closed (and waited for); a UI state 3 becomes 1.
void CloseNotebooksForNewFile(State& s);
void OpenCoordinateSystemNotebook(State& s, bool atLegendPage, HWND questionOwner);
void OpenGraphsNotebook(State& s, int startPage, HWND questionOwner);
void OpenAnnotationsNotebook(State& s, HWND questionOwner);
void CloseNotebookOnRequest(State& s, int notebook);
void RestoreNotebook(State& s, int notebook);
// Without the layout mode the annotations notebook closes; the coordinate-system display page
// shows the new mode.
void FollowLayoutMode(State& s);
void CloseNotebooksForShutdown(State& s);
void OnNotebookEnded(State& s, int notebook);
void OnNotebookTurned(State& s, int notebook, int oldPage, int newPage);
void UpdateNotebookTitles(State& s);

// ---- page_layouts.cpp: the notebooks' pages for the kind and shape of the plot -------------------
void GivePagesFirstLayout(State& s);
void RebuildCoordinateSystemPages(State& s, bool threeDimensional);
void ResetGraphPages(State& s, bool fromContour);
void AddGraphPages(State& s, int graphNumber);
void ShowContourPages(State& s);
void EnsureAnnotationPages(State& s, int pairCount);
void SetGraphCountPages(State& s, int previousCount, int count);

} // namespace control

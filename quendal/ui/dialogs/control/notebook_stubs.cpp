// Until the notebook module is in place: the notebooks stay closed.
#include "quendal/ui/dialogs/control/control_internal.h"

namespace control {

// Page -1 marks a notebook as closed. Only kUiNotebooksOpen falls back to idle, so that any other
// UI state survives.
void CloseNotebooksForNewFile(State& s)
{
    for (int i = 0; i < kNotebookCount; ++i)
        s.pc->NOTEBOOK_PAGE[i] = -1;
    if (s.pc->UI_STATE == kUiNotebooksOpen)
        s.pc->UI_STATE = kUiIdle;
}
// The answer is dropped here and in the two below: a text file still brings up the question and
// may be converted, but no notebook page is set either way.
void OpenCoordinateSystemNotebook(State& s, bool, HWND owner) { EnsureBinaryFile(s, owner); }
void OpenGraphsNotebook(State& s, int, HWND owner) { EnsureBinaryFile(s, owner); }
void OpenAnnotationsNotebook(State& s, HWND owner) { EnsureBinaryFile(s, owner); }
// The index is checked because it goes straight into NOTEBOOK_PAGE; UI_STATE is left alone.
void CloseNotebookOnRequest(State& s, int notebook)
{
    if (notebook >= 0 && notebook < kNotebookCount)
        s.pc->NOTEBOOK_PAGE[notebook] = -1;
}
void OnNotebookEnded(State&, int) { }
void RestoreNotebook(State&, int) { }
void FollowLayoutMode(State&) { }
void CloseNotebooksForShutdown(State&) { }
void OnNotebookTurned(State&, int, int, int) { }
void UpdateNotebookTitles(State&) { }
// Linking this together with page_layouts.cpp would define the same functions twice.
void GivePagesFirstLayout(State&) { }
void RebuildCoordinateSystemPages(State&, bool) { }
void ResetGraphPages(State&, bool) { }
void AddGraphPages(State&, int) { }
void ShowContourPages(State&) { }
void EnsureAnnotationPages(State&, int) { }
void SetGraphCountPages(State&, int, int) { }
void SetGraphsTabbedStyle(State&, bool) { }

} // namespace control

// The small dialogs and their openers: About (1300), new file (2600), scale window (400), and
// CentreWindow, which every opener uses. Each opener loads its dialog for the desktop, takes the
// dialog lock and centres the dialog; the dialog gives the lock back and goes when one of its
// buttons (or Esc) closes it.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

void OpenAbout(PlotControl& control);
void OpenNewFile(PlotControl& control);
void OpenScaleWindow(PlotControl& control);

MRESULT AboutDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT NewFileDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ScaleWindowDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Puts the window in the middle of the screen, shown and on top.
void CentreWindow(HWND window);

// What the openers share: the dialog loaded with the control block, the lock taken, centred.
// Returns the dialog, or 0 (and the lock stays free) when it could not be loaded.
HWND OpenLockedDialog(PlotControl& control, HWND owner, PFNWP procedure, ULONG dialogId);
// Gives the dialog lock back, dismisses the dialog and destroys it.
void CloseLockedDialog(PlotControl& control, HWND dialog, ULONG result);

// The owner of a dialog that may open before the first graph window: the graph window, else the
// control dialog.
HWND DialogOwner(PlotControl& control);

// The navigation dialog (2200): zooms and shifts the axes of an x/y or polar plot step by step,
// each step redrawn at once; switches the cursor mode; undoes all steps (Reset, Cancel) or keeps
// them as the plot's limits (Apply).
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

// Opens the dialog owned by `owner` (the graph window) at the bottom left of the screen; 0 when
// it could not be opened or another modeless dialog is open (that one is brought forward).
HWND OpenNavigationDialog(HWND owner, PlotControl& control);

MRESULT NavigationDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The redraw of every step: the data changed mark, bar charts marked for reload, and command 11;
// a busy drawing answers with a beep.
void ReloadDataFiles(PlotControl& control);

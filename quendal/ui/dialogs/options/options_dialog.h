// The two options dialogs on template 2300: the default folders and the program calls. Each row
// edits one entry; "Browse" chooses a folder or a program; OK stores the four entries and writes
// the settings file, Cancel (and Esc) changes nothing.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

void OpenDefaultPaths(PlotControl& control);
void OpenProgramCalls(PlotControl& control);

MRESULT DefaultPathsDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ProgramCallsDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

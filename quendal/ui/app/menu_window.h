// The menu window "QUENDAL Menu" (class QuendalClass) and the screen run around it.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

// Window procedure of the class QuendalClass; finds the control block in window word 0 of the frame.
MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Builds the window layer, the menu window and the first drawing thread for the screen and runs
// the message loop until the menu window closes. Returns the process exit status.
int RunWithMenuWindow(PlotControl& control, int argc, char** argv);

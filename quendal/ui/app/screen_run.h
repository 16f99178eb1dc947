// The screen run of quendal: the menu window with the control dialog, the first drawing thread
// and the message loop until the menu window closes.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

// Registers the resources and the class, creates the menu window (invisible, menu 99) with the
// control dialog in its client, sizes the default graph window by the screen and the menu frame
// to the dialog, and makes the control dialog show the message log. False, after a system-modal
// box, when the menu window cannot be created.
bool CreateProgramWindows(PlotControl& control);
void DestroyProgramWindows();

// Builds the window layer and the windows, starts the first drawing thread and runs the message
// loop until the menu window closes. Returns the process exit status.
int RunWithMenuWindow(PlotControl& control, int argc, char** argv);

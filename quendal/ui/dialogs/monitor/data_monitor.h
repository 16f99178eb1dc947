// The data monitor (dialog 600): redraws the plot with freshly loaded data at a fixed interval or
// whenever an outside program announces new data through a trigger semaphore, can export every
// update as a PPM frame, and turns the frames into an animation when it is stopped.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

// Opens the monitor owned by `owner` (the graph window): centred, or where the template puts it
// when the command line asked for monitoring. 0 when it could not be opened or another modeless
// dialog is open (that one is brought forward).
HWND OpenDataMonitor(HWND owner, PlotControl& control);

MRESULT DataMonitorDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

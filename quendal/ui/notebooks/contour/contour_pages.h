// The pages of notebook 1 for a 3-D contour (dialogs 1800, 1900, 2000, 2100).
#pragma once

#include "platform/pm/pm.h"

MRESULT ContourFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourStyle1PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourStyle2PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

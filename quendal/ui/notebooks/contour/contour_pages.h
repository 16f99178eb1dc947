// The pages of notebook 1 for a 3-D contour: files (dialog 1800), data (1900), symbols and lines
// (2000) and colours (2100). Each follows the page protocol.
#pragma once

#include "platform/pm/pm.h"

MRESULT ContourFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourStyle1PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ContourStyle2PageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

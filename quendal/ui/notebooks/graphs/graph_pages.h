// The pages of notebook 1 for graphs: the general page, and per graph its tab page with the files,
// data and display pages (dialogs 1100, 1200, 1400, 1500, 1600).
#pragma once

#include "platform/pm/pm.h"

MRESULT GraphsGeneralPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphTabPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphFilesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphDataPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT GraphStylePageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// The pages of notebook 0, the coordinate system (dialogs 800, 3100, 700, 900, 500, 1700).
#pragma once

#include "platform/pm/dialog.h"
#include "platform/pm/pm.h"

MRESULT XYAxesPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ZAxisPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT CoordinateDisplayPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT AxisTextPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT LegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ZLegendPageProc(HWND page, ULONG msg, MPARAM mp1, MPARAM mp2);

// The templates of the pages that come from their rows.
pm::DialogTemplate CoordinateDisplayPageTemplate();
pm::DialogTemplate AxisTextPageTemplate();
pm::DialogTemplate ZLegendPageTemplate();
pm::DialogTemplate LegendPageTemplate();
pm::DialogTemplate XYAxesPageTemplate();
pm::DialogTemplate ZAxisPageTemplate();

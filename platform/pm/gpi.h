// Text measuring for laying out notebook tabs. How to use:
//
//     HPS ps = WinGetPS(hwnd);  FONTMETRICS fm;  GpiQueryFontMetrics(ps, sizeof fm, &fm);
//     POINTL box[TXTBOX_COUNT];  GpiQueryTextBox(ps, len, text, TXTBOX_COUNT, box);  WinReleasePS(ps);
//
// The metrics are those of the presenter's dialog font (a fixed estimate without a presenter).
#pragma once

#include "platform/pm/pm.h"

using HPS = ULONG;

struct FONTMETRICS {
    LONG lMaxBaselineExt = 0;
    LONG lMaxAscender = 0;
    LONG lMaxDescender = 0;
    LONG lAveCharWidth = 0;
    LONG lMaxCharInc = 0;
};

constexpr LONG TXTBOX_TOPLEFT = 0;
constexpr LONG TXTBOX_BOTTOMLEFT = 1;
constexpr LONG TXTBOX_TOPRIGHT = 2;
constexpr LONG TXTBOX_BOTTOMRIGHT = 3;
constexpr LONG TXTBOX_CONCAT = 4;
constexpr LONG TXTBOX_COUNT = 5;

HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS ps);
BOOL GpiQueryFontMetrics(HPS ps, LONG size, FONTMETRICS* metrics);
BOOL GpiQueryTextBox(HPS ps, LONG length, const char* text, LONG count, POINTL* points);

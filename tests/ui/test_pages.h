// Pages for the tests, written the way the program's pages are: on the page kit, following the
// page protocol, opening the style dialogs. A recording page notes every message it is sent.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/notebooks/notebook.h"

#include <mutex>
#include <vector>

struct PlotControl;

namespace test_pages {

inline constexpr ULONG kRecordingPage = 4600;
inline constexpr ULONG kRecordingLabel = 4601;
inline constexpr ULONG kDisplayPage = 4700; // notebook 0: the coordinate system's display values
inline constexpr ULONG kStylePage = 4701;   // notebook 1: graph 1's style values
inline constexpr ULONG kTextPage = 4702;    // notebook 2: text 1

// Control ids of the kit pages, as the program's pages number them.
inline constexpr ULONG kAxisRatio = 703;
inline constexpr USHORT kForegroundButton = 704;
inline constexpr USHORT kBackgroundButton = 705;
inline constexpr ULONG kForegroundSwatch = 706;
inline constexpr ULONG kBackgroundSwatch = 707;
inline constexpr ULONG kFirstGrid = 708;
inline constexpr ULONG kFirstZeroLine = 713;
inline constexpr USHORT kSymbolButton = 1602;
inline constexpr ULONG kSymbolPicture = 1607;
inline constexpr USHORT kGraphColourButton = 1609;
inline constexpr ULONG kGraphColourSwatch = 1610;
inline constexpr ULONG kLinePicture = 1612;
inline constexpr ULONG kLineWidth = 1613;
inline constexpr USHORT kLineButton = 1616;
inline constexpr ULONG kText = 2901;
inline constexpr USHORT kTextColourButton = 2906;
inline constexpr ULONG kTextColourSwatch = 2907;

// Registers the templates of the test pages.
void Register(PlotControl& control);

// Page descriptors with the control block as creation parameter.
NoteBookPage Recording(const char* tab, USHORT style, PlotControl& control, LONG skip = 0, const char* status = "");
NoteBookPage Display(PlotControl& control);
NoteBookPage Style(PlotControl& control, USHORT style = BKA_MAJOR);
NoteBookPage Text(PlotControl& control);

// What recording pages were sent.
struct PageEvent {
    HWND page = 0;
    ULONG msg = 0;
    USHORT id = 0;  // WM_COMMAND: the command; WM_USER: the first parameter
    MPARAM mp2 = 0; // WM_INITDLG: the creation parameter; WM_COMMAND: who asks
};
std::vector<PageEvent> Events();
std::vector<PageEvent> EventsOf(HWND page, ULONG msg);
void ClearEvents();

} // namespace test_pages

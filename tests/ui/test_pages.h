// Pages for the tests, written the way the program's pages are: on the page kit and its frame, with
// the program's control ids, opening the style dialogs. A recording page notes every message it is sent.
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

// What a user does, carried out on the model: the presenter calls these for real input, and
// tests call them to drive dialogs without a screen. All of them only change control state and
// post messages to the owning thread; none waits. How to use in a test:
//
//     pm::Click(WinWindowFromID(dlg, 2601));       // WM_CONTROL (2601, BN_CLICKED) at the dialog
//     pm::TypeText(WinWindowFromID(dlg, 2002), "12");
//     pm::TurnPage(notebook, page_id);             // BKN_PAGESELECTED at the notebook's owner
//     pm::AnswerBox(pm::OpenBoxSerials().front(), MBID_YES);
//
// Boxes and dialogs in a test: state the answers a user would give with pm::ScriptedAnswers
// (scripted_answers.h) before driving the dialogs; every WinMessageBox, WinFileDlg and
// WinColourDlg of any thread then gets them instead of a screen, an unexpected one fails the test
// with its title and text, and script.Asked() tells what was asked:
//
//     pm::ScriptedAnswers script([](const std::string& why) { ADD_FAILURE() << why; });
//     script.Box("QUENDAL: Warnung", CP850("noch nicht gespeichert"), MBID_NO)
//           .File("Parameterfile laden", "/tmp/a.bpr").Colour(0xFF0000);
//
// Pictures: with the Qt presenter started offscreen (pm::StartQtPresenter, QT_QPA_PLATFORM=
// offscreen), pm::SaveWindowPicture(hwnd, "/tmp/x.png") (qt/qt_presenter.h) saves a PNG of the
// top-level window that holds `hwnd` (a dialog, a frame, a notebook frame) as it shows now; run
// the thread's messages first so that the program's changes have arrived, then look at the file.
// Clicks, keys and Alt+letter as a user makes them on the widgets: QtTest (QTest::keyClick on
// pm::WidgetOfWindow(hwnd)). Whole-program runs under Xvfb: tests/pm/xvfb_guitest.cpp shows how
// (tests/common/xvfb_session.sh, xdotool for input, xwininfo/xwd to find and capture windows).
#pragma once

#include "platform/pm/pm.h"

#include <string>

namespace pm {

void Click(HWND control);                                   // push button, check box, radio button
void TypeText(HWND control, const std::string& cp850_text); // entry field, MLE, combo entry: replaces the text
void SetSpinValue(HWND spin, LONG value);                   // as the arrows or typing do
void ChooseListItem(HWND list, LONG index);                 // list box or combo box
void PressEnter(HWND control);                              // combo box entry: CBN_ENTER
void ChooseValue(HWND value_set, USHORT row, USHORT column);
void TurnPage(HWND notebook, ULONG page_id);
void ChooseMenuItem(HWND menu, USHORT id); // WM_COMMAND (CMDSRC_MENU) at the menu's owner
void OpenSubmenu(HWND menu, USHORT id);    // WM_INITMENU at the menu's owner
// A key in `hwnd`: a frame's accelerator table may turn it into WM_COMMAND (CMDSRC_ACCELERATOR);
// otherwise WM_CHAR goes to the window.
void PressKey(HWND hwnd, USHORT key_flags, USHORT character, USHORT virtual_key);
// A mouse click at (x, y) in the window's PM coordinates; button 1 or 2.
void ClickAt(HWND hwnd, int button, LONG x, LONG y);
void DoubleClickAt(HWND hwnd, int button, LONG x, LONG y); // WM_BUTTON1DBLCLK or WM_BUTTON2DBLCLK
void MoveMouse(HWND hwnd, LONG x, LONG y);                 // WM_MOUSEMOVE; moves not yet served are merged
// The user minimised (or restored) a top-level window: WM_MINMAXFRAME, then the new state.
void MinimizeByUser(HWND hwnd, bool minimize);
// The user resized a top-level window to cx x cy.
void ResizeByUser(HWND hwnd, LONG cx, LONG cy);
void CloseByUser(HWND hwnd); // WM_CLOSE posted
// The user activated (or left) a top-level window: it becomes the active window, and WM_ACTIVATE
// (mp1 TRUE or FALSE, mp2 the window) is posted to it.
void ActivateByUser(HWND hwnd, bool active);
// A file dragged over `hwnd`: DM_DRAGOVER with a DRAGINFO of one "Plain Text" item.
void DragOver(HWND hwnd, const std::string& cp850_path);
// A file dropped on `hwnd`: DM_DRAGOVER, and DM_DROP when the window answered DOR_DROP.
void DropFile(HWND hwnd, const std::string& cp850_path);

// True when the thread that owns `hwnd` has done all it was asked: it waits for messages (in its
// loop, a dialog's or a box's) and none is waiting; also when the window or its thread has gone.
// Tests wait for it after a condition holds, so that they check the whole state a handler on that
// thread leaves, not the part it had reached.
bool WaitsForInput(HWND hwnd);

} // namespace pm

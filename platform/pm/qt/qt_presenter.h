// The Qt presenter: runs in the main thread, mirrors the window model onto Qt widgets and turns
// user input into posted messages. Start it once in main after WinCreateMsgQueue:
//
//     pm::StartQtPresenter(argc, argv);   // false when no display can be used
//     ... WinGetMsg / WinDispatchMsg loop (Qt runs inside the layer's waits) ...
//     pm::StopQtPresenter();
#pragma once

#include "platform/pm/pm.h"

namespace pm {

// Creates the QApplication, installs the presenter and lets the calling thread's queue wait
// through Qt's event loop. Returns false, without starting Qt, when CheckDisplay finds no display
// to use (display_check.h); the layer then works without a presenter. The offscreen platform is
// used only when QT_QPA_PLATFORM asks for it.
bool StartQtPresenter(int& argc, char** argv);

// Detaches the presenter from the model, answers pending boxes with their defaults, deletes the
// widgets and the QApplication. Call after the other threads have ended or no longer send to main.
void StopQtPresenter();

} // namespace pm

#include <string>

class QImage;
class QWidget;

namespace pm {

// The widget that shows a model window (main thread), or null; lets tests grab what is shown.
QWidget* WidgetOfWindow(HWND hwnd);

// Brings the widgets up to date with the model, then takes a picture of the Qt window that shows
// the top-level window of `hwnd` (a dialog, a frame, a notebook frame), as the presenter shows it.
// Main thread only; a null image when nothing shows it.
QImage GrabWindowPicture(HWND hwnd);
// The same picture saved as PNG; false when there is none or it could not be written.
bool SaveWindowPicture(HWND hwnd, const std::string& png_path);
// Runs the presenter's pending work (main thread), so that widgets show the model as it is now.
void FlushPresenter();

// On the offscreen platform message boxes go to standard error with their default answer and file
// and colour dialogs count as cancelled, unless a test's ScriptedAnswers answers them; tests that
// answer boxes through the model or grab pictures of the dialogs turn this off.
void SetOffscreenBoxesAnswered(bool answered);

} // namespace pm

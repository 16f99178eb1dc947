// The Qt presenter: runs in the main thread, mirrors the window model onto Qt widgets and turns
// user input into posted messages. Start it once in main after WinCreateMsgQueue:
//
//     pm::StartQtPresenter(argc, argv);   // offscreen when there is no display
//     ... WinGetMsg / WinDispatchMsg loop (Qt runs inside the layer's waits) ...
//     pm::StopQtPresenter();
#pragma once

#include "platform/pm/pm.h"

namespace pm {

// Creates the QApplication (offscreen platform when DISPLAY is unset or QT_QPA_PLATFORM says so),
// installs the presenter and lets the calling thread's queue wait through Qt's event loop.
// Returns false when Qt cannot start; the layer then works without a presenter.
bool StartQtPresenter(int& argc, char** argv);

// Detaches the presenter from the model, answers pending boxes with their defaults, deletes the
// widgets and the QApplication. Call after the other threads have ended or no longer send to main.
void StopQtPresenter();

} // namespace pm

class QWidget;

namespace pm {

// The widget that shows a model window (main thread), or null; lets tests grab what is shown.
QWidget* WidgetOfWindow(HWND hwnd);

// On the offscreen platform message boxes go to standard error with their default answer and file
// dialogs count as cancelled; tests that answer boxes through the model turn this off.
void SetOffscreenBoxesAnswered(bool answered);

} // namespace pm

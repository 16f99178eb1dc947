// Drawing requests of the user interface, the dialog lock, and the program's two standard
// message boxes.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/os2/os2_types.h"

struct PlotControl;

inline constexpr HWND kDesktopWindow = 1;

// What shows a message box: the window layer's WinMessageBox in the program. Without one the box
// text goes to standard error and the box answers with its default (OK, or yes for a question).
using MessageBoxHandler = std::function<ULONG(HWND owner, const char* text, const char* caption, ULONG style)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// 1 when the user answers yes.
int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner);
// "QUENDAL Information" after a short beep; systemModal: owned by the desktop.
ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner);

// lock 1 takes the dialog lock, 0 releases it. One level: a second take does nothing.
void QUENDAL_LOCK_DIALOGS(PlotControl* control, int lock);

// Starts a drawing thread that reads the parameter file and draws (17 when a drawing thread still
// exists, which it then replaces, else 9).
void QUENDAL_RESTART_DRAWING_THREAD(PlotControl* control);

// 0 when the drawing thread is busy, else 1 (also when refused or for an unknown command).
int QUENDAL_REQUEST_DRAWING(PlotControl* control, std::int16_t command);
// As the notebook pages ask: while busy, asks the user whether to try again.
void QUENDAL_REQUEST_DRAWING_RETRY(PlotControl* control, std::int16_t command, HWND owner);

// Starts the drawing thread on the control block (default stack; the procedure of the drawing
// thread). Returns the platform's result.
APIRET StartDrawingThread(PlotControl* control, TID* tid);

// A drawing thread started by a request calls this once its job has ended (it waits idle, ends, or
// gave the screen back): until then every request finds the drawing busy.
void NewThreadJobEnded();

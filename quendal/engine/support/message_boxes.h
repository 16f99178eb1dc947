// The program's two standard message boxes: an information and a yes/no question.
#pragma once

#include <functional>

#include "platform/os2/os2_types.h"

inline constexpr HWND kDesktopWindow = 1;

// What shows a message box: the window layer's WinMessageBox in the program. Without one the box
// text goes to standard error and the box answers with its default (OK, or yes for a question).
using MessageBoxHandler = std::function<ULONG(HWND owner, const char* text, const char* caption, ULONG style)>;
void SetMessageBoxHandler(MessageBoxHandler handler);

// 1 when the user answers yes.
int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner);
// "QUENDAL Information" after a short beep; systemModal: owned by the desktop.
ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner);

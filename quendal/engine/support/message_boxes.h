// The program's two standard message boxes: an information and a yes/no question, shown by the
// installed EngineHost.
#pragma once

#include "platform/os2/os2_types.h"

inline constexpr HWND kDesktopWindow = 1;

// 1 when the user answers yes.
int QUENDAL_ASK_YES_NO(const char* caption, const char* text, HWND owner);
// "QUENDAL Information" after a short beep; systemModal: owned by the desktop.
ULONG QUENDAL_SHOW_INFO(const char* text, int systemModal, HWND owner);

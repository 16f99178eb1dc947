// The process-wide window references of the screen run, set once by main and read by every
// thread: the menu frame and the control dialog (the window of the message log).
#pragma once

#include "platform/os2/os2_types.h"

HWND MenuFrame();
void SetMenuFrame(HWND frame);
// 0 until the control dialog exists.
HWND ControlDialog();
void SetControlDialog(HWND dialog);

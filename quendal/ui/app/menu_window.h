// The menu window "QUENDAL Menu" (class QuendalClass, menu 99) with the control dialog in its client.
#pragma once

#include "platform/pm/pm.h"

// Window procedure of the class QuendalClass; finds the control block in window word 0 of the frame.
MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The colour dialog: the user edits a colour given as 0xRRGGBB. How to use:
//
//     const LONG chosen = WinColourDlg(page, 0x00A0FF);
//     if (chosen != CLRDLG_CANCELLED) SetColour(static_cast<ULONG>(chosen));
//
// Like a message box it is modal to its owner and blocks only the calling thread, which keeps
// serving sent messages. A test's script answers it first; without a presenter it is cancelled.
#pragma once

#include "platform/pm/pm.h"

constexpr LONG CLRDLG_CANCELLED = -1;

// The chosen colour 0xRRGGBB, or CLRDLG_CANCELLED.
LONG WinColourDlg(HWND owner, ULONG rgb);

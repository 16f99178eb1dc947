// Every number the program gives its windows: menus, dialogs, controls, commands, pointers, timers
// and its own messages (WM_USER + n). Each number is named once, here.
#pragma once

#include "platform/pm/pm.h"

namespace ids {

// Window class of the menu window.
inline constexpr char kMenuWindowClass[] = "QuendalClass";

// Menus.
inline constexpr ULONG kMenuMain = 99;

// Menu commands (WM_COMMAND).
inline constexpr USHORT kCmdDataMonitor = 111;
inline constexpr USHORT kCmdExit = 112;
inline constexpr USHORT kCmdManual = 145;
inline constexpr USHORT kCmdPreview = 191;

// Timers.
inline constexpr ULONG kTimerPreview = 32762;

// Messages of the menu frame.
inline constexpr ULONG kMsgDrawingStarts = WM_USER + 1; // busy pointer on
inline constexpr ULONG kMsgDrawingEnds = WM_USER + 2;   // busy pointer off
// Messages of the control dialog.
inline constexpr ULONG kMsgPopupMenu = WM_USER + 3; // the graph window's popup menu

} // namespace ids

// Menus, popup menus, accelerator tables and pointers held as data in the program. How to use:
//
//     pm::RegisterMenu(99, {{"~Datei", 110, 0, 0, {{"~Laden", 118}, {"Programm~ende", 112}}}});
//     pm::RegisterAccelTable(256, {{AF_VIRTUALKEY, VK_F1, 259}});
//     HWND frame = WinCreateStdWindow(..., FCF_MENU | FCF_ACCELTABLE, ..., 99, &client);  // menu 99
//     HWND popup = WinLoadMenu(owner, 0, 1000);
//     WinPopupMenu(HWND_DESKTOP, owner, popup, x, y, 0, PU_KEYBOARD);  // choice: WM_COMMAND at owner
#pragma once

#include "platform/pm/pm.h"

#include <map>
#include <string>
#include <vector>

inline constexpr const char* WC_MENU = "#menu";

constexpr ULONG MM_INSERTITEM = 0x0180;
constexpr ULONG MM_DELETEITEM = 0x0181;
constexpr ULONG MM_QUERYITEM = 0x0182;
constexpr ULONG MM_SETITEM = 0x0183;
constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
constexpr ULONG MM_SETITEMTEXT = 0x018E;
constexpr ULONG MM_QUERYITEMTEXT = 0x018B;
constexpr ULONG MM_SETITEMATTR = 0x0192;
constexpr ULONG MM_QUERYITEMATTR = 0x0193;

constexpr USHORT MIT_END = 0xFFFF;
constexpr USHORT MIS_TEXT = 0x0001;
constexpr USHORT MIS_SUBMENU = 0x0010;
constexpr USHORT MIS_SEPARATOR = 0x0004;
constexpr USHORT MIA_CHECKED = 0x2000;
constexpr USHORT MIA_DISABLED = 0x4000;

constexpr ULONG PU_HCONSTRAIN = 0x0002;
constexpr ULONG PU_VCONSTRAIN = 0x0004;
constexpr ULONG PU_MOUSEBUTTON1 = 0x0040;
constexpr ULONG PU_MOUSEBUTTON2 = 0x0080;
constexpr ULONG PU_KEYBOARD = 0x0200;
constexpr ULONG PU_POSITIONONITEM = 0x0001;

struct MENUITEM {
    SHORT iPosition = 0;
    USHORT afStyle = 0;
    USHORT afAttribute = 0;
    USHORT id = 0;
    HWND hwndSubMenu = 0;
    ULONG hItem = 0;
};

// accelerator flags
constexpr USHORT AF_CHAR = 0x0001;
constexpr USHORT AF_VIRTUALKEY = 0x0002;
constexpr USHORT AF_SHIFT = 0x0008;
constexpr USHORT AF_CONTROL = 0x0010;
constexpr USHORT AF_ALT = 0x0020;

// system pointers
constexpr LONG SPTR_ARROW = 1;
constexpr LONG SPTR_WAIT = 3;

namespace pm {

struct MenuTemplateItem {
    std::string text; // code page 850, "~" marks the mnemonic; empty with MIS_SEPARATOR
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    std::vector<MenuTemplateItem> submenu = {};
};

struct AccelEntry {
    USHORT flags = AF_VIRTUALKEY;
    USHORT key = 0; // virtual key or character
    USHORT command = 0;
};

// How a pointer shows as the mouse pointer: its own picture or a shape of the desktop.
enum class PointerShape { Picture, Arrow, Wait, Busy, Cross };

// A pointer or icon: width x height 32-bit ARGB pixels, row 0 at the top.
struct PointerImage {
    LONG width = 0;
    LONG height = 0;
    std::vector<std::uint32_t> argb;
};

void RegisterMenu(ULONG id, std::vector<MenuTemplateItem> items);
// Every menu registered so far, by id: for tests that check all of them.
std::map<ULONG, std::vector<MenuTemplateItem>> RegisteredMenus();
void RegisterAccelTable(ULONG id, std::vector<AccelEntry> entries);
void RegisterPointer(ULONG id, PointerImage image);
// Makes pointer `id` show as `shape` over windows (its image, if any, still shows in static icons).
// The program's cursor-mode pointer 144 (cross) and busy pointers 303 (wait) and 304 (busy) are
// known from the start.
void RegisterPointer(ULONG id, PointerShape shape);
// The image of a loaded pointer, or null; for the presenter.
const PointerImage* PointerImageOf(HPOINTER pointer);
// How a pointer handle shows as the mouse pointer.
PointerShape PointerShapeOf(HPOINTER pointer);

// The command an accelerator table turns a WM_CHAR into, or 0.
USHORT TranslateAccel(ULONG table_id, USHORT key_flags, USHORT character, USHORT virtual_key);

} // namespace pm

HWND WinLoadMenu(HWND owner, ULONG module, ULONG id);
BOOL WinPopupMenu(HWND parent, HWND owner, HWND menu, LONG x, LONG y, LONG item_id, ULONG flags);
// The frame's menu bar, or 0.
HWND WinMenuOfFrame(HWND frame);

HPOINTER WinLoadPointer(HWND desktop, ULONG module, ULONG id);
BOOL WinDestroyPointer(HPOINTER pointer);
HPOINTER WinQuerySysPointer(HWND desktop, LONG id, BOOL copy);
// Ignored while a pointer is locked.
BOOL WinSetPointer(HWND desktop, HPOINTER pointer);
// Shows `pointer` and keeps it for `timeout_ms` whatever else asks for a pointer.
BOOL WinLockPointerUpdate(HWND desktop, HPOINTER pointer, ULONG timeout_ms);
HPOINTER WinQueryPointer(HWND desktop);

// The window layer: a small message-based window system in the manner the program's dialogs and
// threads expect (windows, classes, window words, one message queue per thread, send and post,
// timers, message boxes). The whole state lives in a toolkit-free model; a presenter (qt/) mirrors
// it on screen and feeds user input back as posted messages.
#pragma once

#include "platform/os2/os2.h"

#include <cstdint>
#include <string>

// ---- basic types -------------------------------------------------------------------------------

using MPARAM = std::uintptr_t; // wide enough to carry a pointer
using MRESULT = std::uintptr_t;
using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);

struct POINTL {
    LONG x = 0;
    LONG y = 0;
};

// One entry of a thread's queue. mp1 and mp2 are bare integers whose meaning depends on msg, so
// nothing here keeps alive what a pointer in them refers to.
struct QMSG {
    HWND hwnd = 0;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    ULONG time = 0;
    POINTL ptl{};
};

// Mind the order: cy comes before cx and y before x. Positional initialisation such as SWP{0, 480,
// 640} sets a height of 480 and a width of 640.
struct SWP {
    ULONG fl = 0;
    LONG cy = 0;
    LONG cx = 0;
    LONG y = 0;
    LONG x = 0;
    HWND hwndInsertBehind = 0;
    HWND hwnd = 0;
};

// Drops const and type; PVOIDFROMMP must name the same type again, and the object must live until
// the message has been handled.
inline MPARAM MPFROMP(const void* p) { return reinterpret_cast<MPARAM>(p); }
// Goes through 32 unsigned bits so that a negative value does not spread into the upper half of a
// wider MPARAM: -1 becomes 0xFFFFFFFF.
constexpr MPARAM MPFROMLONG(LONG l) { return static_cast<MPARAM>(static_cast<std::uint32_t>(l)); }
constexpr MPARAM MPFROMSHORT(USHORT s) { return static_cast<MPARAM>(s); }
// Puts lo in bits 0-15 and hi in bits 16-31: MPFROM2SHORT(110, 2) is 0x2006E. hi is widened to
// unsigned before the shift, since a USHORT would otherwise be promoted to signed int.
constexpr MPARAM MPFROM2SHORT(USHORT lo, USHORT hi)
{
    return static_cast<MPARAM>(static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16));
}
// An unchecked cast: the message number is the only clue to what the parameter points to.
template <typename T>
T* PVOIDFROMMP(MPARAM mp)
{
    return reinterpret_cast<T*>(mp);
}
// SHORT1FROMMP and SHORT2FROMMP undo MPFROM2SHORT: 0x2006E gives 110 and 2. Bits above the low 32
// are ignored.
constexpr USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(mp & 0xFFFF); }
constexpr USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((mp >> 16) & 0xFFFF); }
constexpr LONG LONGFROMMP(MPARAM mp) { return static_cast<LONG>(static_cast<std::uint32_t>(mp)); }
constexpr MRESULT MRFROMLONG(LONG l) { return static_cast<MRESULT>(static_cast<std::uint32_t>(l)); }
// Keeps only 16 bits, so -1 becomes 0xFFFF and not 0xFFFFFFFF. Read it back as a SHORT; LONGFROMMR
// would yield 65535.
constexpr MRESULT MRFROMSHORT(SHORT s) { return static_cast<MRESULT>(static_cast<USHORT>(s)); }
constexpr LONG LONGFROMMR(MRESULT mr) { return static_cast<LONG>(static_cast<std::uint32_t>(mr)); }

// ---- special windows ---------------------------------------------------------------------------

constexpr HWND HWND_DESKTOP = 1;
// These small numbers cannot clash with created windows, because the model counts its handles up
// from 0x100.
constexpr HWND HWND_OBJECT = 2;
constexpr HWND HWND_TOP = 3;
constexpr HWND HWND_BOTTOM = 4;
constexpr HWND NULLHANDLE = 0;

// ---- messages ----------------------------------------------------------------------------------

constexpr ULONG WM_NULL = 0x0000;
constexpr ULONG WM_CREATE = 0x0001;
constexpr ULONG WM_DESTROY = 0x0002;
constexpr ULONG WM_ENABLE = 0x0004;
constexpr ULONG WM_SHOW = 0x0005;
constexpr ULONG WM_MOVE = 0x0006;
constexpr ULONG WM_SIZE = 0x0007;
constexpr ULONG WM_ACTIVATE = 0x000D;
constexpr ULONG WM_SETFOCUS = 0x000F;
constexpr ULONG WM_COMMAND = 0x0020;
constexpr ULONG WM_SYSCOMMAND = 0x0021;
constexpr ULONG WM_HELP = 0x0022;
constexpr ULONG WM_PAINT = 0x0023;
// At most one per timer waits in a queue (Timer::pending), so a slow handler sees fewer ticks than
// intervals; measure elapsed time by a clock, not by counting these.
constexpr ULONG WM_TIMER = 0x0024;
constexpr ULONG WM_CLOSE = 0x0029;
constexpr ULONG WM_QUIT = 0x002A;
// mp1 packs the control's id in the low half and the notification code in the high half; the code
// decides what mp2 means. For BKN_PAGESELECTED it points to a structure on the sender's stack.
constexpr ULONG WM_CONTROL = 0x0030;
constexpr ULONG WM_INITMENU = 0x0033;
constexpr ULONG WM_INITDLG = 0x003B;
constexpr ULONG WM_ERASEBACKGROUND = 0x004F;
constexpr ULONG WM_MINMAXFRAME = 0x0046;
constexpr ULONG WM_MOUSEMOVE = 0x0070;
constexpr ULONG WM_BUTTON1DOWN = 0x0071;
constexpr ULONG WM_BUTTON1UP = 0x0072;
constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
constexpr ULONG WM_BUTTON2DOWN = 0x0074;
constexpr ULONG WM_BUTTON2UP = 0x0075;
constexpr ULONG WM_BUTTON2DBLCLK = 0x0076;
constexpr ULONG WM_CHAR = 0x007A;
constexpr ULONG WM_REALIZEPALETTE = 0x0079;
constexpr ULONG WM_BUTTON1CLICK = 0x0411;
constexpr ULONG WM_BUTTON2CLICK = 0x0414;
// Private messages start here, above the WM_ numbers listed before it.
constexpr ULONG WM_USER = 0x1000;

// WM_COMMAND sources (SHORT1FROMMP(mp2))
constexpr USHORT CMDSRC_PUSHBUTTON = 1;
constexpr USHORT CMDSRC_MENU = 2;
constexpr USHORT CMDSRC_ACCELERATOR = 3;
constexpr USHORT CMDSRC_OTHER = 0;

// WM_CHAR key flags (SHORT1FROMMP(mp1)) and virtual keys (SHORT2FROMMP(mp2))
constexpr USHORT KC_CHAR = 0x0001;
// The character, virtual key, shift, control and alt bits have the same values as their AF_
// counterparts in menu.h; changing one set alone would end that match.
constexpr USHORT KC_VIRTUALKEY = 0x0002;
constexpr USHORT KC_SCANCODE = 0x0004;
constexpr USHORT KC_SHIFT = 0x0008;
constexpr USHORT KC_CTRL = 0x0010;
constexpr USHORT KC_ALT = 0x0020;
// Releasing a key also arrives as WM_CHAR, so a handler that acts on presses must test this bit or
// it will act twice.
constexpr USHORT KC_KEYUP = 0x0040;
constexpr USHORT VK_BUTTON1 = 0x01;
constexpr USHORT VK_BACKSPACE = 0x05;
constexpr USHORT VK_TAB = 0x06;
constexpr USHORT VK_NEWLINE = 0x08;
constexpr USHORT VK_SHIFT = 0x09;
constexpr USHORT VK_CTRL = 0x0A;
constexpr USHORT VK_ALT = 0x0B;
constexpr USHORT VK_ESC = 0x0F;
constexpr USHORT VK_SPACE = 0x10;
constexpr USHORT VK_PAGEUP = 0x11;
constexpr USHORT VK_PAGEDOWN = 0x12;
constexpr USHORT VK_END = 0x13;
constexpr USHORT VK_HOME = 0x14;
constexpr USHORT VK_LEFT = 0x15;
constexpr USHORT VK_UP = 0x16;
constexpr USHORT VK_RIGHT = 0x17;
constexpr USHORT VK_DOWN = 0x18;
constexpr USHORT VK_INSERT = 0x1A;
constexpr USHORT VK_DELETE = 0x1B;
constexpr USHORT VK_ENTER = 0x1E;
// The same number as the character code of a space. A key value therefore means something only
// together with the flag that says whether it is a virtual key or a character.
constexpr USHORT VK_F1 = 0x20;
constexpr USHORT VK_F2 = 0x21;
constexpr USHORT VK_F3 = 0x22;
constexpr USHORT VK_F4 = 0x23;
constexpr USHORT VK_F5 = 0x24;
constexpr USHORT VK_F6 = 0x25;
constexpr USHORT VK_F7 = 0x26;
constexpr USHORT VK_F8 = 0x27;
constexpr USHORT VK_F9 = 0x28;
constexpr USHORT VK_F10 = 0x29;
constexpr USHORT VK_F11 = 0x2A;
constexpr USHORT VK_F12 = 0x2B;

// dialog results
constexpr ULONG DID_OK = 1;
constexpr ULONG DID_CANCEL = 2;
constexpr ULONG DID_ERROR = 0xFFFF;

// ---- window styles, class styles, positioning ----------------------------------------------------

constexpr ULONG WS_VISIBLE = 0x80000000u;
// The window styles here all lie in the upper 16 bits, which leaves the lower 16 for styles
// particular to a window class.
constexpr ULONG WS_DISABLED = 0x40000000u;
constexpr ULONG WS_CLIPCHILDREN = 0x20000000u;
constexpr ULONG WS_SYNCPAINT = 0x02000000u;
constexpr ULONG WS_GROUP = 0x00010000u;
constexpr ULONG WS_TABSTOP = 0x00020000u;

// Class styles go to WinRegisterClass and are a separate set from the window styles, although
// CS_CLIPCHILDREN and WS_CLIPCHILDREN share a value.
constexpr ULONG CS_SIZEREDRAW = 0x00000004u;
constexpr ULONG CS_CLIPCHILDREN = 0x20000000u;

constexpr ULONG FCF_TITLEBAR = 0x00000001u;
constexpr ULONG FCF_SYSMENU = 0x00000002u;
// The menu is looked up by the id given to WinCreateStdWindow, so register it with
// pm::RegisterMenu before creating the frame.
constexpr ULONG FCF_MENU = 0x00000004u;
constexpr ULONG FCF_SIZEBORDER = 0x00000008u;
constexpr ULONG FCF_MINBUTTON = 0x00000010u;
constexpr ULONG FCF_MAXBUTTON = 0x00000020u;
// Two bits, 0x30: a nonzero `flags & FCF_MINMAX` proves only that one of the buttons is wanted.
// Compare with FCF_MINMAX to require both.
constexpr ULONG FCF_MINMAX = FCF_MINBUTTON | FCF_MAXBUTTON;
constexpr ULONG FCF_DLGBORDER = 0x00000200u;
constexpr ULONG FCF_ICON = 0x00004000u;
constexpr ULONG FCF_ACCELTABLE = 0x00008000u;
constexpr ULONG FCF_TASKLIST = 0x00000800u;
constexpr ULONG FCF_HIDEBUTTON = 0x01000000u;
constexpr ULONG FCF_SHELLPOSITION = 0x00000400u;

// By the OS/2 convention these flags select which arguments of WinSetWindowPos count: cx and cy
// with SWP_SIZE, x and y with SWP_MOVE, insert_behind with SWP_ZORDER.
constexpr ULONG SWP_SIZE = 0x0001;
constexpr ULONG SWP_MOVE = 0x0002;
constexpr ULONG SWP_ZORDER = 0x0004;
constexpr ULONG SWP_SHOW = 0x0008;
constexpr ULONG SWP_HIDE = 0x0010;
constexpr ULONG SWP_NOREDRAW = 0x0020;
constexpr ULONG SWP_NOADJUST = 0x0040;
constexpr ULONG SWP_ACTIVATE = 0x0080;
constexpr ULONG SWP_DEACTIVATE = 0x0100;
constexpr ULONG SWP_MINIMIZE = 0x0400;
constexpr ULONG SWP_MAXIMIZE = 0x0800;
constexpr ULONG SWP_RESTORE = 0x1000;

// system values
constexpr LONG SV_CXSCREEN = 20;
constexpr LONG SV_CYSCREEN = 21;
constexpr LONG SV_CXDLGFRAME = 9;
constexpr LONG SV_CYDLGFRAME = 10;
constexpr LONG SV_CYTITLEBAR = 30;
constexpr LONG SV_CYMENU = 31;
constexpr LONG SV_CXSIZEBORDER = 4;
constexpr LONG SV_CYSIZEBORDER = 5;

// window words
constexpr LONG QWL_USER = 0;

// message boxes
constexpr ULONG MB_OK = 0x0000;
// The button sets are numbers in the lowest four bits, not flags: MB_YESNOCANCEL (5) contains the
// bits of MB_YESNO (4). Mask with 0x000F and compare.
constexpr ULONG MB_OKCANCEL = 0x0001;
constexpr ULONG MB_YESNO = 0x0004;
constexpr ULONG MB_YESNOCANCEL = 0x0005;
// The icons are likewise numbers, in bits 4-7: MB_INFORMATION (0x30) is MB_ICONQUESTION and
// MB_ICONEXCLAMATION combined, so mask with 0x00F0 before comparing.
constexpr ULONG MB_ICONQUESTION = 0x0010;
constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
constexpr ULONG MB_INFORMATION = 0x0030;
constexpr ULONG MB_ICONHAND = 0x0040;
constexpr ULONG MB_ERROR = MB_ICONHAND;
// Makes the second button the default, which is No with MB_YESNO. It also matters where no user
// sees the box, since the default button is then the answer.
constexpr ULONG MB_DEFBUTTON2 = 0x0100;
constexpr ULONG MB_SYSTEMMODAL = 0x1000;
constexpr ULONG MB_MOVEABLE = 0x4000;
constexpr ULONG MBID_OK = 1;
constexpr ULONG MBID_CANCEL = 2;
constexpr ULONG MBID_YES = 6;
// Not zero, so an answer must be compared with a constant and not tested as true or false.
constexpr ULONG MBID_NO = 7;
constexpr ULONG MBID_ERROR = 0xFFFF;

// alarms
constexpr ULONG WA_WARNING = 0;
constexpr ULONG WA_NOTE = 1;
constexpr ULONG WA_ERROR = 2;

// ---- anchor block and queues -------------------------------------------------------------------

HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
// Belongs to the calling thread, which has no queue until then.
HMQ WinCreateMsgQueue(HAB hab, LONG queue_size);
BOOL WinDestroyMsgQueue(HMQ hmq);
HAB WinQueryAnchorBlock(HWND hwnd);

// By the OS/2 convention the result is false for WM_QUIT, which ends the usual loop of WinGetMsg
// and WinDispatchMsg.
BOOL WinGetMsg(HAB hab, QMSG* qmsg, HWND filter, ULONG first, ULONG last);
MRESULT WinDispatchMsg(HAB hab, const QMSG* qmsg);
// Returns without waiting for the message to be handled, so a pointer in mp1 or mp2 must not refer
// to the caller's locals.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
// Waits for the result, so pointers to locals are fine. While waiting for another thread the
// caller serves sends coming in, so its own window procedures can run in the middle of this call;
// hold no lock that they or the receiver may need.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Sleeps for `ms` while serving messages sent to the calling thread's windows; used by every
// polling loop that waits for another thread (a plain sleep there can deadlock a send).
void WinWaitServing(ULONG ms);

// ---- classes and windows -----------------------------------------------------------------------

BOOL WinRegisterClass(HAB hab, const char* class_name, PFNWP proc, ULONG class_style, ULONG window_data_bytes);
// Window procedures pass on what they do not handle, as the default branch of NotebookProc does.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

HWND WinCreateWindow(HWND parent, const char* class_name, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND insert_behind, ULONG id, void* control_data, void* pres_params);
// Makes two windows, a frame and its client: the frame is the result, the client comes back
// through `client`.
HWND WinCreateStdWindow(HWND parent, ULONG frame_style, ULONG* frame_flags, const char* client_class, const char* title,
                        ULONG client_style, ULONG resource_module, ULONG id, HWND* client);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);

constexpr LONG QW_PARENT = 5;
constexpr LONG QW_OWNER = 6;
HWND WinQueryWindow(HWND hwnd, LONG relation);
// The owner, not the parent, receives a control's notifications; a notebook without an owner turns
// its pages without sending any.
BOOL WinSetOwner(HWND hwnd, HWND owner);
BOOL WinSetParent(HWND hwnd, HWND parent, BOOL redraw);
HWND WinWindowFromID(HWND parent, ULONG id);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
ULONG WinQueryWindowId(HWND hwnd);
std::string WinQueryClassName(HWND hwnd);

BOOL WinSetWindowText(HWND hwnd, const char* text);
LONG WinQueryWindowText(HWND hwnd, LONG buffer_size, char* buffer);
LONG WinQueryWindowTextLength(HWND hwnd);
std::string WinQueryWindowString(HWND hwnd);

BOOL WinSetWindowPos(HWND hwnd, HWND insert_behind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
BOOL WinQueryWindowPos(HWND hwnd, SWP* swp);
BOOL WinShowWindow(HWND hwnd, BOOL show);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);
HWND WinQueryActiveWindow(HWND desktop);

// Window words are stored as plain integers, without type or ownership: the reader must know which
// type was stored, and the program must keep the object alive while the word is in use.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, void* pointer);
void* WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG value);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);

LONG WinQuerySysValue(HWND desktop, LONG index);
BOOL WinQueryPointerPos(HWND desktop, POINTL* point);
BOOL WinAlarm(HWND desktop, ULONG style);

// ---- timers ------------------------------------------------------------------------------------

ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG id, ULONG timeout_ms);
// A timer is named by window and id together, so two windows may use the same id.
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG id);

// ---- message boxes -----------------------------------------------------------------------------

// Blocks only the calling thread, which keeps serving sent messages. Without a presenter the box
// goes to standard error and is answered with its default button.
ULONG WinMessageBox(HWND parent, HWND owner, const char* text, const char* caption, ULONG id, ULONG style);

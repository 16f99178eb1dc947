// PmDrvWindowProc: paints the bitmap and turns clicks, keys, resizes and closes into events.
#include "grelan/window_server/pmwin_keys.h"
#include "grelan/window_server/pmwin_window.h"

#include "grelan/pmwin_shared_block.h"
#include "platform/pm/bitmap.h"
#include "platform/pm/menu.h"

#include <algorithm>

namespace pmwin {
namespace {

constexpr ULONG kClientId = 0x8008;

// The record of a client window, or of a frame whose client has one (the frame passes its
// commands, keys and close requests on with its own handle).
PmWinWindow* RecordOf(HWND hwnd)
{
    if (auto* record = static_cast<PmWinWindow*>(WinQueryWindowPtr(hwnd, QWL_USER)))
        return record;
    const HWND client = WinWindowFromID(hwnd, kClientId);
    return client ? static_cast<PmWinWindow*>(WinQueryWindowPtr(client, QWL_USER)) : nullptr;
}

PmWinSharedBlock EventSlot(const PmWinWindow& w) { return PmWinSharedBlock(w.sharedBlock->base()); }

void ReportKey(const PmWinWindow& w, uint16_t code) { EventSlot(w).PostKey(w.index, code); }

// Natural size, kept on the screen: moved left or down as far as needed, but not below 0.
void RestoreNaturalSize(PmWinWindow& w)
{
    SWP swp;
    if (!WinQueryWindowPos(w.frame, &swp))
        return;
    LONG x = swp.x, y = swp.y;
    if (x + w.frameWidth > w.metrics.screenWidth)
        x = std::max<LONG>(0, w.metrics.screenWidth - w.frameWidth);
    if (y + w.frameHeight > w.metrics.screenHeight)
        y = std::max<LONG>(0, w.metrics.screenHeight - w.frameHeight);
    WinSetWindowPos(w.frame, HWND_TOP, x, y, w.frameWidth, w.frameHeight, SWP_SHOW | SWP_MOVE | SWP_SIZE);
}

void Paint(const PmWinWindow& w)
{
    SWP swp;
    if (WinQueryWindowPos(w.frame, &swp) && (swp.fl & SWP_MINIMIZE))
        return;
    pm::RequestRepaint(w.client);
}

} // namespace

MRESULT PmDrvWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    PmWinWindow* w = RecordOf(hwnd);
    if (w == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    SharedWindowFlags& flags = *w->flags;
    switch (msg) {
    case WM_SIZE:
        if (!flags.minimised && !flags.justRestored)
            EventSlot(*w).PostResize(w->index);
        flags.justRestored = false;
        WinPostMsg(w->client, WM_PAINT, 0, 0);
        return 0;
    case WM_MINMAXFRAME:
        if (flags.minimised) {
            WinSetFocus(HWND_DESKTOP, w->frame);
            flags.justRestored = true;
        }
        flags.minimised = !flags.minimised;
        return 0;
    case WM_COMMAND:
        if (auto code = AcceleratorKeyCode(SHORT1FROMMP(mp1)))
            ReportKey(*w, *code);
        return 0;
    case WM_CLOSE:
        // The close button ends nothing by itself: the client hears Alt+F4 and shuts down its way.
        ReportKey(*w, kCloseKeyCode);
        return 0;
    case WM_PAINT: Paint(*w); return 0;
    case WM_REALIZEPALETTE: return 0;
    case WM_MOUSEMOVE:
        if (const HPOINTER pointer = w->pointer.load())
            WinSetPointer(HWND_DESKTOP, pointer);
        return 0;
    case WM_BUTTON1DBLCLK: RestoreNaturalSize(*w); return 0;
    case WM_CHAR:
        if (auto code = CharMessageKeyCode(mp1, mp2)) {
            ReportKey(*w, *code);
            return 1;
        }
        return 0;
    case WM_BUTTON1CLICK:
    case WM_BUTTON2CLICK:
        EventSlot(*w).PostPointer(w->index, msg == WM_BUTTON1CLICK ? PMWIN_BUTTON1_CLICK : PMWIN_BUTTON2_CLICK,
                                  static_cast<int16_t>(SHORT1FROMMP(mp1)), static_cast<int16_t>(SHORT2FROMMP(mp1)));
        return 1;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace pmwin

// The layer's own messages: work that must happen on a window's thread (destroying it, asking it
// about a drag, opening its menu, minimising it) travels there as a message and is carried out
// before the window procedure would see it.
#include "platform/pm/controls_internal.h"

namespace pm {

bool HandleLayerMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result)
{
    switch (msg) {
    case kUserDestroy: result = WinDestroyWindow(hwnd); return true;
    case kUserDragOver: ServeDragOver(hwnd, static_cast<ULONG>(mp1), mp2 != 0); return true;
    case kUserOpenMenu: ServeOpenMenu(hwnd, SHORT1FROMMP(mp1)); return true;
    case kUserMinMax:
        result = WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, mp1 ? SWP_MINIMIZE : SWP_RESTORE | SWP_SHOW);
        return true;
    default: return false;
    }
}

} // namespace pm

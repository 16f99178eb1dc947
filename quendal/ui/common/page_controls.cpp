// Helpers over a page's controls.
#include "quendal/ui/common/page_controls.h"

#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/ui/common/page_conversions.h"
#include "quendal/ui/common/page_tables.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace page_controls {

void Enable(HWND page, std::initializer_list<ULONG> ids, bool enable)
{
    for (const ULONG id : ids)
        WinEnableControl(page, id, enable ? TRUE : FALSE);
}

// Any nonzero state counts as checked, including the third state (2) of a three-state button.
bool IsChecked(HWND page, ULONG id) { return WinSendDlgItemMsg(page, id, BM_QUERYCHECK, 0, 0) != 0; }

void Check(HWND page, ULONG id, bool checked)
{
    WinSendDlgItemMsg(page, id, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0), 0);
}

void Check(HWND page, std::initializer_list<ULONG> ids, bool checked)
{
    for (const ULONG id : ids)
        Check(page, id, checked);
}

void SetText(HWND page, ULONG id, const char* text) { WinSetDlgItemText(page, id, text); }

std::string TextOf(HWND page, ULONG id, LONG limit)
{
    // One byte more than the limit holds the terminating zero: a limit of 8 gives a buffer of 9. A
    // negative limit counts as 0 and gives an empty text.
    std::vector<char> text(static_cast<std::size_t>(std::max<LONG>(limit, 0)) + 1, '\0');
    WinQueryDlgItemText(page, id, static_cast<LONG>(text.size()), text.data());
    return text.data();
}

std::string TextOf(HWND page, ULONG id) { return WinQueryWindowString(WinWindowFromID(page, id)); }

void SetNumberText(HWND page, ULONG id, long long value) { WinSetDlgItemText(page, id, std::to_string(value).c_str()); }

// The fraction is cut off towards zero, not rounded: "12.9" gives 12 and "-3.7" gives -3. Only the
// first 24 characters of the entry are read.
std::int32_t EntryInteger(HWND page, ULONG id)
{
    constexpr LONG kNumberText = 24;
    const double value = std::trunc(page_conversions::LeadingNumber(TextOf(page, id, kNumberText)));
    // An entry such as 1e999 arrives here as infinity. It takes the bound of its sign, because
    // converting a double outside the integer's range is undefined.
    if (!std::isfinite(value))
        return value > 0 ? INT32_MAX : INT32_MIN;
    return static_cast<std::int32_t>(std::clamp(value, double{INT32_MIN}, double{INT32_MAX}));
}

void FillListOnce(HWND page, ULONG id, std::initializer_list<const char*> texts)
{
    // A list that already has items is left alone, so a repeated call adds no duplicates.
    if (WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, 0, 0) != 0)
        return;
    for (const char* text : texts)
        WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text));
}

void FillListOnce(HWND page, ULONG id, page_tables::CodeList entries)
{
    if (WinSendDlgItemMsg(page, id, LM_QUERYITEMCOUNT, 0, 0) != 0)
        return;
    // Appending in table order to an empty list makes an item's index equal its position in
    // `entries`, the number PositionOfCode returns.
    for (const page_tables::CodeEntry& entry : entries)
        WinSendDlgItemMsg(page, id, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(entry.text));
}

// The choice is found by its text, not by its index. With nothing chosen the text is empty,
// matches no entry and gives no code. Entry texts must fit into 32 characters, since a longer one
// would be cut and no longer match.
std::optional<std::int32_t> ChosenCode(HWND page, ULONG id, page_tables::CodeList entries)
{
    constexpr LONG kListText = 32;
    return page_tables::CodeOfText(entries, TextOf(page, id, kListText));
}

void SetSpin(HWND page, ULONG id, LONG low, LONG high, LONG value)
{
    // std::clamp below requires low <= high. With low 1, high 0 and value 5, high becomes 1 and
    // the spin shows 1.
    high = std::max(high, low);
    // The limits go first, because the control checks a new value against the limits it has at
    // that moment. The upper limit is the first parameter.
    WinSendDlgItemMsg(page, id, SPBM_SETLIMITS, MPFROMLONG(high), MPFROMLONG(low));
    WinSendDlgItemMsg(page, id, SPBM_SETCURRENTVALUE, MPFROMLONG(std::clamp(value, low, high)), 0);
}

void SetSpinHolding(HWND page, ULONG id, LONG low, LONG high, LONG value)
{
    // With limits 1 to 100 and a stored 250, the spin gets the limits 1 to 250 and shows 250.
    SetSpin(page, id, std::min(low, value), std::max(high, value), value);
}

void SetSpinLimitsThenValue(HWND page, ULONG id, LONG low, LONG high, LONG value)
{
    WinSendDlgItemMsg(page, id, SPBM_SETLIMITS, MPFROMLONG(high), MPFROMLONG(low));
    WinSendDlgItemMsg(page, id, SPBM_SETCURRENTVALUE, MPFROMLONG(value), 0);
}

LONG SpinValue(HWND page, ULONG id)
{
    LONG value = 0;
    // A buffer length of 0 asks the control for a LONG at this address instead of a text. If it
    // stores nothing, the initial 0 is returned.
    WinSendDlgItemMsg(page, id, SPBM_QUERYVALUE, MPFROMP(&value), MPFROM2SHORT(0, SPBQ_ALWAYSUPDATE));
    return value;
}

void SetForeground(HWND page, ULONG id, ULONG rgb)
{
    WinSetPresParam(WinWindowFromID(page, id), PP_FOREGROUNDCOLOR, sizeof rgb, &rgb);
}

void ShowColour(HWND page, ULONG id, int colour) { SetForeground(page, id, page_tables::ProgramColourRgb(colour)); }

bool AsksForPopup(ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_BUTTON2CLICK)
        return true;
    if (msg != WM_CHAR)
        return false;
    const USHORT flags = SHORT1FROMMP(mp1);
    // The key code in mp2 counts only while KC_VIRTUALKEY is set. Key releases are left out, so
    // letting go of F10 does not ask a second time.
    return (flags & KC_VIRTUALKEY) != 0 && (flags & KC_SHIFT) != 0 && (flags & KC_KEYUP) == 0 &&
           SHORT2FROMMP(mp2) == VK_F10;
}

void ShowPopupMenu(HWND page, ULONG menu)
{
    HWND popup = WinWindowFromID(page, menu);
    if (popup == 0)
        popup = WinLoadMenu(page, 0, menu);
    if (popup == 0)
        return;
    POINTL pointer{};
    // The position is in desktop coordinates, so the menu is placed relative to the desktop, while
    // the page as owner receives the chosen command. Shift+F10 opens it at the mouse pointer too,
    // not at the control with the focus.
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    WinPopupMenu(HWND_DESKTOP, page, popup, pointer.x, pointer.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

} // namespace page_controls

// The controls of the notebook page templates, by kind, in dialog units (origin bottom left).
#pragma once

#include "platform/pm/dialog.h"
#include "quendal/ui/resources/ids.h"

#include <string>

namespace page_items {

// Small factory functions build the dialog items of notebook pages, so that controls of one kind
// share their window class, style and height on each page. The caller supplies the id, the
// position and, except for the swatch, the width; Page gives the empty template whose item list
// the results go into. Nothing is registered or remembered here.
inline constexpr LONG kTextHeight = 10;
inline constexpr LONG kEntryHeight = 12;
inline constexpr LONG kSpinHeight = 13;
inline constexpr LONG kButtonHeight = 14;

// A label has neither WS_TABSTOP nor WS_GROUP, so it takes no focus and starts no group.
inline pm::DialogItem Label(ULONG id, const char* text, LONG x, LONG y, LONG cx)
{
    return {id, WC_STATIC, WS_VISIBLE | SS_TEXT, text, x, y, cx, kTextHeight};
}
inline pm::DialogItem Group(ULONG id, const char* text, LONG x, LONG y, LONG cx, LONG cy)
{
    return {id, WC_STATIC, WS_VISIBLE | SS_GROUPBOX, text, x, y, cx, cy};
}
// WS_GROUP on the field ends the group before it, for instance a run of radio buttons.
inline pm::DialogItem Entry(ULONG id, LONG x, LONG y, LONG cx)
{
    return {id, WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP | WS_GROUP, "", x, y, cx, kEntryHeight};
}
inline pm::DialogItem Spin(ULONG id, LONG x, LONG y, LONG cx)
{
    return {id, WC_SPINBUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | SPBS_NUMERICONLY, "", x, y, cx, kSpinHeight};
}
inline pm::DialogItem FontList(ULONG id, LONG x, LONG y, LONG cx)
{
    return {id, WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, "", x, y, cx, kSpinHeight};
}
inline pm::DialogItem CheckBox(ULONG id, const char* text, LONG x, LONG y, LONG cx)
{
    return {id, WC_BUTTON, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, text, x, y, cx, kTextHeight};
}
// The first radio button of a group starts it.
inline pm::DialogItem Radio(ULONG id, const char* text, LONG x, LONG y, LONG cx, bool first = false)
{
    // Pass `first` for exactly one button of a choice, the one that is added first; otherwise the
    // buttons join the group before them.
    return {id, WC_BUTTON,  WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0), text, x, y,
            cx, kTextHeight};
}
inline pm::DialogItem Button(ULONG id, const char* text, LONG x, LONG y, LONG cx, bool is_default = false)
{
    // Only one button of a page should be the default, since Enter presses it.
    return {id,
            WC_BUTTON,
            WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | (is_default ? BS_DEFAULT : 0),
            text,
            x,
            y,
            cx,
            kButtonHeight};
}
inline pm::DialogItem Swatch(ULONG id, LONG x, LONG y)
{
    // The rectangle is filled with the foreground colour, and the item itself sets none.
    return {id, WC_STATIC, WS_VISIBLE | SS_FGNDRECT, "", x, y, 24, kTextHeight};
}

// A page of a notebook: no frame of its own.
inline pm::DialogTemplate Page(LONG cx, LONG cy) { return pm::DialogTemplate{"", 0, 0, 0, cx, cy, {}}; }

} // namespace page_items

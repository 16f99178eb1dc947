// What a page row puts into its page's dialog template: the control's class and style, its text,
// its rectangle in dialog units (origin bottom left of the page) and the name assistive tools read
// where the text does not say it.
#pragma once

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"

#include <array>
#include <cstddef>

namespace page_kit {

// A template text written readably (UTF-8) in the source and held as code page 850 bytes.
class Caption {
public:
    static constexpr std::size_t kCapacity = 64;

    constexpr Caption() = default;
    template <std::size_t N>
    consteval Caption(const char (&utf8)[N]) : Caption(cp850::Literal<N>(utf8))
    {
    }
    template <std::size_t N>
    constexpr Caption(const cp850::Literal<N>& text)
    {
        static_assert(N <= kCapacity, "a template text holds at most 63 bytes");
        for (std::size_t i = 0; i < text.length; ++i)
            bytes_[i] = text.bytes[i];
    }
    constexpr const char* c_str() const { return bytes_.data(); }
    constexpr bool empty() const { return bytes_[0] == '\0'; }

private:
    std::array<char, kCapacity> bytes_{};
};

struct Rect {
    LONG x = 0, y = 0, cx = 0, cy = 0;
};

struct Item {
    const char* class_name = nullptr; // nullptr: the row puts no control into the template
    ULONG style = 0;
    Caption text;
    Rect rect;
    Caption name;

    pm::DialogItem ToDialogItem(ULONG id) const
    {
        pm::DialogItem item{id, class_name, style, text.c_str(), rect.x, rect.y, rect.cx, rect.cy};
        item.name = name.c_str();
        return item;
    }
};

// The classes and styles of the controls the rows make.
inline constexpr ULONG kTabStop = WS_VISIBLE | WS_TABSTOP;

inline constexpr Item LabelItem(Caption text, Rect rect) { return {WC_STATIC, WS_VISIBLE | SS_TEXT, text, rect, {}}; }
inline constexpr Item GroupItem(Caption text, Rect rect)
{
    return {WC_STATIC, WS_VISIBLE | SS_GROUPBOX, text, rect, {}};
}
inline constexpr Item ButtonItem(Caption text, Rect rect)
{
    return {WC_BUTTON, kTabStop | BS_PUSHBUTTON, text, rect, {}};
}
inline constexpr Item EntryItem(Rect rect) { return {WC_ENTRYFIELD, kTabStop, {}, rect, {}}; }
inline constexpr Item CheckBoxItem(Caption text, Rect rect)
{
    return {WC_BUTTON, kTabStop | BS_AUTOCHECKBOX, text, rect, {}};
}
inline constexpr Item RadioItem(Caption text, Rect rect)
{
    return {WC_BUTTON, kTabStop | BS_AUTORADIOBUTTON, text, rect, {}};
}
inline constexpr Item SpinItem(Rect rect) { return {WC_SPINBUTTON, kTabStop | SPBS_NUMERICONLY, {}, rect, {}}; }
inline constexpr Item ListItem(Rect rect) { return {WC_COMBOBOX, kTabStop | CBS_DROPDOWNLIST, {}, rect, {}}; }
inline constexpr Item ComboItem(Rect rect) { return {WC_COMBOBOX, kTabStop | CBS_DROPDOWN, {}, rect, {}}; }
inline constexpr Item SwatchItem(Rect rect) { return {WC_STATIC, WS_VISIBLE | SS_FGNDRECT, {}, rect, {}}; }
inline constexpr Item PictureItem(Rect rect) { return {WC_STATIC, WS_VISIBLE | SS_ICON, {}, rect, {}}; }

} // namespace page_kit

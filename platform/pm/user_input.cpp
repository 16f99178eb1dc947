// User actions on the model: clicks, typing, choices, keys, resizes, closes and drops. They change
// control state and post messages; the presenter and tests call them.
#include "platform/pm/controls_internal.h"
#include "platform/pm/file_dialog.h"
#include "platform/pm/testing.h"

#include <algorithm>

namespace pm {

namespace {

void PostControl(HWND owner, ULONG id, USHORT code, MPARAM mp2)
{
    // mp1 carries the id in its low half and the code in its high half, so only 16 bits of the id
    // travel. Without an owner nobody is told.
    if (owner)
        WinPostMsg(owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(id), code), mp2);
}

// A copy of what the actions need, taken in one go under the lock, so that they can notify and
// post without holding it. A missing window leaves usable false.
struct ControlInfo {
    HWND owner = 0;
    ULONG id = 0;
    ULONG style = 0;
    std::string class_name;
    bool usable = false; // exists and is enabled
};

ControlInfo InfoOf(HWND hwnd)
{
    return WithWindow(hwnd, ControlInfo{}, [](Window& w) {
        return ControlInfo{w.owner, w.id, w.style, w.class_name, w.enabled};
    });
}

HWND TopLevelOf(HWND hwnd)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    // Climbs until the parent is the desktop or not in the model. One lock covers the whole climb,
    // since FindWindow takes none itself; an unknown hwnd gives 0.
    for (Window* w = FindWindow(hwnd); w; w = FindWindow(w->parent))
        if (w->parent == HWND_DESKTOP || !FindWindow(w->parent))
            return w->handle;
    return 0;
}

} // namespace

void ClickButton(HWND button)
{
    const ControlInfo info = InfoOf(button);
    if (!info.usable || info.class_name != WC_BUTTON)
        return;
    const ULONG kind = info.style & BS_PRIMARYSTYLES;
    // A push button has no mark to change; its owner gets WM_COMMAND instead of WM_CONTROL, with
    // TRUE for a mouse click.
    if (kind == BS_PUSHBUTTON) {
        if (info.owner)
            WinPostMsg(info.owner, WM_COMMAND, MPFROMSHORT(static_cast<USHORT>(info.id)),
                       MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
        return;
    }
    std::vector<HWND> changed{button};
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        Window* w = FindWindow(button);
        // Only BS_AUTOCHECKBOX and BS_AUTORADIOBUTTON change their mark here. Other kinds keep it
        // and just post BN_CLICKED, which leaves the mark to the program.
        if (kind == BS_AUTOCHECKBOX)
            w->control.check = w->control.check ? 0 : 1;
        else if (kind == BS_AUTORADIOBUTTON) {
            const std::vector<HWND> unchecked = UncheckGroupOf(m, *w);
            changed.insert(changed.end(), unchecked.begin(), unchecked.end());
            w->control.check = 1;
        }
    }
    // Done after the lock is released, as NotifyPresenter takes it again. For a radio button the
    // siblings it unchecked are reported too.
    for (HWND sibling : changed)
        NotifyPresenter(sibling);
    PostControl(info.owner, info.id, BN_CLICKED, MPFROMLONG(static_cast<LONG>(button)));
}

bool SelectListItem(HWND list, LONG index, bool select)
{
    return WithWindow(list, false, [&](Window& w) {
        ControlState& c = w.control;
        // With three items, 0 to 2 are valid. LIT_NONE clears the selection whatever select says;
        // another index outside the list changes nothing and gives false.
        if (index < 0 || static_cast<std::size_t>(index) >= c.items.size()) {
            if (index == LIT_NONE) {
                c.selection = LIT_NONE;
                return true;
            }
            return false;
        }
        // Deselecting touches only the item selected now: with item 1 selected, deselecting 2
        // leaves 1, and deselecting 1 leaves LIT_NONE.
        c.selection = select ? index : (c.selection == index ? LIT_NONE : c.selection);
        if (select && w.class_name == WC_COMBOBOX)
            w.text = c.items[static_cast<std::size_t>(index)];
        return true;
    });
}

void Click(HWND control) { ClickButton(control); }

void TypeText(HWND control, const std::string& cp850_text)
{
    const ControlInfo info = InfoOf(control);
    if (!info.usable)
        return;
    const bool accepted = WithWindow(control, false, [&](Window& w) {
        if (w.control.read_only)
            return false;
        w.text = cp850_text;
        // Only an entry field is cut, counted in bytes, which are characters in code page 850: a
        // limit of 3 keeps "123" of "12345".
        if (w.class_name == WC_ENTRYFIELD && w.text.size() > static_cast<std::size_t>(w.control.text_limit))
            w.text.resize(static_cast<std::size_t>(w.control.text_limit));
        return true;
    });
    if (!accepted)
        return;
    NotifyPresenter(control);
    PostControl(info.owner, info.id, info.class_name == WC_COMBOBOX ? CBN_EFCHANGE : EN_CHANGE,
                MPFROMLONG(static_cast<LONG>(control)));
}

void SetSpinValue(HWND spin, LONG value)
{
    const ControlInfo info = InfoOf(spin);
    if (!info.usable)
        return;
    WithWindow(spin, 0, [&](Window& w) {
        // With limits 1 and 10, a value of 12 becomes 10. std::clamp needs a low limit that does
        // not exceed the high one. SPBN_CHANGE follows even when the value stays the same.
        w.control.spin_value = std::clamp(value, w.control.spin_low, w.control.spin_high);
        return 0;
    });
    NotifyPresenter(spin);
    PostControl(info.owner, info.id, SPBN_CHANGE, MPFROMLONG(static_cast<LONG>(spin)));
}

void ChooseListItem(HWND list, LONG index)
{
    const ControlInfo info = InfoOf(list);
    if (!info.usable || !SelectListItem(list, index, true))
        return;
    NotifyPresenter(list);
    const MPARAM self = MPFROMLONG(static_cast<LONG>(list));
    if (info.class_name == WC_COMBOBOX) {
        // A combo box posts both messages, the selection first; other lists post LN_SELECT alone.
        PostControl(info.owner, info.id, CBN_LBSELECT, self);
        PostControl(info.owner, info.id, CBN_ENTER, self);
    } else {
        PostControl(info.owner, info.id, LN_SELECT, self);
    }
}

void PressEnter(HWND control)
{
    const ControlInfo info = InfoOf(control);
    if (info.usable && info.class_name == WC_COMBOBOX)
        PostControl(info.owner, info.id, CBN_ENTER, MPFROMLONG(static_cast<LONG>(control)));
}

void ChooseValue(HWND value_set, USHORT row, USHORT column)
{
    const ControlInfo info = InfoOf(value_set);
    if (!info.usable)
        return;
    WithWindow(value_set, 0, [&](Window& w) {
        w.control.selected_row = row;
        w.control.selected_column = column;
        return 0;
    });
    NotifyPresenter(value_set);
    PostControl(info.owner, info.id, VN_SELECT, MPFROM2SHORT(row, column));
}

void TurnPage(HWND notebook, ULONG page_id) { WinPostMsg(notebook, kUserTurnPage, page_id, 0); }

void PressKey(HWND hwnd, USHORT key_flags, USHORT character, USHORT virtual_key)
{
    // Accelerators belong to the top-level window, so its table is used and it gets the WM_COMMAND
    // even when the key was pressed in a child.
    const HWND top = TopLevelOf(hwnd);
    const ULONG table = WithWindow(top, ULONG{0}, [](Window& w) { return w.accel_table; });
    // Releases are not translated, or one stroke could give the command twice.
    if (table && !(key_flags & KC_KEYUP)) {
        if (USHORT command = TranslateAccel(table, key_flags, character, virtual_key)) {
            WinPostMsg(top, WM_COMMAND, command, MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
            return;
        }
    }
    WinPostMsg(hwnd, WM_CHAR, MPFROM2SHORT(key_flags, 1), MPFROM2SHORT(character, virtual_key));
}

void ClickAt(HWND hwnd, int button, LONG x, LONG y)
{
    const ULONG msg = button == 2 ? WM_BUTTON2CLICK : WM_BUTTON1CLICK;
    // Each coordinate travels as 16 bits: -1 becomes 0xFFFF, which reads as -1 again when the half
    // is taken as a signed short.
    WinPostMsg(hwnd, msg, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), 0);
}

void DoubleClickAt(HWND hwnd, int button, LONG x, LONG y)
{
    const ULONG msg = button == 2 ? WM_BUTTON2DBLCLK : WM_BUTTON1DBLCLK;
    WinPostMsg(hwnd, msg, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), 0);
}

void MoveMouse(HWND hwnd, LONG x, LONG y)
{
    PostCoalesced(hwnd, WM_MOUSEMOVE, MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), 0);
}

void MinimizeByUser(HWND hwnd, bool minimize) { WinPostMsg(hwnd, kUserMinMax, minimize ? 1 : 0, 0); }

void ResizeByUser(HWND hwnd, LONG cx, LONG cy)
{
    // Posted rather than done here, so that the resize and its WM_SIZE run when the window's
    // thread serves the message; WinDefWindowProc unpacks the two halves.
    WinPostMsg(hwnd, kUserResize, MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)), 0);
}

// A frame hands WM_CLOSE to its client, which can ask or refuse; if the client passes it on to
// WinDefWindowProc, WM_QUIT follows.
void CloseByUser(HWND hwnd) { WinPostMsg(hwnd, WM_CLOSE, 0, 0); }

void ActivateByUser(HWND hwnd, bool active)
{
    {
        Model& m = TheModel();
        std::lock_guard lock(m.mutex);
        if (!FindWindow(hwnd))
            return;
        // Leaving clears the active window only if it is still this one: when B has become active
        // before A is left, B stays.
        if (active)
            m.active = hwnd;
        else if (m.active == hwnd)
            m.active = 0;
    }
    WinPostMsg(hwnd, WM_ACTIVATE, MPFROMSHORT(active ? TRUE : FALSE), static_cast<MPARAM>(hwnd));
}

} // namespace pm

// The controls' window procedures: buttons, statics, entry fields, MLEs, spin buttons, list and
// combo boxes, value sets and the notebook, each keeping its state in the model.
#include "platform/pm/controls_internal.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {

// Each procedure here serves one control class, or two in the case of ListProc: it decodes the
// message parameters, reads or changes the window's ControlState or text inside a WithWindow
// callback, and passes messages it does not know to WinDefWindowProc. The second argument of
// WithWindow is the answer when the handle names no window. Where a message changes what is
// displayed, Changed tells the presenter after the callback has returned. RegisterControlClasses
// ties the class names to the procedures, so it has to run before windows of these classes can
// find them. UncheckGroupOf is shared with other control files and expects the model mutex to be
// held already.
void Changed(HWND hwnd) { NotifyPresenter(hwnd); }

// The kind is compared after masking, because the style also carries unrelated bits such as
// WS_GROUP. The class is tested too, since the same low bits can mean something else on another
// control.
bool IsRadioButton(const Window& w)
{
    const ULONG kind = w.style & BS_PRIMARYSTYLES;
    return w.class_name == WC_BUTTON && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

// Copies the caller's string, so the item does not depend on the caller's buffer afterwards; a
// null pointer counts as an empty string.
std::string TextOf(MPARAM mp)
{
    const char* text = PVOIDFROMMP<const char>(mp);
    return text ? std::string(text) : std::string();
}

MRESULT CopyOut(const std::string& text, LONG buffer_size, char* buffer)
{
    // The size includes the terminator: "Options" into a buffer of 5 stores "Opti" and a zero byte
    // and returns 4. A size of 1 stores just the terminator, and a null buffer or a size of 0 or
    // less writes nothing.
    if (!buffer || buffer_size <= 0)
        return 0;
    const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(buffer_size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

MRESULT ButtonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case BM_SETCHECK: {
        // A radio button that is checked takes the check from the rest of its group, as a click does.
        USHORT previous = 0;
        // Siblings that lose their check are collected under the mutex and reported after the
        // inner block has released it, so the presenter is not called with the model locked.
        std::vector<HWND> unchecked;
        {
            Model& m = TheModel();
            std::lock_guard lock(m.mutex);
            Window* w = FindWindow(hwnd);
            if (!w)
                return 0;
            // Read before the new state is stored, because the sender gets the old check state as
            // its answer.
            previous = w->control.check;
            w->control.check = SHORT1FROMMP(mp1);
            // Setting a check clears the rest of the group, but removing one leaves the siblings
            // alone, so a group may end up with no button checked.
            if (w->control.check && IsRadioButton(*w))
                unchecked = UncheckGroupOf(m, *w);
        }
        for (HWND sibling : unchecked)
            Changed(sibling);
        Changed(hwnd);
        return previous;
    }
    case BM_QUERYCHECK: return WithWindow(hwnd, USHORT{0}, [](Window& w) { return w.control.check; });
    case BM_CLICK: ClickButton(hwnd); return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT StaticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case SM_SETHANDLE:
        WithWindow(hwnd, 0, [&](Window& w) {
            // The parameter carries the icon handle itself, not a pointer to it.
            w.control.icon = static_cast<HPOINTER>(mp1);
            return 0;
        });
        Changed(hwnd);
        return 1;
    case SM_QUERYHANDLE: return WithWindow(hwnd, HPOINTER{0}, [](Window& w) { return w.control.icon; });
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT EntryProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case EM_SETTEXTLIMIT:
        return WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            // The low 16 bits are read as a signed number, so 0xFFFF means -1 and is raised to 0;
            // a limit of 0 empties the text below.
            w.control.text_limit = std::max<LONG>(0, static_cast<SHORT>(SHORT1FROMMP(mp1)));
            // Text already present is cut from its end at once: a limit of 4 turns "Options" into
            // "Opti".
            if (w.text.size() > static_cast<std::size_t>(w.control.text_limit))
                w.text.resize(static_cast<std::size_t>(w.control.text_limit));
            return MRESULT{1};
        });
    case EM_SETREADONLY:
        WithWindow(hwnd, 0, [&](Window& w) {
            w.control.read_only = mp1 != 0;
            return 0;
        });
        Changed(hwnd);
        return 1;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// A line ends with CR LF, a lone CR (the message log's line end) or a lone LF; returns the
// length of the line end that starts at `i`, 0 when none does.
std::size_t LineEndAt(const std::string& text, std::size_t i)
{
    // The caller must keep `i` below the text's length. A scan has to step over the full returned
    // length: restarted on the LF of a CR LF pair, it would count a second line end.
    if (text[i] == '\r')
        return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return text[i] == '\n' ? 1 : 0;
}

// The line that holds character `index`: the number of complete line ends before it.
LONG LineFromChar(const std::string& text, LONG index)
{
    const auto end = static_cast<std::size_t>(std::clamp<LONG>(index, 0, static_cast<LONG>(text.size())));
    LONG line = 0;
    for (std::size_t i = 0; i < end;) {
        const std::size_t n = LineEndAt(text, i);
        if (n == 0) {
            ++i;
            continue;
        }
        if (i + n > end)
            break; // between the CR and the LF of one line end
        ++line;
        i += n;
    }
    return line;
}

// The first character of `line`, or -1 when the text has fewer lines.
LONG CharFromLine(const std::string& text, LONG line)
{
    if (line < 0)
        return -1;
    LONG current = 0;
    for (std::size_t i = 0; i < text.size() && current < line;) {
        const std::size_t n = LineEndAt(text, i);
        i += n ? n : 1;
        if (n && ++current == line)
            return static_cast<LONG>(i);
    }
    return line == 0 ? 0 : -1;
}

MRESULT MleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case MLM_QUERYTEXTLENGTH: return WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRESULT{w.text.size()}; });
    case MLM_LINEFROMCHAR:
        return WithWindow(hwnd, MRESULT{0},
                          [&](Window& w) { return MRFROMLONG(LineFromChar(w.text, LONGFROMMP(mp1))); });
    case MLM_CHARFROMLINE:
        // A missing window gives the same -1 as a line that the text does not have.
        return WithWindow(hwnd, MRFROMLONG(-1),
                          [&](Window& w) { return MRFROMLONG(CharFromLine(w.text, LONGFROMMP(mp1))); });
    case MLM_QUERYLINECOUNT:
        return WithWindow(hwnd, MRESULT{0}, [](Window& w) {
            // Lines are numbered from 0, so the count is the number of line ends plus one: an
            // empty text has one line and "ab\n" has two.
            return MRFROMLONG(LineFromChar(w.text, static_cast<LONG>(w.text.size())) + 1);
        });
    case MLM_SETFIRSTCHAR:
        WithWindow(hwnd, 0, [&](Window& w) {
            // The text length itself is allowed, which is the position just behind the last
            // character.
            w.control.first_char = std::clamp<LONG>(LONGFROMMP(mp1), 0, static_cast<LONG>(w.text.size()));
            return 0;
        });
        Changed(hwnd);
        return 1;
    case MLM_QUERYFIRSTCHAR:
        return WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRFROMLONG(w.control.first_char); });
    case MLM_SETREADONLY:
        WithWindow(hwnd, 0, [&](Window& w) {
            w.control.read_only = mp1 != 0;
            return 0;
        });
        Changed(hwnd);
        return 1;
    case MLM_SETTEXTLIMIT:
        WithWindow(hwnd, 0, [&](Window& w) {
            // The whole LONG is used here, unlike the 16-bit limit of an entry field, so an MLE
            // can hold far longer texts; a negative limit becomes 0.
            w.control.text_limit = std::max<LONG>(0, LONGFROMMP(mp1));
            return 0;
        });
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT SpinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case SPBM_SETLIMITS:
        WithWindow(hwnd, 0, [&](Window& w) {
            ControlState& c = w.control;
            c.spin_high = LONGFROMMP(mp1);
            c.spin_low = LONGFROMMP(mp2);
            // std::clamp needs its lower bound not to exceed the upper one, so limits given in the
            // wrong order are exchanged first.
            if (c.spin_low > c.spin_high)
                std::swap(c.spin_low, c.spin_high);
            // The current value follows the new limits: 50 becomes 20 when the range is set to 10
            // to 20.
            c.spin_value = std::clamp(c.spin_value, c.spin_low, c.spin_high);
            return 0;
        });
        Changed(hwnd);
        return 1;
    case SPBM_SETCURRENTVALUE: {
        const bool ok = WithWindow(hwnd, false, [&](Window& w) {
            ControlState& c = w.control;
            const LONG value = LONGFROMMP(mp1);
            // A value outside the limits is refused, not moved to the nearest one, and the old
            // value stays.
            if (value < c.spin_low || value > c.spin_high)
                return false;
            c.spin_value = value;
            return true;
        });
        Changed(hwnd);
        return ok;
    }
    case SPBM_QUERYVALUE: {
        LONG* out = PVOIDFROMMP<LONG>(mp1);
        const LONG value = WithWindow(hwnd, LONG{0}, [](Window& w) { return w.control.spin_value; });
        // The value travels through the pointer in `mp1`, while the message result is just 1; a
        // null pointer is accepted and nothing is written.
        if (out)
            *out = value;
        return 1;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// List boxes and combo boxes; a combo box also keeps the chosen text as its window text.
MRESULT ListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case LM_INSERTITEM: {
        const MRESULT index = WithWindow(hwnd, MRFROMLONG(-1), [&](Window& w) {
            auto& items = w.control.items;
            // Read as signed 16 bits, so 0xFFFF becomes -1. A negative index, or one beyond the
            // end, appends the item.
            const LONG at = static_cast<SHORT>(SHORT1FROMMP(mp1));
            const std::size_t pos =
                (at < 0 || static_cast<std::size_t>(at) > items.size()) ? items.size() : static_cast<std::size_t>(at);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), TextOf(mp2));
            // Keeps the selection on the same item: with item 2 selected, an insertion at 1 or at
            // 2 moves the selection to 3, and one at 3 leaves it.
            if (w.control.selection >= static_cast<LONG>(pos))
                ++w.control.selection;
            return MRFROMLONG(static_cast<LONG>(pos));
        });
        Changed(hwnd);
        return index;
    }
    case LM_DELETEITEM: {
        const MRESULT left = WithWindow(hwnd, MRFROMLONG(LIT_ERROR), [&](Window& w) {
            ControlState& c = w.control;
            const LONG at = static_cast<SHORT>(SHORT1FROMMP(mp1));
            // Also covers the empty list, where index 0 already equals the item count.
            if (at < 0 || static_cast<std::size_t>(at) >= c.items.size())
                return MRFROMLONG(LIT_ERROR);
            c.items.erase(c.items.begin() + at);
            // Deleting the selected item leaves nothing selected; deleting one before it shifts
            // the selection, so with item 3 selected, deleting item 1 gives 2.
            if (c.selection == at)
                c.selection = LIT_NONE;
            else if (c.selection > at)
                --c.selection;
            return MRESULT{c.items.size()};
        });
        Changed(hwnd);
        return left;
    }
    case LM_QUERYITEMCOUNT:
        return WithWindow(hwnd, MRESULT{0}, [](Window& w) { return MRESULT{w.control.items.size()}; });
    case LM_DELETEALL:
        WithWindow(hwnd, 0, [](Window& w) {
            w.control.items.clear();
            // The selection is an index into `items`, so it must be dropped together with them.
            w.control.selection = LIT_NONE;
            return 0;
        });
        Changed(hwnd);
        return 1;
    case LM_SELECTITEM: {
        // SelectListItem must be called without the model lock, so it stands outside any
        // WithWindow callback.
        const bool ok = SelectListItem(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)), mp2 != 0);
        Changed(hwnd);
        return ok;
    }
    case LM_QUERYSELECTION:
        return WithWindow(hwnd, MRFROMLONG(LIT_NONE), [](Window& w) { return MRFROMLONG(w.control.selection); });
    case LM_QUERYITEMTEXT: {
        // `mp1` packs two numbers: the item index in its low half and the buffer size in its high
        // half.
        const LONG index = static_cast<SHORT>(SHORT1FROMMP(mp1));
        // The text is copied out of the model first and written to the caller's buffer afterwards.
        // A bad index yields an empty string, so the buffer is still terminated and the answer is
        // 0.
        const std::string text = WithWindow(hwnd, std::string(), [&](Window& w) {
            return index >= 0 && static_cast<std::size_t>(index) < w.control.items.size()
                       ? w.control.items[static_cast<std::size_t>(index)]
                       : std::string();
        });
        return CopyOut(text, SHORT2FROMMP(mp1), PVOIDFROMMP<char>(mp2));
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

MRESULT ValueSetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The low half of `mp1` is the row and the high half the column. The pair is formed for every
    // message but used just by those that name a cell.
    const auto cell = std::make_pair(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
    switch (msg) {
    case VM_SETITEM:
        WithWindow(hwnd, 0, [&](Window& w) {
            // The parameter is stored as it comes. If it is a pointer, what it points to still
            // belongs to the sender and must outlive its use.
            w.control.value_items[cell] = mp2;
            return 0;
        });
        Changed(hwnd);
        return 1;
    case VM_QUERYITEM:
        return WithWindow(hwnd, MRESULT{0}, [&](Window& w) {
            auto it = w.control.value_items.find(cell);
            // A cell that was never set answers 0, just like one that was set to 0; the lookup
            // adds no entry.
            return it == w.control.value_items.end() ? MRESULT{0} : it->second;
        });
    case VM_SELECTITEM:
        WithWindow(hwnd, 0, [&](Window& w) {
            w.control.selected_row = cell.first;
            w.control.selected_column = cell.second;
            return 0;
        });
        Changed(hwnd);
        return 1;
    case VM_QUERYSELECTEDITEM:
        return WithWindow(hwnd, MRESULT{0},
                          [](Window& w) { return MPFROM2SHORT(w.control.selected_row, w.control.selected_column); });
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

} // namespace

std::vector<HWND> UncheckGroupOf(Model& m, Window& button)
{
    // A group runs from a sibling with WS_GROUP up to the next one that has it.
    const std::vector<HWND> siblings = ChildrenInOrder(m, button.parent);
    // The button must be among its parent's children, because the walk back starts at its position
    // and reads the window found there.
    auto self = std::find(siblings.begin(), siblings.end(), button.handle);
    auto first = self;
    // Stops at once if the button itself has WS_GROUP; without any such sibling before it, the
    // group starts at the first child.
    while (first != siblings.begin() && !(FindWindow(*first)->style & WS_GROUP))
        --first;
    std::vector<HWND> changed;
    for (auto it = first; it != siblings.end(); ++it) {
        Window* sibling = FindWindow(*it);
        // The first member's own WS_GROUP opens the group and must not end it. With A and D marked
        // in A B C D, a check on C examines A and B and stops at D.
        if (it != first && (sibling->style & WS_GROUP))
            break;
        // Other kinds of control inside the group are passed over, and buttons that were not
        // checked are not reported.
        if (it != self && IsRadioButton(*sibling) && sibling->control.check) {
            sibling->control.check = 0;
            changed.push_back(*it);
        }
    }
    return changed;
}

void RegisterControlClasses(Model& m)
{
    // Takes no lock itself; registering a name again replaces its entry.
    auto add = [&](const char* name, PFNWP proc) { m.classes[name] = WindowClass{name, proc, 0, 4}; };
    add(WC_BUTTON, ButtonProc);
    add(WC_STATIC, StaticProc);
    add(WC_ENTRYFIELD, EntryProc);
    add(WC_MLE, MleProc);
    add(WC_SPINBUTTON, SpinProc);
    // Combo boxes and list boxes share one procedure, so a change in ListProc affects both.
    add(WC_COMBOBOX, ListProc);
    add(WC_LISTBOX, ListProc);
    add(WC_VALUESET, ValueSetProc);
    add(WC_NOTEBOOK, NotebookProc);
    add(WC_MENU, MenuProc);
}

} // namespace pm

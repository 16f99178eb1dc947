// Dialogs from templates: loading, the modal loop, dismissing, default processing, dialog units,
// and the calls that reach a dialog's controls by id.
#include "platform/pm/controls_internal.h"

#include <algorithm>
#include <cstring>

namespace pm {

namespace {

// Keeps dialog templates by id and turns them into live windows. WinLoadDlg copies a template,
// creates a hidden frame and its items, then sends WM_INITDLG; WinProcessDlg dispatches messages
// until WinDismissDlg marks the window as dismissed. The result stays in the window, so it has to
// be read before the window is destroyed, as WinDlgBox does. Templates have a mutex of their own,
// separate from the model's, and the remaining calls reach controls by id or change their colours
// and names.
struct Templates {
    std::mutex mutex;
    std::map<ULONG, DialogTemplate> dialogs;
};

Templates& TheTemplates()
{
    // Allocated once and not destroyed, so the registry stays usable while other static objects
    // are being torn down at exit.
    static Templates* templates = new Templates;
    return *templates;
}

constexpr LONG kEditLimitDefault = 32;

HWND CreateItem(HWND dialog, const DialogItem& item)
{
    // Template positions and sizes are in dialog units and are scaled to pixels here. The dialog
    // is both parent and owner of the item.
    const HWND control = CreateWindowWithProc(dialog, item.class_name, item.text.c_str(), item.style,
                                              item.x * kDialogUnitX, item.y * kDialogUnitY, item.cx * kDialogUnitX,
                                              item.cy * kDialogUnitY, dialog, item.id, nullptr, nullptr);
    WithWindow(control, 0, [&](Window& w) {
        // The read-only bit counts just for text controls, as other classes may use the same bit
        // for something else.
        w.control.read_only =
            (item.style & ES_READONLY) != 0 && (w.class_name == WC_ENTRYFIELD || w.class_name == WC_MLE);
        w.control.text_limit = w.class_name == WC_MLE ? 0x7FFFFFFF : kEditLimitDefault;
        // A negative colour in the template means that none was given, so no entry is made.
        if (item.foreground_rgb >= 0)
            w.control.colours[PP_FOREGROUNDCOLOR] = static_cast<ULONG>(item.foreground_rgb) & 0xFFFFFF;
        w.control.name = item.name;
        return 0;
    });
    return control;
}

HWND DefaultButtonOf(HWND dialog)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    // The first match in child order wins; without a default push button the answer is 0.
    for (HWND child : ChildrenInOrder(m, dialog)) {
        Window* w = FindWindow(child);
        if (w->class_name == WC_BUTTON && (w->style & BS_DEFAULT) && (w->style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON)
            return child;
    }
    return 0;
}

bool IsDismissed(HWND dialog)
{
    // A window that no longer exists counts as dismissed, so a modal loop ends when its dialog is
    // destroyed.
    return WithWindow(dialog, true, [](Window& w) { return w.dismissed; });
}

} // namespace

void RegisterDialogTemplate(ULONG id, DialogTemplate dialog)
{
    Templates& t = TheTemplates();
    std::lock_guard lock(t.mutex);
    t.dialogs[id] = std::move(dialog);
}

std::map<ULONG, DialogTemplate> RegisteredDialogTemplates()
{
    Templates& t = TheTemplates();
    std::lock_guard lock(t.mutex);
    // Returns a copy, which later registrations do not change.
    return t.dialogs;
}

} // namespace pm

using namespace pm;

HWND WinLoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG, ULONG id, void* create_param)
{
    DialogTemplate dialog;
    {
        Templates& t = TheTemplates();
        std::lock_guard lock(t.mutex);
        auto it = t.dialogs.find(id);
        if (it == t.dialogs.end())
            return 0;
        // Copied so that the lock is released before windows are created and the dialog procedure
        // runs; that procedure may then load or register dialogs itself.
        dialog = it->second;
    }
    if (!proc)
        proc = WinDefDlgProc;
    if (parent == 0)
        parent = HWND_DESKTOP;
    // Created without WS_VISIBLE, so that the dialog appears after WM_INITDLG has filled its
    // controls.
    const HWND hwnd =
        CreateWindowWithProc(parent, WC_FRAME, dialog.title.c_str(), dialog.style & ~WS_VISIBLE,
                             dialog.x * kDialogUnitX, dialog.y * kDialogUnitY, dialog.cx * kDialogUnitX,
                             dialog.cy * kDialogUnitY, owner == HWND_DESKTOP ? 0 : owner, id, proc, nullptr);
    if (!hwnd)
        return 0;
    WithWindow(hwnd, 0, [&](Window& w) {
        w.is_dialog = true;
        w.frame_flags = dialog.frame_flags;
        w.resource_id = id;
        return 0;
    });
    // If one item cannot be created, the whole dialog is destroyed; the caller does not get a
    // partial one.
    for (const DialogItem& item : dialog.items)
        if (!CreateItem(hwnd, item)) {
            WinDestroyWindow(hwnd);
            return 0;
        }
    NotifyPresenter(hwnd);
    // Sent once all items exist, so the procedure can reach them by id; `create_param` arrives in
    // `mp2`.
    const MRESULT keep_focus = WinSendMsg(hwnd, WM_INITDLG, 0, MPFROMP(create_param));
    if (!WinIsWindow(0, hwnd))
        return 0; // the dialog procedure destroyed its own window
    (void)keep_focus;
    // The procedure may have dismissed the dialog during WM_INITDLG, and then it must stay hidden.
    if ((dialog.style & WS_VISIBLE) && !IsDismissed(hwnd))
        WinShowWindow(hwnd, TRUE);
    return hwnd;
}

ULONG WinProcessDlg(HWND dialog)
{
    if (!WinIsWindow(0, dialog))
        return DID_ERROR;
    WinSetDlgModal(dialog, TRUE);
    // Shows the dialog even if its template lacks WS_VISIBLE, unless it was dismissed while
    // loading.
    if (!IsDismissed(dialog))
        WinShowWindow(dialog, TRUE);
    QMSG msg;
    // Tested again after each message. WinGetMsg takes messages for any window of the thread, so
    // others keep working meanwhile.
    while (!IsDismissed(dialog)) {
        if (!WinGetMsg(0, &msg, 0, 0, 0)) {
            WinPostMsg(0, WM_QUIT, 0, 0); // the outer loop must end as well
            break;
        }
        WinDispatchMsg(0, &msg);
    }
    // Leaving through WM_QUIT without a dismissal gives DID_CANCEL, and a dialog that was
    // destroyed gives DID_ERROR. The window is not destroyed here; that is left to the caller.
    return WithWindow(dialog, DID_ERROR, [](Window& w) { return w.dismissed ? w.dialog_result : DID_CANCEL; });
}

ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, ULONG module, ULONG id, void* create_param)
{
    const HWND dialog = WinLoadDlg(parent, owner, proc, module, id, create_param);
    if (!dialog)
        return DID_ERROR;
    const ULONG result = WinProcessDlg(dialog);
    WinDestroyWindow(dialog);
    return result;
}

BOOL WinSetDlgModal(HWND dialog, BOOL modal)
{
    return WithWindow(dialog, FALSE, [&](Window& w) -> BOOL {
        w.modal = modal != FALSE;
        return TRUE;
    });
}

BOOL WinDismissDlg(HWND dialog, ULONG result)
{
    const bool found = WithWindow(dialog, false, [&](Window& w) {
        // Marks and hides the dialog but does not destroy it, so the result can still be read. A
        // second call replaces the first result.
        w.dismissed = true;
        w.dialog_result = result;
        w.visible = false;
        return true;
    });
    if (!found)
        return FALSE;
    NotifyPresenter(dialog);
    WinPostMsg(dialog, WM_NULL, 0, 0); // wakes a modal loop waiting for the dialog's thread
    return TRUE;
}

MRESULT WinDefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: return 0;
    // The id of the command becomes the dialog's result, so a button with id DID_OK ends it with
    // DID_OK.
    case WM_COMMAND: WinDismissDlg(hwnd, SHORT1FROMMP(mp1)); return 0;
    // Closing is turned into a cancel command, so a dialog procedure that handles WM_COMMAND can
    // act on both in one place.
    case WM_CLOSE: WinPostMsg(hwnd, WM_COMMAND, DID_CANCEL, MPFROM2SHORT(CMDSRC_OTHER, FALSE)); return 0;
    case WM_CHAR: {
        const USHORT flags = SHORT1FROMMP(mp1);
        // Acts on the press of a virtual key; releases and plain characters are left unhandled.
        if ((flags & KC_KEYUP) || !(flags & KC_VIRTUALKEY))
            return 0;
        const USHORT key = SHORT2FROMMP(mp2);
        if (key == VK_ESC) {
            WinSendMsg(hwnd, WM_COMMAND, DID_CANCEL, MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return 1;
        }
        if (key == VK_ENTER || key == VK_NEWLINE) {
            // Enter counts as handled even when the dialog has no default button.
            if (HWND button = DefaultButtonOf(hwnd))
                ClickButton(button);
            return 1;
        }
        return 0;
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

BOOL WinMapDlgPoints(HWND, POINTL* points, ULONG count, BOOL to_pixels)
{
    if (!points)
        return FALSE;
    // Points are converted in place. Units to pixels is exact, but the way back is an integer
    // division that drops the remainder.
    for (ULONG k = 0; k < count; ++k) {
        if (to_pixels) {
            points[k].x *= kDialogUnitX;
            points[k].y *= kDialogUnitY;
        } else {
            points[k].x /= kDialogUnitX;
            points[k].y /= kDialogUnitY;
        }
    }
    return TRUE;
}

BOOL WinSetDlgItemText(HWND dialog, ULONG id, const char* text)
{
    return WinSetWindowText(WinWindowFromID(dialog, id), text);
}

ULONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG buffer_size, char* buffer)
{
    const HWND control = WinWindowFromID(dialog, id);
    // A missing control still leaves an empty, terminated string in the buffer.
    if (!control) {
        if (buffer && buffer_size > 0)
            buffer[0] = '\0';
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(control, buffer_size, buffer));
}

LONG WinQueryDlgItemTextLength(HWND dialog, ULONG id) { return WinQueryWindowTextLength(WinWindowFromID(dialog, id)); }

MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const HWND control = WinWindowFromID(dialog, id);
    // A missing control answers 0, which looks the same as a control that replied 0.
    return control ? WinSendMsg(control, msg, mp1, mp2) : 0;
}

BOOL WinEnableControl(HWND dialog, ULONG id, BOOL enable)
{
    return WinEnableWindow(WinWindowFromID(dialog, id), enable);
}

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, const void* value)
{
    if (!value || size < sizeof(ULONG))
        return FALSE;
    ULONG rgb = 0;
    // Copied bytewise, so `value` need not be aligned for a ULONG.
    std::memcpy(&rgb, value, sizeof rgb);
    const bool found = WithWindow(hwnd, false, [&](Window& w) {
        // Keeps just the 24 colour bits: 0xFF00A0FF is stored as 0x00A0FF.
        w.control.colours[id] = rgb & 0xFFFFFF;
        return true;
    });
    if (found)
        NotifyPresenter(hwnd);
    return found;
}

BOOL WinSetControlName(HWND hwnd, const char* cp850_name)
{
    const bool found = WithWindow(hwnd, false, [&](Window& w) {
        // A null pointer clears the name.
        w.control.name = cp850_name ? cp850_name : "";
        return true;
    });
    if (found)
        NotifyPresenter(hwnd);
    return found;
}

ULONG WinQueryPresParamColour(HWND hwnd, ULONG id, ULONG fallback_rgb)
{
    return WithWindow(hwnd, fallback_rgb, [&](Window& w) {
        auto it = w.control.colours.find(id);
        // The fallback is returned for a missing window as well as for a colour not set on this
        // window; the parent is not consulted.
        return it == w.control.colours.end() ? fallback_rgb : it->second;
    });
}

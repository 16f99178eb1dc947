// The flow the style dialogs share: opening for a request, Apply, OK, Cancel and closing.
#include "quendal/ui/common/style_dialog_flow.h"

#include "platform/pm/dialog.h"
#include "quendal/ui/resources/ids.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace style_dialog_flow {

namespace {

// Every open dialog; each runs in the thread of the page that opened it.
std::mutex g_open_mutex;
std::vector<ShownStyleDialog> g_open_dialogs;

void Opened(HWND dialog, HWND owner)
{
    std::lock_guard lock(g_open_mutex);
    g_open_dialogs.push_back({dialog, owner});
}

void Closed(HWND dialog)
{
    std::lock_guard lock(g_open_mutex);
    std::erase_if(g_open_dialogs, [&](const ShownStyleDialog& open) { return open.dialog == dialog; });
}

State* StateOf(HWND dialog) { return static_cast<State*>(WinQueryWindowPtr(dialog, QWL_USER)); }

// Ends the dialog: the request is free again, and the window goes with its state and timers.
void Finish(HWND dialog)
{
    if (State* state = StateOf(dialog); state != nullptr && state->request != nullptr) {
        state->request->open = 0;
        if (state->request->dialog == dialog)
            state->request->dialog = 0;
    }
    WinDismissDlg(dialog, DID_CANCEL);
    WinDestroyWindow(dialog);
}

// Writes the choice through the request and lets the owner apply it. False when the dialog went
// meanwhile (the owner's Apply may run a message box, in which the user can close it).
bool ApplyChoice(const Spec& spec, HWND dialog, const State& state)
{
    StyleRequest* request = state.request;
    if (request == nullptr)
        return true;
    const std::int16_t value = spec.chosen(dialog, state);
    if (const HWND picture = WinWindowFromID(request->owner, request->picture); picture != 0 && spec.show_on_owner)
        spec.show_on_owner(picture, value);
    if (request->value != nullptr)
        *request->value = value;
    if (request->owner != 0)
        WinSendMsg(request->owner, WM_COMMAND, MPFROMSHORT(request->command), 0);
    return WinIsWindow(0, dialog) != FALSE;
}

} // namespace

MRESULT DialogProc(const Spec& spec, HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        auto* state = new State;
        state->request = PVOIDFROMMP<StyleRequest>(mp2);
        WinSetWindowPtr(dialog, QWL_USER, state);
        Opened(dialog, state->request != nullptr ? state->request->owner : 0);
        const std::int16_t value =
            state->request != nullptr && state->request->value != nullptr ? *state->request->value : 0;
        spec.show(dialog, *state, value);
        return 0;
    }
    case WM_CONTROL:
        if (State* state = StateOf(dialog); state != nullptr && spec.control)
            spec.control(dialog, *state, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return 0;
    case WM_COMMAND: {
        State* state = StateOf(dialog);
        const USHORT id = SHORT1FROMMP(mp1);
        if (state == nullptr)
            return 0;
        if (id == spec.apply) {
            ApplyChoice(spec, dialog, *state);
        } else if (id == spec.ok) {
            if (ApplyChoice(spec, dialog, *state))
                Finish(dialog);
        } else if (id == spec.cancel || id == DID_CANCEL) {
            // Esc and the close button come as DID_CANCEL: they cancel as the button does.
            Finish(dialog);
        }
        return 0;
    }
    case WM_DESTROY: {
        Closed(dialog);
        State* state = StateOf(dialog);
        WinSetWindowPtr(dialog, QWL_USER, nullptr);
        if (state != nullptr && state->request != nullptr && state->request->dialog == dialog) {
            state->request->open = 0;
            state->request->dialog = 0;
        }
        delete state;
        return 0;
    }
    default: return WinDefDlgProc(dialog, msg, mp1, mp2);
    }
}

} // namespace style_dialog_flow

namespace {

struct DialogOfKind {
    ULONG template_id;
    PFNWP procedure;
};

DialogOfKind DialogOf(StyleDialog kind)
{
    switch (kind) {
    case StyleDialog::Symbol: return {ids::kDlgSymbolStyle, SymbolStyleDialogProc};
    case StyleDialog::LineStyle: return {ids::kDlgLineStyle, LineStyleDialogProc};
    case StyleDialog::FillPattern: return {ids::kDlgFillPattern, FillPatternDialogProc};
    case StyleDialog::Colour: break;
    }
    return {ids::kDlgColour, ColourDialogProc};
}

// The top-level window that holds `window` (the notebook frame of a page).
HWND TopLevelOf(HWND window)
{
    for (HWND parent = WinQueryWindow(window, QW_PARENT); parent != 0 && parent != HWND_DESKTOP;
         parent = WinQueryWindow(window, QW_PARENT))
        window = parent;
    return window;
}

// Beside the page's notebook: to its right with the tops in line, or to its left when the right
// side has no room.
void PlaceBeside(HWND dialog, HWND page)
{
    SWP frame, own;
    if (!WinQueryWindowPos(TopLevelOf(page), &frame) || !WinQueryWindowPos(dialog, &own))
        return;
    constexpr LONG kGap = 8;
    LONG x = frame.x + frame.cx + kGap;
    if (x + own.cx > WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN))
        x = std::max<LONG>(0, frame.x - own.cx - kGap);
    const LONG y = std::max<LONG>(0, frame.y + frame.cy - own.cy);
    WinSetWindowPos(dialog, HWND_TOP, x, y, 0, 0, SWP_MOVE);
}

} // namespace

HWND OpenStyleDialog(StyleDialog kind, HWND page, StyleRequest& request, std::int16_t* value, ULONG picture,
                     USHORT command, const char* title)
{
    if (request.open != 0)
        return 0;
    request.owner = page;
    request.open = 1;
    request.value = value;
    request.picture = picture;
    request.command = command;
    const DialogOfKind dialog = DialogOf(kind);
    request.dialog = WinLoadDlg(HWND_DESKTOP, page, dialog.procedure, 0, dialog.template_id, &request);
    if (request.dialog == 0) {
        request.open = 0;
        return 0;
    }
    if (title != nullptr)
        WinSetWindowText(request.dialog, title);
    PlaceBeside(request.dialog, page);
    WinShowWindow(request.dialog, TRUE);
    return request.dialog;
}

void CloseStyleDialog(StyleRequest& request)
{
    const HWND dialog = request.dialog;
    request.open = 0;
    request.dialog = 0;
    if (dialog != 0 && WinIsWindow(0, dialog)) {
        WinDismissDlg(dialog, DID_CANCEL);
        WinDestroyWindow(dialog);
    }
}

void CloseStyleDialogsOf(HWND owner)
{
    for (const ShownStyleDialog& open : OpenStyleDialogs())
        if (open.owner == owner) {
            // WM_DESTROY gives the request free.
            WinDismissDlg(open.dialog, DID_CANCEL);
            WinDestroyWindow(open.dialog);
        }
}

std::vector<ShownStyleDialog> OpenStyleDialogs()
{
    std::lock_guard lock(style_dialog_flow::g_open_mutex);
    return style_dialog_flow::g_open_dialogs;
}

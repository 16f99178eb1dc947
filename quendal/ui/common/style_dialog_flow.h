// What the four style dialogs share: their state, the Apply, OK and Cancel flow, and closing.
// Each dialog describes only how it shows the first choice, what it reads as the chosen value and
// how the owner's picture shows a value.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/ui/common/style_dialogs.h"

#include <cstdint>

namespace style_dialog_flow {

// One open dialog's own state, kept in its window word.
struct State {
    StyleRequest* request = nullptr;
    bool flag = false; // numbering (symbols) or spline (line styles)
    int colour = 0;    // the colour dialog's choice
};

struct Spec {
    USHORT apply = 0;
    USHORT ok = 0;
    USHORT cancel = 0;
    // Shows the request's value as the first choice and sets the state from it.
    void (*show)(HWND dialog, State& state, std::int16_t value) = nullptr;
    // The value to write for the current choice.
    std::int16_t (*chosen)(HWND dialog, const State& state) = nullptr;
    // Makes the owner's picture control show a value.
    void (*show_on_owner)(HWND picture, std::int16_t value) = nullptr;
    // A WM_CONTROL of the dialog's own controls.
    void (*control)(HWND dialog, State& state, USHORT id, USHORT code) = nullptr;
};

// The whole dialog procedure over a spec.
MRESULT DialogProc(const Spec& spec, HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace style_dialog_flow

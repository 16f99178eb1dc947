// Key codes the window server reports: the key table of virtual keys, the accelerator commands of
// a graph window, and the rule that turns one WM_CHAR into a code.
#pragma once

#include "platform/pm/pm.h"

#include <cstdint>
#include <optional>

namespace pmwin {

// The PC keyboard code of a virtual key under the first modifier present among Alt, Ctrl and
// Shift; none for a key not in the table.
std::optional<uint16_t> VirtualKeyCode(USHORT virtualKey, USHORT keyFlags);

// The code of an accelerator command 257 .. 260 (Shift+F10, Alt+F4, F1, F2); none for others.
std::optional<uint16_t> AcceleratorKeyCode(USHORT command);

// The code WM_CHAR (mp1, mp2) reports; none for a release or a key that reports nothing.
std::optional<uint16_t> CharMessageKeyCode(MPARAM mp1, MPARAM mp2);

inline constexpr uint16_t kCloseKeyCode = 0x6B00; // Alt+F4, and the window's close button

} // namespace pmwin

// Sizes of the dialogs that other code lays out around (dialog units).
#pragma once

#include "platform/os2/os2_types.h"

namespace layout {

// The control dialog fills the menu window's client; the frame is sized to fit it.
inline constexpr LONG kControlDialogWidth = 300;
inline constexpr LONG kControlDialogHeight = 112;

} // namespace layout

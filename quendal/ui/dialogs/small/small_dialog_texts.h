// Texts of the small dialogs (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace small_dialog_texts {

inline constexpr auto kVersion = CP850("Version 1.2");
inline constexpr auto kBuild = CP850("#86");
inline constexpr auto kInvalidSize = CP850("Ungültige Größeneingabe!");

} // namespace small_dialog_texts

// Texts that more than one of the modeless dialogs shows (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace modeless_texts {

inline constexpr auto kNoConverter = CP850("Das Programm 'toravin.exe' konnte im Pfad nicht gefunden werden.");

} // namespace modeless_texts

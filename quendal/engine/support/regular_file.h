// The engine's readers of outside input open it through the platform's regular-file calls; the
// line a data file gets that is no ordinary file.
#pragma once

#include "platform/os2/codepage850.h"
#include "platform/os2/regular_file.h"

// The line a data file that is no ordinary file gets, with its path for %s.
inline constexpr auto kDataFileNotAFile =
    CP850("Das Datenfile '%s' ist keine gewöhnliche Datei (Gerät, Pipe oder Verzeichnis) und wird nicht gelesen.");

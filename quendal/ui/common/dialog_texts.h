// Texts that several dialogs of the user interface show (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace dialog_texts {

inline constexpr auto kTitleWarning = CP850("QUENDAL: Warnung");
inline constexpr auto kTitleWarningPlain = CP850("QUENDAL Warnung");
inline constexpr auto kTitleNote = CP850("QUENDAL: Hinweis");
inline constexpr auto kTitleQuestion = CP850("QUENDAL: Nachfrage");

inline constexpr auto kAskLoadDespiteChanges =
    CP850("Die Änderungen im aktuellen Parameterfile wurden möglicherweise noch nicht gespeichert. Wollen Sie "
          "trotzdem ein neues Parameterfile laden?");
// %s: the file name.
inline constexpr auto kAskOverwrite = CP850("Das File %s existiert. Wollen Sie es überschreiben?");
inline constexpr auto kDrawingBusy = CP850("Der vorhergehende Zeichenprozess ist noch nicht beendet!");

// What a page's entry shows for a file that is not named, and for a point count found from the data.
inline constexpr auto kEmptyName = CP850("< leer >");
inline constexpr auto kAllPoints = CP850("< alle >");

} // namespace dialog_texts

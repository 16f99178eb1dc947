// Titles and messages of the file dialog (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace file_dialog_texts {

// Titles without umlauts pass through CP850 as well, so the dialog gets every text here in one
// encoding and a changed wording needs no other handling.
inline constexpr auto kPaletteLoad = CP850("Palette laden");
inline constexpr auto kPaletteSave = CP850("Palette speichern");
inline constexpr auto kTemplate = CP850("Vorlage laden");
inline constexpr auto kLoadParameters = CP850("Parameterfile laden");
inline constexpr auto kSaveParameters = CP850("Parameterfile speichern");
inline constexpr auto kLegendFile = CP850("ASCII-Legendefile laden");
// Black-and-white and colour export have two titles each but only one FileKind each, so the kind
// alone cannot pick the title: whether JPEG or PostScript is written must be known too.
inline constexpr auto kMonoJpeg = CP850("JPEG-Bitmap (s/w) exportieren");
inline constexpr auto kMonoPostScript = CP850("Postscript-File (s/w) exportieren");
inline constexpr auto kColourJpeg = CP850("JPEG-Bitmap (True Color) exportieren");
inline constexpr auto kColourPostScript = CP850("Postscript-File (Color) exportieren");
inline constexpr auto kAnimation = CP850("FLI-Animation (True Color) exportieren");
inline constexpr auto kPpm = CP850("PPM-File (portable Bitmap, True Color) exportieren");

inline constexpr auto kNewFileForbidden = CP850("Der Filename NEW_FILE darf nicht verwendet werden!");
inline constexpr auto kFixExportPath = CP850("Bitte den Pfad für Export-Files unter 'Optionen' ändern!");
inline constexpr auto kFixAnimationPath = CP850("Bitte den Pfad für FLI-Animationen unter 'Optionen' ändern!");

} // namespace file_dialog_texts

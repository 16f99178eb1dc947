// The texts of the export and print dialog (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

namespace export_texts {

// The file types, by PlotControl.EXPORT_TYPE.
inline constexpr auto kTypeColourPostScript = CP850("Encapsulated Postscript (Color)");
inline constexpr auto kTypeMonoPostScript = CP850("Encapsulated Postscript (Monochrome)");
inline constexpr auto kTypePpm = CP850("PPM (portable Bitmap, True Color)");
// ChooseType tells the types apart by these texts alone, so no two of the five may be equal.
inline constexpr auto kTypeColourJpeg = CP850("JPEG (Bitmap, True Color)");
inline constexpr auto kTypeMonoJpeg = CP850("JPEG (Bitmap, Monochrome)");

// ShowFields writes this caption at every change of type, because the JPEG types replace it with
// kWysiwyg.
inline constexpr auto kTop = CP850("oben");
inline constexpr auto kWysiwyg = CP850("wysiwyg");
inline constexpr auto kInch = CP850("[inch]");
inline constexpr auto kPixel = CP850("[pixel]");
// Must equal what kDpiFormat makes of 300, because ShowUnit compares whole texts; otherwise the
// list would get a second entry for the same resolution. The same holds for kDpi72.
inline constexpr auto kDpi300 = CP850("300 dpi");
inline constexpr auto kDpi72 = CP850("72 dpi");
// The number has to stand first, since ChooseResolution reads it back with LeadingNumber. A
// resolution of 150 becomes "150 dpi", which ShowUnit adds as a third entry.
inline constexpr auto kDpiFormat = CP850("%d dpi");
// Shown on the button when the program call is empty; the tilde marks the next character as the
// mnemonic key.
inline constexpr auto kPrint1 = CP850("Druckbefehl ~1");
inline constexpr auto kPrint2 = CP850("Druckbefehl ~2");

inline constexpr auto kPlacingForExport = CP850("Die wahlfreie Positionierung von Beschriftung/Vektor/Legende wurde "
                                                "noch nicht mit der rechten Maustaste abgeschlossen!");
inline constexpr auto kPlacingForPreview = CP850("Die wahlfreie Positionierung von Beschriftung/Legende wurde noch "
                                                 "nicht mit der rechten Maustaste abgeschlossen!");
inline constexpr auto kBusy = CP850("Der letzte Zeichenprozess ist noch nicht beendet!");
// ReadPixelSize shows this when either side has no leading number, is below 1 or exceeds
// kMaxWindowSide.
inline constexpr auto kBadSize = CP850("Ungültige Größeneingabe!");
inline constexpr auto kNoFlendar = CP850("Das FLENDAR-Commandfile konnte nicht gefunden werden.\nBitte unter "
                                         "'Optionen->Programmaufrufe' korrekt angeben.");
inline constexpr auto kNoViewer = CP850("Das Ghostview-Programm konnte nicht gefunden werden.\nBitte unter "
                                        "'Optionen->Programmaufrufe' korrekt angeben.");
inline constexpr auto kNoPrint1 = CP850("Das Druck-Programm 1 konnte nicht gefunden werden.\nBitte unter "
                                        "'Optionen->Programmaufrufe' korrekt angeben.");
inline constexpr auto kNoPrint2 = CP850("Das Druck-Programm 2 konnte nicht gefunden werden.\nBitte unter "
                                        "'Optionen->Programmaufrufe' korrekt angeben.");
inline constexpr auto kNoConverter = CP850("Das Programm 'toravin.exe' konnte im Pfad nicht gefunden werden.");

} // namespace export_texts

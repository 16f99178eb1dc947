// The texts of the contour pages, their templates, popup menus and messages (code page 850).
#pragma once

#include "platform/os2/codepage850.h"

#include <optional>
#include <string>

namespace contour_texts {

// ---- files page ----------------------------------------------------------------------------------

inline constexpr auto kZName = CP850("Datenfile (Z-Achse)");
// Title of the same group when its entry shows the directory instead of the file name; the XY,
// R/Phi and level files have such pairs too.
inline constexpr auto kZDirectory = CP850("Z-Datenpfad");
inline constexpr auto kXYGroup = CP850("Datenfile (XY-Achsen)"); // until the first refresh
inline constexpr auto kXYName = CP850("Datenfile (X/Y-Achse)");
inline constexpr auto kXYDirectory = CP850("Datenpfad (X/Y-Achse)");
// The R/Phi texts take the place of the X/Y ones for polar data. A text added for X or Y usually
// needs its partner here.
inline constexpr auto kRPhiName = CP850("Datenfile (R/Phi-Achse)");
inline constexpr auto kRPhiDirectory = CP850("Datenpfad (R/Phi-Achse)");
// Titles of the file selection windows, one for each kind of data file.
inline constexpr auto kZBrowse = CP850("QUENDAL: Datenfile (Z-Achse) auswählen");
inline constexpr auto kXYBrowse = CP850("QUENDAL: Datenfile (X/Y-Achsen) auswählen");
inline constexpr auto kRPhiBrowse = CP850("QUENDAL: Datenfile (R/Phi-Achsen) auswählen");

inline constexpr auto kBrowse = CP850("Browse");
// Caption of a push button, not of a label: it switches the count on the files page.
inline constexpr auto kCount = CP850("Anzahl:");
inline constexpr auto kType = CP850("Typ:");
inline constexpr auto kZFirstElement = CP850("Anfangspkt:");
// Used in the X and Y rows. It differs from kZFirstElement by the full stop, so the two are not
// interchangeable character for character.
inline constexpr auto kFirstElement = CP850("Anfangspkt.:");
inline constexpr auto kCopyZ = CP850("Copy Z");
inline constexpr auto kBlockSize = CP850("Blocklänge:");
inline constexpr auto kBytes = CP850("Byte");

// The column (text and shared memory) or record (binary files) labels.
inline constexpr auto kColumn = CP850("Spalte:");
// Takes the place of kColumn in the same label, which the template makes 30 units wide; a longer
// text would be cut off.
inline constexpr auto kRecord = CP850("Blk-Nr.:");
inline constexpr auto kXColumn = CP850("X Spalte:");
inline constexpr auto kYColumn = CP850("Y Spalte:");
inline constexpr auto kRColumn = CP850("R Spalte:");
// The X, Y, R and Phi labels share a width of 46 units in the template, so the longest of them,
// the Phi texts, set the limit.
inline constexpr auto kPhiColumn = CP850("Phi Spalte:");
inline constexpr auto kXRecord = CP850("X Blk-Nr.:");
inline constexpr auto kYRecord = CP850("Y Blk-Nr.:");
inline constexpr auto kRRecord = CP850("R Blk-Nr.:");
inline constexpr auto kPhiRecord = CP850("Phi Blk-Nr.:");

// The tilde marks the letter after it as the menu's mnemonic.
inline constexpr auto kRelativePaths = CP850("~Absolute Datenpfade in relative umwandeln");
inline constexpr auto kRootTitle = CP850("Absoluten Wurzelpfad auswählen");
// The two literals are joined into one text; the blank at the end of the first keeps the words
// apart.
inline constexpr auto kAskIgnoreDrive =
    CP850("Die Laufwerksbuchstaben der absoluten Pfade im Parameterfile stimmen nicht mit dem Laufwerksbuchstaben "
          "des gewählten Wurzelpfads überein. Ignorieren?");

// ---- data page -----------------------------------------------------------------------------------

inline constexpr auto kXData = CP850("Daten (X-Achse)");
inline constexpr auto kYData = CP850("Daten (Y-Achse)");
// R and Phi titles exist for the first two axes; Z keeps its title in both coordinate systems.
inline constexpr auto kRData = CP850("Daten (R-Achse)");
inline constexpr auto kPhiData = CP850("Daten (Phi-Achse)");
inline constexpr auto kZData = CP850("Daten (Z-Achse)");
inline constexpr auto kFactor = CP850("Multiplik.:");
inline constexpr auto kOffset = CP850("Summand:");
inline constexpr auto kTransform = CP850("Darstellung:");
// Z and XY have separate messages because their data types are chosen separately: one file can be
// complex while the other is not.
inline constexpr auto kDegreesNeedComplexZ =
    CP850("Die Umrechnung von Gradzahlen in Faktoren ist nur bei komplexen z-Datentypen möglich");
inline constexpr auto kDegreesNeedComplexXY =
    CP850("Die Umrechnung von Gradzahlen in Faktoren ist nur bei komplexen xy-Datentypen möglich");

// ---- symbol and line page ------------------------------------------------------------------------

inline constexpr auto kSymbols = CP850("Symbole");
// Shared by the check boxes that switch the symbols, the contour lines and the colour areas, so a
// change shows in all three places.
inline constexpr auto kOnOff = CP850("an/aus");
inline constexpr auto kSymbol = CP850("Symbol:");
inline constexpr auto kColour = CP850("Farbe:");
inline constexpr auto kSymbolHeight = CP850("Symbolhöhe:");
inline constexpr auto kInterval = CP850("Intervall:");
inline constexpr auto kContourLines = CP850("Konturlinien");
inline constexpr auto kLevelsRelative = CP850("Z-Koordinatenang. rel.");
inline constexpr auto kLevelGroup = CP850("Datei mit den Z-Koordinaten (+Farben)"); // until the first refresh
// Replaces kLevelGroup when the entry shows the file name, and kLevelDirectory does so for the
// path.
inline constexpr auto kLevelName = CP850("Datei mit Z-Koordinaten (+Farben)");
inline constexpr auto kLevelDirectory = CP850("Dateipfad (Z-Koordinaten ...)");
inline constexpr auto kLevelBrowse = CP850("QUENDAL: Datenfile mit Z-Koordinaten/Farben auswählen");
inline constexpr auto kLine = CP850("Linie:");
inline constexpr auto kLineWidth = CP850("Liniendicke:");
inline constexpr auto kClipData = CP850("Clipping des Datenfelds");
inline constexpr auto kSymbolColourTitle = CP850("QUENDAL: Farbe der Symbole");

// ---- colour page ---------------------------------------------------------------------------------

inline constexpr auto kColourAreas = CP850("Farbflächen");
inline constexpr auto kColourZones = CP850("Farbdichtezonen");
inline constexpr auto kSupportPoints = CP850("Stützstellen der Farbpalette");
inline constexpr auto kZMin = CP850("Z-Min:");
inline constexpr auto kZMax = CP850("Z-Max:");
// This and the next text are the two lines of one row label, the hyphen joining them to a single
// word.
inline constexpr auto kColourCountTop = CP850("Farb-");
inline constexpr auto kColourCountBottom = CP850("Anz.");
inline constexpr auto kHue = CP850("Farbton:");
inline constexpr auto kPosition = CP850("Position:");
// Ends with a blank, unlike the otherwise equal kLevelsRelative.
inline constexpr auto kZonesRelative = CP850("Z-Koordinatenang. rel. ");
inline constexpr auto kBorderLines = CP850("Randlin.");
inline constexpr auto kColourCentre = CP850("Farbmittelpunkt:");

// Names for assistive tools of the controls in the colour page's columns, which show no text.
inline std::string ZoneName(int zone) { return CP850("Farbdichtezone ").c_str() + std::to_string(zone + 1); }
// The umlaut has to pass through CP850 before the number is appended. Points count from 0 in the
// code and from 1 in the name, so point 0 is "Stützstelle 1".
inline std::string SupportPointName(int point) { return CP850("Stützstelle ").c_str() + std::to_string(point + 1); }
// A support point's colour button, named by the colour it shows once it shows one (0xRRGGBB).
inline std::string HueName(int point, std::optional<unsigned long> rgb)
{
    // Plain ASCII needs no conversion; the part with the umlaut below does.
    std::string name = "Farbton " + std::to_string(point + 1);
    // Point 0 with 0xFF8000 gives "Farbton 1: Rot 255, Grün 128, Blau 0". Without a colour the
    // name stays "Farbton 1"; black is a colour like the others and is spoken as three zeros.
    if (rgb)
        name += ": Rot " + std::to_string((*rgb >> 16) & 0xFF) + CP850(", Grün ").c_str() +
                std::to_string((*rgb >> 8) & 0xFF) + ", Blau " + std::to_string(*rgb & 0xFF);
    return name;
}

// The two menu items have different mnemonics, l and s; keep them distinct within the menu.
inline constexpr auto kLoadPalette = CP850("Farbpalette ~laden");
inline constexpr auto kSavePalette = CP850("Farbpalette ~speichern");
inline constexpr auto kAskOverwritePalette = CP850("Wollen Sie die aktuelle Palette überschreiben?");
// %s: the palette file's full name.
inline constexpr auto kPaletteMissing = CP850("Das Paletten-File %s konnte nicht gefunden werden.");
// Like the message above, this one and the two below hold exactly one %s, which must stay in step
// with the arguments used to format them.
inline constexpr auto kPaletteShort = CP850("Lesefehler im Paletten-File %s.");
// For a file that can be read but whose content is not a palette, as opposed to the read error
// above.
inline constexpr auto kPaletteInvalid = CP850("Das Paletten-File %s enthält keine gültige Farbpalette.");
inline constexpr auto kPaletteNotSaved = CP850("Das Paletten-File %s konnte nicht gespeichert werden.");

} // namespace contour_texts

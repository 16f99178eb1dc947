// The texts of the coordinate-system pages (code page 850): those the pages set while they run
// and those of their templates.
#pragma once

#include "platform/os2/codepage850.h"

namespace coordinate_texts {

// Axes page.
inline constexpr auto kXAxis = CP850("X-Achse");
// These constants are built at compile time, and inline constexpr gives all source files that
// include the header one shared definition. CP850 yields an object, not a bare literal, so code
// that needs a plain character pointer takes c_str() from it, as the graph page templates do with
// their own texts.
inline constexpr auto kYAxis = CP850("Y-Achse");
// R and Phi are the polar names of the axes. The labels, tick grids and interpolation choices
// below also come in a Cartesian and a polar form, so a new text that names x or y may need a
// second one.
inline constexpr auto kRAxis = CP850("R-Achse");
inline constexpr auto kPhiAxis = CP850("Phi-Achse");
inline constexpr auto kAutomatic = CP850("Automatik");
inline constexpr auto kMin = CP850("Min:");
inline constexpr auto kMax = CP850("Max:");
inline constexpr auto kMajor = CP850("Major:");
inline constexpr auto kMinor = CP850("Minor:");
inline constexpr auto kInside = CP850("innen");
// The ß takes a single byte in code page 850 (0xE1) but two in UTF-8, so a text with such letters
// must go through CP850 and not be given to a control as a raw literal.
inline constexpr auto kOutside = CP850("außen");
inline constexpr auto kLinear = CP850("linear");
inline constexpr auto kLogarithmic = CP850("logarithmisch");
inline constexpr auto kPolar = CP850("Polarkoordinaten");

// Display page.
inline constexpr auto kAxisRatio = CP850("Achsenverhältnis (100*y/x): ");
// The space after the colon is part of the text. The formula scales the ratio by 100: a y axis
// half as long as the x axis gives 50, equal lengths give 100.
inline constexpr auto kForeground = CP850("Vordergrundfarbe:");
inline constexpr auto kBackground = CP850("Hintergrundfarbe:");
inline constexpr auto kForegroundTitle = CP850("QUENDAL: Vordergrundfarbe");
inline constexpr auto kBackgroundTitle = CP850("QUENDAL: Hintergrundfarbe");
inline constexpr auto kGridGroup = CP850("Gitter");
inline constexpr auto kZeroLinesGroup = CP850("Nulllinien");
// This and the next four texts make five grid choices, as many as kDisplayGridCount; a further
// choice needs a new control number as well.
inline constexpr auto kNoGrid = CP850("kein Gitter");
inline constexpr auto kMajorXY = CP850("Major xy-Tics");
inline constexpr auto kMinorXMajorY = CP850("Minor x, Major y");
inline constexpr auto kMinorYMajorX = CP850("Minor y, Major x");
inline constexpr auto kMinorXY = CP850("Minor xy-Tics");
// Polar wording for the tick grids. The ampersand is shown as it stands, since Presentation
// Manager marks mnemonics with a tilde.
inline constexpr auto kRPhiTicks = CP850("R- & Phi-Tics");
inline constexpr auto kRTicks = CP850("R-Tics");
inline constexpr auto kPhiTicks = CP850("Phi-Tics");
// Four choices from here to kBothZero, matching kDisplayZeroLinesCount.
inline constexpr auto kNoZeroLines = CP850("keine Nulllinien");
inline constexpr auto kYZero = CP850("y = 0");
inline constexpr auto kXZero = CP850("x = 0");
inline constexpr auto kBothZero = CP850("beide");

// Axis-text page.
inline constexpr auto kXLabel = CP850("X:");
inline constexpr auto kYLabel = CP850("Y:");
inline constexpr auto kPhiLabel = CP850("Phi:");
inline constexpr auto kRLabel = CP850("R:");
inline constexpr auto kAxisLabelsGroup = CP850("Achsenbeschriftung");
inline constexpr auto kTitleGroup = CP850("Plot-Titel:");
inline constexpr auto kNumbersGroup = CP850("Achsenziffern");
inline constexpr auto kFontSize = CP850("Schriftgrad:");
// The variant for a place without a size of its own: "s.o." sends the user to the size given
// further up.
inline constexpr auto kFontSizeAbove = CP850("Schriftgrad: (s.o.)");
inline constexpr auto kFont = CP850("Font:");
inline constexpr auto kXDecimals = CP850("Max. Anzahl Dezimalst. X-Achse:");
inline constexpr auto kYDecimals = CP850("Max. Anzahl Dezimalst. Y-Achse:");
inline constexpr auto kRDecimals = CP850("Max. Anzahl Dezimalst. R-Achse:");
inline constexpr auto kShowFileName = CP850("Parameterdateiname einblenden");

// Legend page.
inline constexpr auto kLegendEntries = CP850("Legendeneinträge für Graph Nr.");
inline constexpr auto kRowsBack = CP850("<<");
inline constexpr auto kRowsForward = CP850(">>");
inline constexpr auto k3DLook = CP850("3D-Optik");
inline constexpr auto kColouredTexts = CP850("Texte farbig");
inline constexpr auto kLegendOn = CP850("Legende an");
inline constexpr auto kPositionGroup = CP850("Position");
// Four corners and the free position make five texts, matching the control numbers 520 to 524.
inline constexpr auto kTopLeft = CP850("oben links");
inline constexpr auto kBottomLeft = CP850("unten links");
inline constexpr auto kTopRight = CP850("oben rechts");
inline constexpr auto kBottomRight = CP850("unten rechts");
inline constexpr auto kFree = CP850("frei");
inline constexpr auto kFreePlaced = CP850("frei (x)");
inline constexpr auto kBoxLength = CP850("Boxlänge:");
inline constexpr auto kLineSpacing = CP850("Zeilenabstand:");
inline constexpr auto kLegendFontSize = CP850("Schriftgrad (pt):");
inline constexpr auto kLegendFont = CP850("Schriftart:");
// The tilde makes the next letter the mnemonic, here L; the following text uses P, so the two do
// not collide in one menu.
inline constexpr auto kLegendFromFile = CP850("~Legendeneinträge aus ASCII-File laden");
inline constexpr auto kLegendDefaults = CP850("~Parameter auf Standardwerte zurücksetzen");
inline constexpr auto kWarningTitle = CP850("QUENDAL: Warnung");
inline constexpr auto kAskOverwriteEntries = CP850("Wollen Sie die aktuellen Legendeneinträge überschreiben?");
inline constexpr auto kAskResetParameters = CP850("Sollen die aktuellen Parameter gelöscht werden?");
// The %s takes the file name, so the text has to pass through a printf-style formatter with
// exactly one string argument. The buffer must hold the sentence plus the longest name.
inline constexpr auto kLegendFileMissing = CP850("Das Legende-File %s konnte nicht gefunden werden.");
// Covers a name that exists but is a device, pipe or directory, which kLegendFileMissing would
// describe wrongly. It also takes one %s.
inline constexpr auto kLegendFileNotAFile =
    CP850("Das Legende-File %s ist keine gewöhnliche Datei (Gerät, Pipe oder Verzeichnis) und wird nicht gelesen.");
inline constexpr auto kLegendFileTooLarge = CP850("Das Legende-File %s ist größer, als ein Legende-File sein kann.");

// Z-axis page.
inline constexpr auto kZRangeGroup = CP850("Z-Achse");
inline constexpr auto kZMin = CP850("Z-Min:");
inline constexpr auto kZMax = CP850("Z-Max:");
inline constexpr auto kZLog = CP850("logarithmische Darstellung");
inline constexpr auto kColourTicks = CP850("Farbtickmarks");
inline constexpr auto kLineGrid = CP850("Liniengitter");
inline constexpr auto kInterpolationGroup = CP850("Z-Dateninterpolation");
inline constexpr auto kZDecimals = CP850("Max. Anzahl Dezimalst. Z-Achse:");
inline constexpr auto kInterpolation2D = CP850("2D-Interpolation(X/Y)");
inline constexpr auto kInterpolationY = CP850("1D-Interpolation(Y)");
inline constexpr auto kInterpolationX = CP850("1D-Interpolation(X)");
// The polar forms follow in the same order as the three above: both axes, then Phi, then R.
// kInterpolationOff names no axis and so fits both systems.
inline constexpr auto kInterpolation2DPolar = CP850("2D-Interpolation(R/Phi)");
inline constexpr auto kInterpolationPhi = CP850("1D-Interpolation(Phi)");
inline constexpr auto kInterpolationR = CP850("1D-Interpolation(R)");
inline constexpr auto kInterpolationOff = CP850("Interpolation aus");

// Z-legend page.
inline constexpr auto kZLabelGroup = CP850("Legendenbeschriftung");
// Right, left, top, bottom is also the order of the position controls counted from
// kZLegendFirstPosition (1711 to 1714).
inline constexpr auto kRight = CP850("rechts");
inline constexpr auto kLeft = CP850("links");
inline constexpr auto kTop = CP850("oben");
inline constexpr auto kBottom = CP850("unten");
inline constexpr auto kZLegendShown = CP850("Legende darstellen");
// The percent sign here is plain text. Unlike the legend-file messages, this and kBoxOffset must
// not be used as format strings.
inline constexpr auto kBoxScale = CP850("Boxskalierung [%]:");
inline constexpr auto kBoxOffset = CP850("Boxoffset von der Plotmitte [%]:");
inline constexpr auto kZFontSize = CP850("Schriftgrad [pt]:");
inline constexpr auto kQuestionTitle = CP850("QUENDAL: Nachfrage");
inline constexpr auto kAskDeleteZLegend = CP850("Wollen Sie die Legende wirklich löschen?");

} // namespace coordinate_texts

// The texts of the graph pages (code page 850): messages, questions, and the titles and labels
// that change at run time. The fixed labels are the templates'.
#pragma once

#include "platform/os2/codepage850.h"

namespace graph_texts {

// %d: a graph number from 1.
inline constexpr char kGraphTitle[] = "Graph %d";

// ---- general page -------------------------------------------------------------------------------

inline constexpr auto kMaxGraphs = CP850("Die maximale Anzahl von Graphen ist erreicht!");
// %u: the graph number.
inline constexpr auto kAskDelete = CP850("Wollen Sie Graph Nr. %u wirklich löschen?");

// ---- popup menu 150 (%d: the page's graph number) -----------------------------------------------

inline constexpr auto kReplaceBy = CP850("Graph %d ~ersetzen durch");
// The tilde marks the letter that chooses the item from the keyboard. The five texts set at run
// time use e, t, D, p and f; a changed text needs a letter that is still free in the menu.
inline constexpr auto kSwapWith = CP850("Graph %d ~tauschen mit");
// The %d may stand anywhere in the text, but there must be exactly one: SetItemText passes a
// single number to each of these formats.
inline constexpr auto kReload = CP850("~Datenfiles von Graph %d neu laden");
inline constexpr auto kSameDirectories = CP850("Alle Daten~pfade an Graph %d (Y-Achse) angleichen");
// Differs from the text above only in its noun and its letter, f instead of p, so the two
// neighbouring items can be told apart from the keyboard.
inline constexpr auto kSameNames = CP850("Alle Daten~filenamen an Graph %d (Y-Achse) angleichen");
// %d %d: this graph, the other graph.
inline constexpr auto kAskReplace =
    CP850("Die Parameter von Graph %d werden mit den Parametern\nvon Graph %d überschrieben! Aktion fortsetzen?");
// Takes one number, unlike kAskReplace: a new graph has no number to name. A second %d here would
// read an argument that is not passed.
inline constexpr auto kAskNew = CP850(
    "Die Parameter von Graph %d werden mit den Parametern\neines neuen Graphen überschrieben! Aktion fortsetzen?");
// %s: the directory or the file name.
inline constexpr auto kAskSameDirectories =
    CP850("Die Datenpfade (X, Y, Fehlerb.) aller Graphen werden auf\n%s\ngesetzt. Aktion fortsetzen?");
// The name is put on a line of its own by the two line breaks, so a long one does not tear the
// sentence apart.
inline constexpr auto kAskSameNames =
    CP850("Die Datenfilenamen (X, Y, Fehlerb.) aller Graphen werden auf\n%s\ngesetzt. Aktion fortsetzen?");
inline constexpr auto kRootTitle = CP850("Absoluten Wurzelpfad auswählen");
// The two literals are joined without a separator, so the blank at the end of the first one is
// needed between the words.
inline constexpr auto kAskIgnoreDrive =
    CP850("Die Laufwerksbuchstaben der absoluten Pfade im Parameterfile stimmen nicht mit dem Laufwerksbuchstaben "
          "des gewählten Wurzelpfads überein. Ignorieren?");

// ---- files page ---------------------------------------------------------------------------------

inline constexpr auto kEmptyName = CP850("< leer >");
inline constexpr auto kAllPoints = CP850("< alle >");
inline constexpr auto kColumn = CP850("Spalte:");
inline constexpr auto kRecord = CP850("Blk-Nr.:");
// The limit is spelled out in the text and not filled in, so it has to be edited by hand when the
// limit changes.
inline constexpr auto kTooManyPoints = CP850("Es können maximal 20 Millionen Daten eingelesen werden!");

// The group titles of the three files, as names and as directories, in Cartesian and polar plots,
// and the titles of their file dialogs.
inline constexpr auto kYName = CP850("Datenfile (Y-Achse)");
inline constexpr auto kYDirectory = CP850("Datenpfad (Y-Achse)");
inline constexpr auto kYBrowse = CP850("QUENDAL: Datenfile (Y-Achse) auswählen");
// The R texts repeat the Y texts with the other axis letter. A change of wording in one set has to
// be made in the other as well, or Cartesian and polar plots will differ.
inline constexpr auto kRName = CP850("Datenfile (R-Achse)");
inline constexpr auto kRDirectory = CP850("Datenpfad (R-Achse)");
inline constexpr auto kRBrowse = CP850("QUENDAL: Datenfile (R-Achse) auswählen");
inline constexpr auto kXName = CP850("Datenfile (X-Achse)");
inline constexpr auto kXDirectory = CP850("Datenpfad (X-Achse)");
inline constexpr auto kXBrowse = CP850("QUENDAL: Datenfile (X-Achse) auswählen");
// The counterpart of kXName for polar plots, where the angle takes the place of x.
inline constexpr auto kPhiName = CP850("Datenfile (Phi-Achse)");
inline constexpr auto kPhiDirectory = CP850("Datenpfad (Phi-Achse)");
inline constexpr auto kPhiBrowse = CP850("QUENDAL: Datenfile (Phi-Achse) auswählen");
// The error-bar texts name no axis, so one set serves Cartesian and polar plots alike.
inline constexpr auto kErrorName = CP850("Datenfile (Fehlerbalken)");
inline constexpr auto kErrorDirectory = CP850("Datenpfad (Fehlerbalken)");
inline constexpr auto kErrorBrowse = CP850("QUENDAL: Datenfile (Fehlerbalken) auswählen");
inline constexpr auto kCopyY = CP850("Copy Y");
inline constexpr auto kCopyR = CP850("Copy R");
// Shortened by hand with a full stop; the R text below is cut at the same place, so both have the
// same length.
inline constexpr auto kYColumnWise = CP850("Y-Daten spaltenw.");
inline constexpr auto kRColumnWise = CP850("R-Daten spaltenw.");

// ---- data page ----------------------------------------------------------------------------------

inline constexpr auto kXData = CP850("Daten (X-Achse)");
inline constexpr auto kYData = CP850("Daten (Y-Achse)");
inline constexpr auto kPhiData = CP850("Daten (Phi-Achse)");
inline constexpr auto kRData = CP850("Daten (R-Achse)");
inline constexpr auto kRealPart = CP850("Realteil");
// The umlaut shows why the texts go through CP850: in code page 850 it is the single byte 0x84,
// whereas UTF-8 needs two bytes.
inline constexpr auto kImaginaryPart = CP850("Imaginärteil");
inline constexpr auto kXDegreesRefused =
    CP850("Die Umrechnung von Gradzahlen in Faktoren ist nur bei komplexen x-Datentypen möglich");
// The axis letter stands inside the sentence, so x and y each have a whole text and neither is put
// together at run time.
inline constexpr auto kYDegreesRefused =
    CP850("Die Umrechnung von Gradzahlen in Faktoren ist nur bei komplexen y-Datentypen möglich");

// ---- display page -------------------------------------------------------------------------------

inline constexpr auto kSymbolsOrLines = CP850("Symbole und/oder Linien");
inline constexpr auto kBarChart = CP850("Säulendiagramm");
inline constexpr auto kLines = CP850("Linien");
inline constexpr auto kSymbols = CP850("Symbole");
// Names both parts, next to the texts for lines alone and symbols alone; the three should keep the
// same words.
inline constexpr auto kLinesAndSymbols = CP850("Linien und Symbole");
inline constexpr auto kSymbolButton = CP850("Symbol:");
inline constexpr auto kPatternButton = CP850("Muster:");
inline constexpr auto kGraphColourTitle = CP850("QUENDAL: Farbe des Graphen");
// Repeats the form of the title above and differs only in what is coloured, so the user can tell
// which colour is being chosen.
inline constexpr auto kErrorColourTitle = CP850("QUENDAL: Farbe der Fehlerbalken");

} // namespace graph_texts

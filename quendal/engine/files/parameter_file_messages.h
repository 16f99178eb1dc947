// The messages of loading and saving parameter files, in code page 850.
#pragma once

#include "platform/os2/codepage850.h"

namespace parameter_file_messages {

// These texts are printf formats. The number, type and order of their conversions must match the
// arguments at each call, so a reworded message must keep them.
inline constexpr auto kReadErrorHeader = CP850("Lesefehler im Parameter-File %s beim Einlesen des Koordinatensystems.");
inline constexpr auto kNotFound = CP850("Das Parameter-File %s konnte nicht gefunden werden.");
// Chosen instead of kNotFound when the file could not be opened although its path exists.
inline constexpr auto kUnreadable = CP850("Das Parameter-File %s konnte nicht gelesen werden.");
inline constexpr auto kWrongFormat = CP850("Das Parameter-File %s hat das falsche Format.");
inline constexpr auto kNotAFile =
    CP850("Das Parameter-File %s ist keine gewöhnliche Datei (Gerät, Pipe oder Verzeichnis).");
inline constexpr auto kTooLarge = CP850("Das Parameter-File %s ist größer, als ein Parameter-File sein kann.");
inline constexpr auto kTooManyGraphs = CP850("Das Parameter-File %s enthält zu viele Graphen.");
// Reported as a second message right after kTooManyGraphs, with MAX_NR_OF_GRAPHS as its number.
inline constexpr auto kShowsOnly = CP850("QUENDAL stellt nur %d davon dar.");
// The path comes first, then the graph number counted from 1.
inline constexpr auto kReadErrorGraph = CP850("Lesefehler im Parameter-File %s bei Graph %d.");
inline constexpr auto kReadErrorZLegend = CP850("Lesefehler im Parameter-File %s. beim Einlesen der 3D-Legende");
inline constexpr auto kReadErrorContour = CP850("Lesefehler im Parameter-File %s beim Einlesen der 3D-Kontur.");
inline constexpr auto kReadErrorAnnotation = CP850("Lesefehler im Parameter-File %s bei Text/Vektor %d.");
inline constexpr auto kInvalidValue = CP850("Das Parameter-File %s enthält einen ungültigen Wert (%s).");
// Takes path, graph number and field name, in that order; the field name is the one returned by
// InvalidGraphField.
inline constexpr auto kInvalidGraphValue =
    CP850("Das Parameter-File %s enthält bei Graph %d einen ungültigen Wert (%s).");
// Here the number comes before the path, the reverse of the read errors above; the same holds for
// the vector message.
inline constexpr auto kTextNotDrawable =
    CP850("Text %d des Parameter-Files %s hat keine darstellbare Position und wird nicht gezeichnet "
          "(mit \"neu positionieren\" läßt er sich neu setzen).");
inline constexpr auto kVectorNotDrawable =
    CP850("Vektor %d des Parameter-Files %s hat keine darstellbaren Punkte und wird nicht gezeichnet "
          "(mit \"neu positionieren\" läßt er sich neu setzen).");
inline constexpr auto kNoValidSize = CP850("Das Parameter-File %s nennt keine gültige Breite und Höhe.");

// The two strings join without a gap, so the directory has to arrive with its trailing separator.
inline constexpr auto kSaveError = CP850("Fehler beim Speichern der Datei '%s%s'!");
inline constexpr auto kSaveErrorHint = CP850("File schreibgeschützt oder Festplatte voll?");
// Takes no arguments and is logged before kSaveError, which then follows it without clearing the
// log.
inline constexpr auto kInvalidGraphNumber = CP850("Fehler beim Speichern: Ungültige Graphnummer gefunden!");
inline constexpr auto kConversionError = CP850("Fehler beim Schreiben der Parameterdatei!");

} // namespace parameter_file_messages

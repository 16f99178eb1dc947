// The texts of the free-text and vector pages (code page 850): those the pages use while they
// run and those of their templates.
#pragma once

#include "platform/os2/codepage850.h"

namespace annotation_texts {

// Tabs and status lines of a pair, with its number from 1.
inline constexpr auto kTextTab = CP850("Text %d");
inline constexpr auto kVectorTab = CP850("Vektor %d");
inline constexpr auto kTooManyPairs = CP850("Die maximale Anzahl von Zusatzbeschriftungen ist erreicht!");

// Text page.
inline constexpr auto kTextGroup = CP850("Beschriftung:");
inline constexpr auto kFont = CP850("Font:");
inline constexpr auto kFontSize = CP850("Schriftgrad:");
inline constexpr auto kAngle = CP850("Winkel:");
inline constexpr auto kLineSpacing = CP850("Zeilenabstand:");
inline constexpr auto kColour = CP850("Farbe:");
inline constexpr auto kBoxGroup = CP850("Box");
inline constexpr auto kShowBox = CP850("Box darstellen");
inline constexpr auto kFrameInForeground = CP850("Umrandung in Vordergrundfarbe");
inline constexpr auto kFillBox = CP850("Box füllen");
inline constexpr auto kBoxLength = CP850("Boxlänge:");
inline constexpr auto kPlaceAgain = CP850("neu positionieren");
inline constexpr auto kTextColourTitle = CP850("QUENDAL: Beschriftungsfarbe");
inline constexpr auto kBoxColourTitle = CP850("QUENDAL: Boxhintergrundfarbe");

// Vector page.
inline constexpr auto kVectorGroup = CP850("Vektor");
inline constexpr auto kShowVector = CP850("Vektor darstellen");
inline constexpr auto kNoHead = CP850("ohne Pfeilspitze");
inline constexpr auto kOneHead = CP850("Pfeilspitze einseitig");
inline constexpr auto kTwoHeads = CP850("Pfeilspitze doppelseitig");
inline constexpr auto kLineWidth = CP850("Liniendicke:");
inline constexpr auto kMove = CP850("verschieben");
inline constexpr auto kVectorColourTitle = CP850("QUENDAL: Farbe des Vektors");

// The buttons of both pages.
inline constexpr auto kApply = CP850("~Anwenden");
inline constexpr auto kOk = CP850("~Ok");
inline constexpr auto kAdd = CP850("~Hinzufügen");

} // namespace annotation_texts

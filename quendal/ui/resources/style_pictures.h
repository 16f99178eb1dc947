// The style pictures: small images of the marker symbols, line styles and bar fill patterns that
// the pages and the style dialogs show. They are drawn once through the plot's own routines on a
// PLplot page, so a picture always shows what the plot will draw.
#pragma once

#include "platform/pm/pm.h"

namespace style_pictures {

// Picture sizes in pixels.
inline constexpr LONG kSymbolSide = 32;
inline constexpr LONG kLineWidth = 48;
inline constexpr LONG kLineHeight = 24;
inline constexpr LONG kPatternSide = 32;

// Pointer resource ids of the picture a record value shows; values outside a table show the
// picture of what the plot draws for them.
ULONG SymbolPicture(int symbol);   // SYMBOL mod 100
ULONG LinePicture(int line_style); // LINE_STYLE mod 10
ULONG PatternPicture(int symbol);  // a bar chart's SYMBOL mod 100: 1..8, 0 and above 8 show 8

// Draws the pictures and registers them as pointer resources; once per process, later calls do
// nothing. Without PLplot's fonts the pictures stay blank tiles.
void RegisterStylePictures();

} // namespace style_pictures

// Relative width corrections between the PostScript printer fonts and the vector fonts.
#pragma once

namespace grelan {

// Correction for glyph number n drawn in font (1..8); extended tells whether the extended vector
// font set (more than 2000 glyphs) is loaded, without which every glyph takes index 0.
double PsWidthCorrection(int font, int glyph, bool extended);

// The table index of glyph n in font (exposed for tests).
int PsWidthIndex(int font, int glyph, bool extended);

} // namespace grelan

// Accents for the vector fonts, which have no accented letters: strokes added to the plain
// letter's glyph, placed by its ink.
#pragma once

#include "grelan/hershey_font.h"
#include "grelan/text_cp850.h"

namespace grelan {

// The letter's glyph with the accent's strokes added (the dot of an i taken away where the
// accent replaces it); the advance stays the letter's.
Glyph WithAccent(Glyph letter, Accent accent);

} // namespace grelan

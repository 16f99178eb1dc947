// The vector-font text path: lengths of texts and their strokes in device coordinates.
#pragma once

#include "grelan/hershey_decode.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <string_view>

namespace grelan {

// PLplot's rounding: halves away from zero.
inline PLINT RoundAway(PLFLT v) { return static_cast<PLINT>(v < 0 ? v - 0.5 : v + 0.5); }

// Scale of the glyphs at a super- or subscript level, relative to the level-0 scale.
PLFLT LevelScale(int level);

// Length in mm of decoded text at character height ht (mm); fonts 5..8 advance once.
PLFLT VectorTextLength(const HersheyFont& set, const std::vector<TextItem>& items, PLFLT ht);

// Strokes text at device point (refx, refy) along xform through the stream's line entry point,
// clipped to its clip window. base 0: reference point at the middle of the character height;
// anything else: on the base line.
void StrokeVectorText(PLStream* pls, const HersheyFont& set, PLINT base, const PLFLT* xform, PLINT refx, PLINT refy,
                      std::string_view text);

} // namespace grelan

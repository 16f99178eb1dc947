// The vector-font text path: lengths of texts and their strokes in device coordinates.
#pragma once

#include "grelan/hershey_decode.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>
#include <string_view>

namespace grelan {

// Device coordinates of texts stay within this bound, so that sums of a few of them cannot
// overflow; far beyond any page, where everything is clipped anyway.
inline constexpr PLINT kDeviceCoordinateLimit = 1 << 28;

// PLplot's rounding: halves away from zero; saturated at the bound, and 0 for NaN.
inline PLINT RoundAway(PLFLT v)
{
    if (!(v == v))
        return 0;
    const PLFLT bounded = std::clamp(v, PLFLT{-kDeviceCoordinateLimit}, PLFLT{kDeviceCoordinateLimit});
    return static_cast<PLINT>(bounded < 0 ? bounded - 0.5 : bounded + 0.5);
}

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

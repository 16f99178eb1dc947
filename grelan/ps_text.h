// PostScript text: writes a text into a PostScript device's file in the prolog's re-encoded
// printer fonts, with levels, lines, Greek, plus-minus and German letters, and widens the box.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <string_view>

namespace grelan {

// base as plstr takes it (0, 1, 2, -2); refx, refy in device units.
void WritePsText(PLStream* pls, PLINT base, const PLFLT* xform, PLINT refx, PLINT refy, std::string_view text);

} // namespace grelan

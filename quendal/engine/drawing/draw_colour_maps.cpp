// The colour maps every plotting stream starts with.
#include <array>

#include "grelan/grelan.h"
#include "quendal/engine/drawing/draw_page.h"
#include "quendal/engine/drawing/draw_primitives.h"

void QUENDAL_SETUP_COLOUR_MAPS()
{
    plfontld(1);
    plsesc('#');
    // The whole table is set, not only the five entries that differ from the library's
    // defaults: PLplot's defaults for entries 7 and 14 are not the colours the program shows.
    std::array<PLINT, kProgramColourCount> r{}, g{}, b{};
    for (std::size_t i = 0; i < kColourMap0.size(); ++i) {
        r[i] = kColourMap0[i].r;
        g[i] = kColourMap0[i].g;
        b[i] = kColourMap0[i].b;
    }
    plscmap0(r.data(), g.data(), b.data(), kProgramColourCount);
    plscmap1n(100);
}

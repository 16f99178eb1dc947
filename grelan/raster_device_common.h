// What the screen and the PPM device share: stream settings, page size rules, colour tables.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>
#include <cstdint>

namespace grelan::raster {

constexpr int kColourTableSize = 512; // 0..255 colour map 0, 256..511 colour map 1
constexpr int kColourMapSize = 256;
constexpr double kPixelsPerMm = 3.0;

// Settings both devices give the stream at init: they fill polygons, handle flushes and draw
// every text themselves (through the Hershey stroker).
void SetRasterStreamFields(PLStream* pls, bool interactive);

struct PageSize {
    int width;
    int height;
};
// Width: xlength or 640, at least 50, at most maxWidth, then down to a multiple of 4.
// Height: ylength or 480, at least 50, at most maxHeight.
PageSize RasterPageSize(PLINT xlength, PLINT ylength, int maxWidth, int maxHeight);

// An index into a colour map of count entries (at most 256), clamped into it.
inline int ClampColourIndex(PLINT index, PLINT count)
{
    const int last = std::clamp<PLINT>(count, 1, kColourMapSize) - 1;
    return std::clamp<PLINT>(index, 0, last);
}

// Calls store(i, colour) for the first count entries of map, at most 256.
template <typename Store>
void ForEachMapColour(const PLColor* map, PLINT count, Store store)
{
    if (map == nullptr)
        return;
    const int n = std::clamp<PLINT>(count, 0, kColourMapSize);
    for (int i = 0; i < n; ++i)
        store(i, map[i]);
}

// The drawing colour's table entry for the current colour map (state 2 or 3).
template <typename Pixel>
Pixel SelectedColour(const PLStream* pls, const Pixel* table, bool map1)
{
    return map1 ? table[kColourMapSize + ClampColourIndex(pls->icol1, pls->ncol1)]
                : table[ClampColourIndex(pls->icol0, pls->ncol0)];
}

// States 2 and 3 select the drawing colour; 5 and 6 refill the table's half of colour map 0 or 1
// with make(colour) (the current pixel stays). Other states (the pen width) change nothing.
template <typename Pixel, typename Current, typename Make>
void ApplyColourState(const PLStream* pls, PLINT op, Pixel* table, Current& current, Make make)
{
    switch (op) {
    case PLSTATE_COLOR0:
    case PLSTATE_COLOR1: current = SelectedColour(pls, table, op == PLSTATE_COLOR1); break;
    case PLSTATE_CMAP0:
        ForEachMapColour(pls->cmap0, pls->ncol0, [&](int i, const PLColor& c) { table[i] = make(c); });
        break;
    case PLSTATE_CMAP1:
        ForEachMapColour(pls->cmap1, pls->ncol1, [&](int i, const PLColor& c) { table[kColourMapSize + i] = make(c); });
        break;
    default: break;
    }
}

// Stream fields both devices reset when they are tidied.
void ResetRasterStreamFields(PLStream* pls);

} // namespace grelan::raster

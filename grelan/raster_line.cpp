// Bresenham lines with both end points, walked from the end with the smaller major coordinate.
#include "grelan/raster_surface.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace grelan::raster {
namespace {

__extension__ typedef __int128 Wide;

struct Walk {
    int64_t major0, minor0;           // start, the end point with the smaller major coordinate
    int64_t dMajor, dMinor;           // dMajor >= dMinor >= 0
    int64_t minorStep;                // +1 or -1
    int64_t majorLo, majorHi;         // clip range of the major axis
    int64_t minorLo, minorHi;         // clip range of the minor axis
    int64_t majorStride, minorStride; // bytes per step along each axis
    bool xMajor;
};

// Walks only the part of the major range that lies in the clip rectangle; the minor position at
// the first pixel is computed directly, so the pixels are exactly those of the full walk.
template <int Bpp>
int32_t WalkLine(const Surface& s, uint32_t pixel, const Walk& w)
{
    const int64_t kStart = std::max<int64_t>(0, w.majorLo - w.major0);
    const int64_t kEnd = std::min<int64_t>(w.dMajor, w.majorHi - w.major0);
    if (kStart > kEnd)
        return 0;
    const int64_t half = w.dMajor / 2;
    int64_t steps = 0;
    int64_t err = -half; // accumulated minor error minus the threshold; a step is due when > 0
    if (kStart > 0) {
        const Wide acc = static_cast<Wide>(kStart) * w.dMinor;
        steps = static_cast<int64_t>((acc + w.dMajor - half - 1) / w.dMajor);
        err = static_cast<int64_t>(acc - half - static_cast<Wide>(steps) * w.dMajor);
    }
    int64_t major = w.major0 + kStart;
    int64_t minor = w.minor0 + steps * w.minorStep;
    int64_t offset = major * w.majorStride + minor * w.minorStride;
    const auto limit = static_cast<int64_t>(s.size) - Bpp;
    for (int64_t k = kStart; k <= kEnd; ++k) {
        if (minor >= w.minorLo && minor <= w.minorHi) {
            if (offset < 0 || offset > limit) {
                std::fprintf(stderr, "PmWinLine Buffer range ERROR! (x=%d)\n",
                             static_cast<int>(w.xMajor ? major : minor));
                return 1;
            }
            StorePixel<Bpp>(s.pixels + offset, pixel);
        } else if (w.minorStep > 0 ? minor > w.minorHi : minor < w.minorLo) {
            break; // the line has left the clip rectangle for good
        }
        err += w.dMinor;
        if (err > 0) {
            minor += w.minorStep;
            offset += w.minorStep * w.minorStride;
            err -= w.dMajor;
        }
        ++major;
        offset += w.majorStride;
    }
    return 0;
}

} // namespace

int32_t Line(const Surface& s, uint32_t pixel, int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    if (s.pixels == nullptr)
        return 0;
    const int64_t adx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int64_t ady = y2 > y1 ? y2 - y1 : y1 - y2;
    const int64_t xLo = std::max<int64_t>(0, s.clipXMin), yLo = std::max<int64_t>(0, s.clipYMin);
    Walk w{};
    w.xMajor = adx >= ady;
    if (w.xMajor) {
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        w = {x1,  y1, adx, ady, y2 >= y1 ? 1 : -1, xLo, s.clipXMax, yLo, s.clipYMax, s.bytesPerPixel, s.bytesPerRow,
             true};
    } else {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        w = {y1,         x1,  ady,        adx,           x2 >= x1 ? 1 : -1, yLo,
             s.clipYMax, xLo, s.clipXMax, s.bytesPerRow, s.bytesPerPixel,   false};
    }
    switch (s.bytesPerPixel) {
    case 1: return WalkLine<1>(s, pixel, w);
    case 2: return WalkLine<2>(s, pixel, w);
    case 3: return WalkLine<3>(s, pixel, w);
    default: return 0;
    }
}

} // namespace grelan::raster

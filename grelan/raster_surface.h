// The rasteriser's view of a pixel buffer: 8-, 16- or 24-bit pixels, rows upward, a clip rectangle.
#pragma once

#include "grelan/pmwin.h"

#include <cstdint>
#include <cstring>

namespace grelan::raster {

struct Surface {
    uint8_t* pixels = nullptr;
    uint64_t size = 0; // bytes of pixel memory
    int64_t bytesPerRow = 0;
    int32_t bytesPerPixel = 0; // 1, 2 or 3 (RGB bytes); other values draw nothing
    int32_t clipXMin = 0, clipXMax = -1;
    int32_t clipYMin = 0, clipYMax = -1;
};

inline Surface SurfaceOf(const PmWinBitmap& bitmap)
{
    Surface s;
    s.pixels = bitmap.pixels;
    s.size = bitmap.size;
    s.bytesPerRow = bitmap.bytesPerRow;
    s.bytesPerPixel = bitmap.bytesPerPixel;
    s.clipXMin = bitmap.clipXMin;
    s.clipXMax = bitmap.clipXMax;
    s.clipYMin = bitmap.clipYMin;
    s.clipYMax = bitmap.clipYMax;
    return s;
}

// Coordinates are compared as unsigned values, so negative ones always lie outside.
inline bool InsideRange(int64_t v, int32_t lo, int32_t hi) { return v >= 0 && v >= lo && v <= hi; }

template <int Bpp>
inline void StorePixel(uint8_t* at, uint32_t pixel)
{
    if constexpr (Bpp == 1) {
        *at = static_cast<uint8_t>(pixel);
    } else if constexpr (Bpp == 2) {
        const auto v = static_cast<uint16_t>(pixel);
        std::memcpy(at, &v, 2);
    } else {
        // 24-bit pixels hold 0xRRGGBB and are stored in R, G, B byte order.
        at[0] = static_cast<uint8_t>(pixel >> 16);
        at[1] = static_cast<uint8_t>(pixel >> 8);
        at[2] = static_cast<uint8_t>(pixel);
    }
}

// Byte offset of (x, y), or -1 when the pixel would not lie wholly inside the pixel memory.
inline int64_t PixelOffset(const Surface& s, int64_t x, int64_t y)
{
    const int64_t offset = y * s.bytesPerRow + x * s.bytesPerPixel;
    if (offset < 0 || s.pixels == nullptr ||
        static_cast<uint64_t>(offset) + static_cast<uint64_t>(s.bytesPerPixel) > s.size) {
        return -1;
    }
    return offset;
}

void Point(const Surface& s, uint32_t pixel, int64_t x, int64_t y);
void HorizontalSpan(const Surface& s, uint32_t pixel, int64_t x1, int64_t x2, int64_t y);
// Bresenham line with both end points; 0, or 1 after a pixel address outside the memory.
int32_t Line(const Surface& s, uint32_t pixel, int64_t x1, int64_t y1, int64_t x2, int64_t y2);

} // namespace grelan::raster

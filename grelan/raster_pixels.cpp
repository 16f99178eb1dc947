// Single pixels and horizontal spans, clipped to the surface's clip rectangle.
#include "grelan/raster_surface.h"

#include <algorithm>
#include <utility>

namespace grelan::raster {
namespace {

// Writes count neighbouring pixels without any bounds check, so it relies on HorizontalSpan having
// clipped the span and checked the offsets of both its end pixels.
template <int Bpp>
void StoreSpan(uint8_t* at, uint32_t pixel, int64_t count)
{
    if constexpr (Bpp == 2) {
        const auto v = static_cast<uint16_t>(pixel);
        // A write through a uint16_t pointer needs an aligned address; at other addresses each
        // pixel is copied bytewise instead.
        if (reinterpret_cast<uintptr_t>(at) % alignof(uint16_t) == 0) {
            std::fill_n(reinterpret_cast<uint16_t*>(at), count, v);
            return;
        }
        auto* p = at;
        for (int64_t i = 0; i < count; ++i, p += 2)
            std::memcpy(p, &v, 2);
    } else {
        for (int64_t i = 0; i < count; ++i)
            StorePixel<Bpp>(at + i * Bpp, pixel);
    }
}

} // namespace

void Point(const Surface& s, uint32_t pixel, int64_t x, int64_t y)
{
    if (!InsideRange(x, s.clipXMin, s.clipXMax) || !InsideRange(y, s.clipYMin, s.clipYMax))
        return;
    const int64_t offset = PixelOffset(s, x, y);
    // The clip rectangle may reach past the pixel memory, so passing it is not enough.
    if (offset < 0)
        return;
    switch (s.bytesPerPixel) {
    case 1: StorePixel<1>(s.pixels + offset, pixel); break;
    case 2: StorePixel<2>(s.pixels + offset, pixel); break;
    case 3: StorePixel<3>(s.pixels + offset, pixel); break;
    default: break;
    }
}

void HorizontalSpan(const Surface& s, uint32_t pixel, int64_t x1, int64_t x2, int64_t y)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (!InsideRange(y, s.clipYMin, s.clipYMax))
        return;
    // The 0 matters when clipXMin is negative: with 300 bytes per row and 3 per pixel, x = -1 on
    // row 1 gives offset 297, a valid address in row 0.
    x1 = std::max<int64_t>({x1, s.clipXMin, 0});
    if (x1 > s.clipXMax)
        return;
    x2 = std::min<int64_t>(x2, s.clipXMax);
    // A span wholly left of the clip range ends here: 2..5 against 10..50 becomes 10..5.
    if (x2 < x1)
        return;
    const int64_t first = PixelOffset(s, x1, y);
    const int64_t last = PixelOffset(s, x2, y);
    if (first < 0 || last < 0)
        return;
    const int64_t count = x2 - x1 + 1;
    switch (s.bytesPerPixel) {
    case 1: StoreSpan<1>(s.pixels + first, pixel, count); break;
    case 2: StoreSpan<2>(s.pixels + first, pixel, count); break;
    case 3: StoreSpan<3>(s.pixels + first, pixel, count); break;
    default: break;
    }
}

} // namespace grelan::raster

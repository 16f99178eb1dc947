// RGB565 bitmaps, bottom row first, as RGB32 frames.
#include "platform/pm/qt/rgb565_frame.h"

#include <cstdint>

namespace pm {

namespace {

// Turns a bottom-up RGB565 bitmap into a top-down RGB32 frame in one pass over the pixels, keeping
// the frame's buffer when its size and format already fit.
std::uint32_t Rgb32Of(std::uint32_t c)
{
    const std::uint32_t red = (c >> 11) & 0x1F, green = (c >> 5) & 0x3F, blue = c & 0x1F;
    // Alpha is always 0xFF; a 5-bit 31 becomes 248 | 7 = 255 and 16 becomes 128 | 4 = 132.
    return 0xFF000000U | ((red << 3 | red >> 2) << 16) | ((green << 2 | green >> 4) << 8) | (blue << 3 | blue >> 2);
}

} // namespace

void FillFrame(const AttachedPixels& pixels, QImage& frame)
{
    const int width = static_cast<int>(pixels.width), height = static_cast<int>(pixels.height);
    if (frame.width() != width || frame.height() != height || frame.format() != QImage::Format_RGB32)
        frame = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // The stride counts 16-bit pixels, not bytes.
        const std::uint16_t* from = pixels.pixels + static_cast<std::ptrdiff_t>(height - 1 - y) * pixels.stride;
        auto* to = reinterpret_cast<std::uint32_t*>(frame.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = Rgb32Of(from[x]);
    }
}

} // namespace pm

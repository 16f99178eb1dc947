// A small RGB565 bitmap in local memory for rasteriser tests, and a reader of its set pixels.
#pragma once

#include "grelan/pmwin.h"

#include <cstring>
#include <set>
#include <utility>
#include <vector>

// The bitmap points into this object's own vector, so use it in place: a copy would still draw
// into the memory of the object it was copied from.
struct TestBitmap {
    std::vector<uint8_t> memory;
    PmWinBitmap bitmap{};

    TestBitmap(int width, int height, int bytesPerPixel = 2)
    {
        // Guard bytes after the pixels catch writes past the end.
        const auto size = static_cast<size_t>(width) * height * bytesPerPixel;
        // Everything starts at 0, which the readers below take as unset. Drawing in colour 0
        // therefore cannot be seen.
        memory.assign(size + 16, 0);
        bitmap.id = 1;
        bitmap.width = static_cast<uint16_t>(width);
        bitmap.height = static_cast<uint16_t>(height);
        bitmap.size = size;
        bitmap.pixels = memory.data();
        bitmap.bytesPerRow = width * bytesPerPixel;
        bitmap.bytesPerPixel = bytesPerPixel;
        // The clip limits are inclusive, hence width - 1 and height - 1.
        bitmap.clipXMin = 0;
        bitmap.clipXMax = width - 1;
        bitmap.clipYMin = 0;
        bitmap.clipYMax = height - 1;
    }

    // Reads two bytes per pixel in rows without padding, so this and the readers built on it do
    // not suit one-byte bitmaps.
    uint16_t At(int x, int y) const
    {
        uint16_t v = 0;
        std::memcpy(&v, memory.data() + (static_cast<size_t>(y) * bitmap.width + x) * 2, 2);
        return v;
    }

    std::set<std::pair<int, int>> SetPixels() const
    {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (At(x, y) != 0)
                    out.insert({x, y});
        return out;
    }

    bool GuardIntact() const
    {
        for (size_t i = bitmap.size; i < memory.size(); ++i)
            if (memory[i] != 0)
                return false;
        return true;
    }

    // Pixels set on one row, as "x0..x1" spans.
    std::vector<std::pair<int, int>> Spans(int y) const
    {
        std::vector<std::pair<int, int>> spans;
        for (int x = 0; x < bitmap.width; ++x) {
            if (At(x, y) == 0)
                continue;
            // A pixel right after the last span extends it; a gap starts a new one. Pixels 2, 3
            // and 5 give (2, 3) and (5, 5).
            if (!spans.empty() && spans.back().second == x - 1)
                spans.back().second = x;
            else
                spans.push_back({x, x});
        }
        return spans;
    }
};

// The reading plan of a graph's or contour's ASCII columns: every distinct file is read in one
// pass, and complex column pairs are turned into the value the transform shows.
#pragma once

#include <array>
#include <cstdint>

#include "quendal/engine/loading/ascii_table.h"

enum AsciiSlotIndex : int { kSlotY = 0, kSlotX = 1, kSlotError = 2, kSlotImaginary = 3 };

// For the contour, slot 0 is z, slot 1 x, slot 2 y and slot 3 the imaginary part of z.
// The imaginary slot needs no array: the plan reads it into one of its own.
struct AsciiRequest {
    std::array<AsciiSlot, 4> slots;
    std::int64_t interval = 1;
    int transform = 1;
    double angle = 0.0;
    bool y_ascii = false;
    bool x_ascii = false;
    bool error_ascii = false;
    bool complex_derived = false; // complex ASCII y shown with transform 2 or above
};

// 0 success, 1 a pass that reads y or x failed, 2 only the error values could not be read,
// 3 count mode: point_count holds −(rows available).
int ReadAsciiData(AsciiRequest& request, std::int32_t& point_count, LoadLog& log);

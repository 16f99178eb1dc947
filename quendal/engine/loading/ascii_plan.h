// The reading plan of a graph's or contour's ASCII columns: every distinct file is read in one
// pass, and complex column pairs are turned into the value the transform shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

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
    // Count mode (point_count 0) in one reading: the first pass gathers the values of its slots
    // into these arrays (by slot; the imaginary part into the plan's own) while it counts; then
    // fit(⌈count / interval⌉, complete) sizes the arrays for that many values, keeping those
    // gathered, and points the slots at them (false when it cannot, its message written;
    // `complete` is false when a column could not be gathered whole), and the other passes read
    // with the count. Without fit a count ends the plan with 3.
    std::array<std::vector<float>*, 3> gather{};
    std::int64_t gather_limit = 0;
    std::int64_t gather_spare = 0; // values fit appends behind the gathered ones
    std::function<bool(std::int64_t length, bool complete)> fit;
};

// 0 success, 1 a pass that reads y or x failed, 2 only the error values could not be read,
// 3 count mode: point_count holds −(rows available) (0 when there are none; with fit only then).
int ReadAsciiData(AsciiRequest& request, std::int32_t& point_count, LoadLog& log);

// The palette file "*.PAL": the five support points of the contour's colour palette, exactly 80
// bytes of little-endian IEEE single-precision floats without a header, the slice of the contour
// record from POSITION to BLUE:
//
//   offset  0  POSITION[5]  0.0 .. 1.0 over the points in use, never decreasing; -1 not in use
//   offset 20  RED[5]       0.0 .. 1.0
//   offset 40  GREEN[5]     0.0 .. 1.0
//   offset 60  BLUE[5]      0.0 .. 1.0
//
// A file is taken only whole and sound: points 0 and 1 in use (point 0 below 1.0), the points in
// use first, every number in its range. Anything else leaves the palette the page shows as it was.
#pragma once

#include "quendal/engine/support/record_fields.h"

#include <cstdint>
#include <span>
#include <string>

inline constexpr int kPalettePoints = 5;

struct Palette : record_fields::FieldTable<Palette> {
    static constexpr std::size_t kFileSize = 80;

    float POSITION[kPalettePoints] = {};
    float RED[kPalettePoints] = {};
    float GREEN[kPalettePoints] = {};
    float BLUE[kPalettePoints] = {};

    template <typename Self, typename Io>
    static void Fields(Self& r, Io& io)
    {
        for (std::size_t i = 0; i < kPalettePoints; ++i) {
            io.F32(0 + 4 * i, r.POSITION[i]);
            io.F32(20 + 4 * i, r.RED[i]);
            io.F32(40 + 4 * i, r.GREEN[i]);
            io.F32(60 + 4 * i, r.BLUE[i]);
        }
    }
};

enum class PaletteRead {
    Read,
    Missing, // the file cannot be opened
    Short,   // fewer than 80 bytes
    Invalid, // no ordinary file, or a number outside its range
};

// The palette of a file's first 80 bytes; the palette is changed only when Read is answered.
PaletteRead DecodePalette(std::span<const std::uint8_t> bytes, Palette& palette);
PaletteRead ReadPaletteFile(const std::string& path, Palette& palette);
// Written through a temporary file and a rename: false, with the old file kept, when the file
// could not be created, written or closed.
bool WritePaletteFile(const std::string& path, const Palette& palette);

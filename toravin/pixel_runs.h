// Walking an image's pixels as runs of equal colours: plot-like pictures are mostly long runs and
// repeated rows, so the quantiser and the octree work per run and per block of equal rows.
#pragma once

#include "toravin/byte_words.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace toravin {

// The pixel at rgb as red | green << 8 | blue << 16.
inline std::uint32_t pixel_color(const std::uint8_t* rgb)
{
    return std::uint32_t{rgb[0]} | std::uint32_t{rgb[1]} << 8 | std::uint32_t{rgb[2]} << 16;
}

namespace detail {

// pixel_color for a pixel that is not the last one: one load of four bytes.
inline std::uint32_t pixel_color_before(const std::uint8_t* rgb)
{
    if constexpr (std::endian::native != std::endian::little)
        return pixel_color(rgb);
    std::uint32_t word;
    std::memcpy(&word, rgb, sizeof word);
    return word & 0xFFFFFF;
}

} // namespace detail

// Calls visit(color, first pixel, run length) for every run of equal pixels, from the first pixel.
template <typename Visit>
void for_each_pixel_run(const std::uint8_t* rgb, std::size_t count, Visit visit)
{
    const std::size_t bytes = count * 3;
    for (std::size_t first = 0; first < count;) {
        // The next pixel that differs from its left neighbour begins at the first byte that
        // differs from the byte three before it.
        const std::size_t end = (first_difference(rgb + 3, rgb, bytes - 3, 3 * first) + 3) / 3;
        visit(end < count ? detail::pixel_color_before(rgb + 3 * first) : pixel_color(rgb + 3 * first), first,
              end - first);
        first = end;
    }
}

// Calls visit_row(row, repeats) for each block of equal rows of an image, from the top: `row` is
// the block's first row, and `repeats` the number of rows in the block.
template <typename VisitRow>
void for_each_row_block(const std::uint8_t* rgb, std::size_t width, std::size_t height, VisitRow visit_row)
{
    const std::size_t row_bytes = width * 3;
    for (std::size_t y = 0; y < height;) {
        const std::uint8_t* row = rgb + y * row_bytes;
        std::size_t repeats = 1;
        while (y + repeats < height && std::memcmp(row, row + repeats * row_bytes, row_bytes) == 0)
            ++repeats;
        visit_row(y, repeats);
        y += repeats;
    }
}

} // namespace toravin

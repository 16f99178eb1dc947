// The changed units of one line as a set of bits, found for the whole line in one pass over its
// pixels, so that the planner steps from one changed stretch to the next by searching words.
#pragma once

#include "toravin/line_planner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace toravin {

class ChangedUnits {
public:
    // The units of `unit_pixels` pixels (1 or 2) of the line; a unit is changed when one of its
    // pixels is.
    ChangedUnits(const LineChanges& changes, int unit_pixels);

    // The first changed unit at or after u, or the number of units.
    int next_changed(int u) const { return next(u, 0); }
    // The first unchanged unit at or after u, or the number of units.
    int next_unchanged(int u) const { return next(u, ~std::uint64_t{0}); }

private:
    static constexpr int kWordUnits = 64;

    // The first unit at or after u whose bit differs from `unchanged_bits`.
    int next(int u, std::uint64_t unchanged_bits) const
    {
        if (u >= units_)
            return units_;
        std::size_t w = static_cast<std::size_t>(u / kWordUnits);
        std::uint64_t found = (words_[w] ^ unchanged_bits) & (~std::uint64_t{0} << (u % kWordUnits));
        while (found == 0) {
            if (++w == word_count_)
                return units_;
            found = words_[w] ^ unchanged_bits;
        }
        return std::min(units_, static_cast<int>(w) * kWordUnits + std::countr_zero(found));
    }

    int units_;
    std::size_t word_count_;
    std::array<std::uint64_t, (kMaxLineWidth + kWordUnits - 1) / kWordUnits> words_;
};

} // namespace toravin

// Finding the changed units of a line: sixteen units at a time where the processor has vectors of
// sixteen bytes, one at a time for the rest.
#include "toravin/changed_units.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toravin {
namespace {

template <int kUnitPixels>
bool unit_changed(const LineChanges& changes, int u)
{
    if constexpr (kUnitPixels == 1) {
        return changes.c[u] != changes.b[u] || (changes.double_buffer && changes.c[u] != changes.a[u]);
    } else {
        const auto pair = [u](const std::uint8_t* line) {
            std::uint16_t value;
            std::memcpy(&value, line + 2 * u, sizeof value);
            return value;
        };
        const std::uint16_t c = pair(changes.c);
        return c != pair(changes.b) || (changes.double_buffer && c != pair(changes.a));
    }
}

#if defined(__SSE2__)
__m128i load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit i set when unit u + i is changed, for the 16 units from u.
template <int kUnitPixels>
std::uint64_t sixteen_changed(const LineChanges& changes, int u)
{
    const std::size_t x = static_cast<std::size_t>(u) * kUnitPixels;
    __m128i equal;
    if constexpr (kUnitPixels == 1) {
        equal = _mm_cmpeq_epi8(load(changes.c + x), load(changes.b + x));
        if (changes.double_buffer)
            equal = _mm_and_si128(equal, _mm_cmpeq_epi8(load(changes.c + x), load(changes.a + x)));
    } else {
        // Pairs compare as 16-bit lanes, whose results are packed to one byte each.
        __m128i low = _mm_cmpeq_epi16(load(changes.c + x), load(changes.b + x));
        __m128i high = _mm_cmpeq_epi16(load(changes.c + x + 16), load(changes.b + x + 16));
        if (changes.double_buffer) {
            low = _mm_and_si128(low, _mm_cmpeq_epi16(load(changes.c + x), load(changes.a + x)));
            high = _mm_and_si128(high, _mm_cmpeq_epi16(load(changes.c + x + 16), load(changes.a + x + 16)));
        }
        equal = _mm_packs_epi16(low, high);
    }
    return ~static_cast<unsigned>(_mm_movemask_epi8(equal)) & 0xFFFFu;
}
#endif

template <int kUnitPixels>
void find_changed(const LineChanges& changes, int units, std::uint64_t* words)
{
    int u = 0;
#if defined(__SSE2__)
    for (; u + 16 <= units; u += 16)
        words[u / 64] |= sixteen_changed<kUnitPixels>(changes, u) << (u % 64);
#endif
    for (; u < units; ++u)
        if (unit_changed<kUnitPixels>(changes, u))
            words[u / 64] |= std::uint64_t{1} << (u % 64);
}

} // namespace

ChangedUnits::ChangedUnits(const LineChanges& changes, int unit_pixels)
    : units_(changes.width / unit_pixels), word_count_(static_cast<std::size_t>((units_ + kWordUnits - 1) / kWordUnits))
{
    std::fill(words_.begin(), words_.begin() + static_cast<std::ptrdiff_t>(word_count_), 0);
    if (unit_pixels == 1)
        find_changed<1>(changes, units_, words_.data());
    else
        find_changed<2>(changes, units_, words_.data());
}

} // namespace toravin

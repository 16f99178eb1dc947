// Comparing long stretches of pixels many bytes at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace toravin {

inline std::uint64_t load_word(const std::uint8_t* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The lowest-addressed non-zero byte of a non-zero word.
inline int first_nonzero_byte(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(word) / 8;
    else
        return std::countl_zero(word) / 8;
}

// The first position at or after k where a and b (n bytes each) differ, or n. Sixteen bytes at a
// time where the processor has vectors of that width, else eight.
inline std::size_t first_difference(const std::uint8_t* a, const std::uint8_t* b, std::size_t n, std::size_t k)
{
#if defined(__SSE2__)
    for (; k + 16 <= n; k += 16) {
        const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k)));
        const unsigned differing = ~static_cast<unsigned>(_mm_movemask_epi8(equal)) & 0xFFFFu;
        if (differing != 0)
            return k + static_cast<std::size_t>(std::countr_zero(differing));
    }
#endif
    for (; k + 8 <= n; k += 8) {
        const std::uint64_t difference = load_word(a + k) ^ load_word(b + k);
        if (difference != 0)
            return k + first_nonzero_byte(difference);
    }
    while (k < n && a[k] == b[k])
        ++k;
    return k;
}

} // namespace toravin

// Eight bytes at a time: comparing long stretches of pixels word by word.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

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

} // namespace toravin

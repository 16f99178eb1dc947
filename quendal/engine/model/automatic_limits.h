// Automatic range limits: a limit holding the bit pattern of FLT_MAX, or a range whose two
// limits are equal, is taken from the data.
#pragma once

#include <bit>
#include <cstdint>

#include "quendal/engine/model/coordinate_system.h"

inline bool IsAutomaticLimit(float limit)
{
    return std::bit_cast<std::uint32_t>(limit) == std::bit_cast<std::uint32_t>(kAutomaticLimit);
}

inline bool RangeIsAutomatic(float low, float high)
{
    return low == high || IsAutomaticLimit(low) || IsAutomaticLimit(high);
}

// Equal limits both take the data; otherwise only the automatic ones do.
inline void TakeAutomaticLimits(float& low, float& high, float data_low, float data_high)
{
    if (low == high) {
        low = data_low;
        high = data_high;
        return;
    }
    if (IsAutomaticLimit(low))
        low = data_low;
    if (IsAutomaticLimit(high))
        high = data_high;
}

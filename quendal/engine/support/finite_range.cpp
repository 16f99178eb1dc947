// Four lanes of a float range in one vector register.
#include "quendal/engine/support/finite_range.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

// GCC's and Clang's vector extension: each operator acts on the four floats at once, and
// `condition ? a : b` picks lane by lane, so a lane's min is (v < low ? v : low), as std::min.
typedef float Float4 __attribute__((vector_size(16)));
typedef int Mask4 __attribute__((vector_size(16)));

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(float v) { return v - v == 0.0F; }

} // namespace

float FiniteRange::Low() const { return *std::min_element(std::begin(low), std::end(low)); }
float FiniteRange::High() const { return *std::max_element(std::begin(high), std::end(high)); }

FiniteRange FiniteRangeOf(const float* values, std::int64_t count)
{
    Float4 low = {kInf, kInf, kInf, kInf};
    Float4 high = -low;
    Float4 spread = {}; // v − v: 0 for a finite v, NaN for an infinite or NaN one, which stays
    std::int64_t i = 0;
    for (; i + FiniteRange::kLanes <= count; i += FiniteRange::kLanes) {
        Float4 v;
        std::memcpy(&v, values + i, sizeof v);
        const Float4 zero = v - v;
        const Mask4 finite = zero == 0.0F;
        spread += zero;
        low = (finite & (v < low)) ? v : low;
        high = (finite & (v > high)) ? v : high;
    }
    FiniteRange range;
    std::memcpy(range.low, &low, sizeof low);
    std::memcpy(range.high, &high, sizeof high);
    range.all_finite = spread[0] == 0.0F && spread[1] == 0.0F && spread[2] == 0.0F && spread[3] == 0.0F;
    for (; i < count; ++i) {
        const float v = values[i];
        const bool finite = Finite(v);
        range.all_finite = range.all_finite && finite;
        range.low[0] = finite ? std::min(range.low[0], v) : range.low[0];
        range.high[0] = finite ? std::max(range.high[0], v) : range.high[0];
    }
    return range;
}

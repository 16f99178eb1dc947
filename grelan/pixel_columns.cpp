// The pixel columns of the raster devices, for drawing lines with many points per column.
//
// The screen and the PPM device draw every line one pixel wide between integer device
// coordinates, and PLplot rounds each world coordinate to those integers before the device sees
// it. Consecutive points that round to one pixel column are joined by upright segments in that
// column, which together cover it from the lowest of them to the highest. Keeping the first point,
// the lowest, the highest and the last of such a run therefore draws exactly the same pixels: the
// segments into and out of the column keep their ends, and the upright ones their span.
#include "grelan/grelan.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The floats in their order as integers (both zeros are 0), and back.
std::int64_t OrderKey(float f)
{
    const auto bits = std::bit_cast<std::int32_t>(f);
    return bits >= 0 ? bits : -static_cast<std::int64_t>(bits & 0x7FFFFFFF);
}
float FromOrderKey(std::int64_t key)
{
    return key >= 0 ? std::bit_cast<float>(static_cast<std::int32_t>(key))
                    : std::bit_cast<float>(static_cast<std::uint32_t>(-key) | 0x80000000U);
}
constexpr std::int64_t kLargestFiniteKey = 0x7F7FFFFF;

// The last key from `inside` on in `direction` (+1 or -1) whose float lies in `column`: galloping
// to the first key beyond it, then halving the gap.
std::int64_t LastKeyInColumn(const grelan::PixelColumns& columns, PLINT column, std::int64_t inside,
                             std::int64_t direction)
{
    const std::int64_t limit = direction * kLargestFiniteKey;
    auto in = [&](std::int64_t key) { return columns.Of(FromOrderKey(key)) == column; };
    std::int64_t outside = limit;
    for (std::int64_t step = 1;; step *= 2) {
        const std::int64_t probe = direction > 0 ? std::min(inside + step, limit) : std::max(inside - step, limit);
        if (!in(probe)) {
            outside = probe;
            break;
        }
        inside = probe;
        if (probe == limit)
            return limit;
    }
    while (std::abs(outside - inside) > 1) {
        const std::int64_t middle = inside + (outside - inside) / 2;
        (in(middle) ? inside : outside) = middle;
    }
    return inside;
}

bool DrawsOnePixelLines(const PLStream& pls)
{
    return std::strcmp(pls.DevName, "os2") == 0 || std::strcmp(pls.DevName, "pbm") == 0;
}

} // namespace

namespace grelan {

PixelColumns::Span PixelColumns::SpanOf(float x) const
{
    const PLINT column = Of(x);
    const std::int64_t key = OrderKey(x);
    return {FromOrderKey(LastKeyInColumn(*this, column, key, -1)), FromOrderKey(LastKeyInColumn(*this, column, key, 1))};
}

std::optional<PixelColumns> CurrentPixelColumns()
{
    PLStream* pls = nullptr;
    plgpls(&pls);
    // A dash pattern runs along the path's length, which fewer points would change.
    if (pls == nullptr || pls->level < 3 || pls->nms != 0 || !DrawsOnePixelLines(*pls))
        return std::nullopt;
    return PixelColumns{pls->wpxscl, pls->wpxoff};
}

} // namespace grelan

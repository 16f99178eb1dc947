// Dashed lines of many points: blocks that lie wholly in the data box reach the pen as device
// points, turned from the floats without a copy of doubles in between.
#include "quendal/engine/drawing/draw_data_lines.h"

#include <algorithm>
#include <memory>

#include "quendal/engine/drawing/wide_blocks.h"
#include "quendal/engine/support/finite_range.h"

namespace {

// All count values finite and within [low, high].
bool AllWithin(const float* values, std::int64_t count, double low, double high)
{
    const FiniteRange range = FiniteRangeOf(values, count);
    return range.all_finite && !range.Empty() && range.Low() >= low && range.High() <= high;
}

void ToDevice(const float* values, std::int64_t count, double scale, double offset, PLINT* into)
{
    for (std::int64_t i = 0; i < count; ++i)
        into[i] = grelan::DeviceMapping::RoundedInRange(scale, offset, values[i]);
}

// The points as the pen's device points, in pieces that share their end points.
void DrawDevicePoints(grelan::DashedPen& pen, std::int64_t n, const float* x, const float* y)
{
    constexpr std::int64_t kPiece = 4096;
    PLINT xs[kPiece], ys[kPiece];
    const grelan::DeviceMapping& m = pen.Mapping();
    for (std::int64_t first = 0; first < n; first += kPiece - 1) {
        const std::int64_t count = std::min(kPiece, n - first);
        ToDevice(x + first, count, m.xscale, m.xoffset, xs);
        ToDevice(y + first, count, m.yscale, m.yoffset, ys);
        pen.DeviceLine(count, xs, ys);
        if (first + count == n)
            return;
    }
}

} // namespace

void DrawDashedLine(grelan::DashedPen& pen, std::int64_t n, const float* x, const float* y)
{
    const DataBox box = CurrentDataBox();
    std::unique_ptr<double[]> wide; // for the blocks that leave the box, made when one does
    for (std::int64_t first = 0; first + 1 < n; first += kWideBlockStride) {
        const int count = static_cast<int>(std::min<std::int64_t>(n - first, kWideBlockStride + 1));
        const float* bx = x + first;
        const float* by = y + first;
        if (AllWithin(bx, count, box.xmin, box.xmax) && AllWithin(by, count, box.ymin, box.ymax)) {
            DrawDevicePoints(pen, count, bx, by);
            continue;
        }
        if (!wide)
            wide.reset(new double[2 * (kWideBlockStride + 1)]);
        double* wx = wide.get();
        double* wy = wx + kWideBlockStride + 1;
        WidenInto(bx, count, wx);
        WidenInto(by, count, wy);
        DrawDataLine(count, wx, wy, &pen);
    }
}

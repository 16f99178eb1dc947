// Drawing in blocks of widened points.
#include "quendal/engine/drawing/wide_blocks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "grelan/grelan.h"
#include "platform/os2/large_pages.h"
#include "quendal/engine/drawing/draw_data_lines.h"

void ForEachWideBlock(std::int64_t n, BlockKind kind, const std::function<void(WideBlock&)>& each)
{
    if (n <= 0)
        return;
    const std::int64_t shared = kind == BlockKind::Line ? 1 : 0;
    const std::int64_t largest = std::min<std::int64_t>(n, kWideBlockStride + shared);
    // Left uninitialised: the caller fills what it hands on, and a column it does not use (a line
    // has no z) is never touched, so its pages are never faulted in. The x and y columns, which
    // every caller fills, are mapped in one call.
    const std::unique_ptr<double[]> columns(new double[static_cast<std::size_t>(3 * largest)]);
    PrefaultPages(columns.get(), static_cast<std::size_t>(2 * largest) * sizeof(double));
    WideBlock block;
    for (std::int64_t first = 0;; first += kWideBlockStride) {
        block.first = first;
        block.count = static_cast<int>(std::min<std::int64_t>(n - first, kWideBlockStride + shared));
        block.x = columns.get();
        block.y = block.x + largest;
        block.z = block.y + largest;
        each(block);
        if (first + block.count >= n)
            return;
    }
}

void WidenInto(const float* values, int count, double* into) { std::copy(values, values + count, into); }

namespace {

bool FiniteAtBothEnds(const EquidistantX& rule, std::int64_t n)
{
    return rule.count >= n && n > 0 && std::isfinite(rule.At(0)) && std::isfinite(rule.At(n - 1));
}

} // namespace

void DrawWideLine(std::int64_t n, const float* x, const float* y, const EquidistantX* rule)
{
    if (const auto columns = grelan::CurrentPixelColumns()) {
        if (rule && FiniteAtBothEnds(*rule, n))
            DrawEquidistantPixelColumnLine(*columns, *rule, n, y);
        else
            DrawPixelColumnLine(*columns, n, x, y);
        return;
    }
    grelan::DashedPen pen;
    if (pen.Direct()) {
        DrawDashedLine(pen, n, x, y);
        return;
    }
    ForEachWideBlock(n, BlockKind::Line, [&](WideBlock& block) {
        WidenInto(x + block.first, block.count, block.x);
        WidenInto(y + block.first, block.count, block.y);
        DrawDataLine(block.count, block.x, block.y);
    });
}

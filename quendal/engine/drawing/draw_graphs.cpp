// Cartesian and polar graphs and bar charts.
#include "quendal/engine/drawing/draw_graphs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_data_lines.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/drawing/wide_blocks.h"

namespace {

// Turns a graph record and its value arrays into PLplot calls. The two graph functions return
// early without data, then draw the line or curve, the error bars and the markers in that order,
// so that markers lie on top; a Cartesian bar chart goes to QUENDAL_DRAW_BARS instead. The polar
// path sets its own window and first converts angle and radius to plane points, which the straight
// line, error bars and markers then share. DrawnPointCount bounds the loops by what the x and y
// arrays hold, and the pen is put back to width 3 after lines and markers.
constexpr double kPi = 3.141592654;
// FLT_MAX is itself finite, so std::isfinite lets it through and the bar code has to compare with
// it explicitly.
constexpr float kMissingValue = FLT_MAX;

// The graph's line through (x, y), or its smoothed curve; a polar curve is smoothed from the
// graph's own values, its straight line drawn through the plane points (px, py), whose x may
// follow an equidistant rule.
void DrawLine(const GraphDescriptor& r, int n, const float* x, const float* y, const float* px, const float* py,
              float inner, float outer, float origin, const EquidistantX* plane_x_rule)
{
    // A negative STEP leaves out the line only: GraphStep takes the absolute value, so the markers
    // still follow.
    if (r.STEP < 0)
        return;
    pllsty(ClampLineStyle(r.LINE_STYLE % 10));
    plwid(r.LINE_WIDTH);
    // The tens switch to the smoothed curve and the last digit picks the line style: 12 is a
    // smoothed curve in style 2, while exactly 10 still draws straight lines.
    if (r.LINE_STYLE > 10)
        QUENDAL_SMOOTH_CURVE(n, x, y, inner, outer, origin);
    else
        DrawWideLine(n, px, py, plane_x_rule);
    plwid(3);
    pllsty(1);
}

void DrawMarkers(const GraphDescriptor& r, int n, const float* x, const float* y, int step, int mode,
                 const CoordinateSystem& coordinates)
{
    QUENDAL_SELECT_COLOUR(r.COLOUR, coordinates.record.BACKGROUND_COLOUR);
    if (r.SYMBOL_HEIGHT > 0) {
        QUENDAL_DRAW_MARKERS(x, y, r.SYMBOL, r.SYMBOL_HEIGHT, n, step, r.COLOUR, mode, coordinates);
        plwid(3);
    }
}

bool HasErrorArrays(const Graph& graph, std::int64_t n)
{
    // Both arrays must cover all n points, since the error-bar loops index them without further
    // checks.
    return static_cast<std::int64_t>(graph.ERROR_VALUES[0].size()) >= n &&
           static_cast<std::int64_t>(graph.ERROR_VALUES[1].size()) >= n;
}

} // namespace

int GraphStep(const Graph& graph)
{
    const int step = std::abs(static_cast<int>(graph.record.STEP));
    return step == 0 ? 1 : step;
}

std::int64_t DrawnPointCount(const Graph& graph)
{
    const std::int64_t count = std::llabs(static_cast<long long>(graph.record.POINT_COUNT));
    const std::int64_t step = GraphStep(graph);
    // Rounds up: 10 points at step 3 give (10 + 2) / 3 = 4.
    const std::int64_t n = (count + step - 1) / step;
    const auto held = static_cast<std::int64_t>(std::min(graph.X_VALUES.size(), graph.Y_VALUES.size()));
    // The INT32_MAX limit lets the callers narrow the count to int without loss.
    return std::min<std::int64_t>({n, held, INT32_MAX});
}

double BarHalfWidth(const float* x, const float* y, std::int64_t n)
{
    std::int64_t first = 0;
    // Only the leading missing values are skipped; the x of a later one still takes part in the
    // gaps.
    while (first < n && y[first] == kMissingValue)
        ++first;
    double w = 0;
    for (std::int64_t i = first; i + 1 < n; ++i) {
        const double half = std::fabs(static_cast<double>(x[i + 1]) - x[i]) / 2;
        // The threshold applies to half the gap, and w == 0 means none found yet. For x = 0, 1, 1,
        // 3 the halves are 0.5, 0 and 1: the duplicate is ignored and the result is 0.5.
        if (std::isfinite(half) && half > 1e-6 && (w == 0 || half < w))
            w = half;
    }
    return w;
}

void QUENDAL_DRAW_BARS(Graph& graph, int background)
{
    GraphDescriptor& r = graph.record;
    plwid(3);
    const std::int64_t n = DrawnPointCount(graph);
    const float* x = graph.X_VALUES.data();
    const float* y = graph.Y_VALUES.data();
    double w = BarHalfWidth(x, y, n);
    if (w == 0)
        return;
    // SYMBOL_HEIGHT serves as the bar width factor here: x values 1 apart give w = 0.5, and a
    // factor of 0.8 at step 1 makes it 0.4, leaving a gap of 0.2 between neighbouring bars.
    w = w * r.SYMBOL_HEIGHT / GraphStep(graph);
    // The reduced value is stored in the record and remains there after the call.
    r.SYMBOL = static_cast<std::int16_t>(r.SYMBOL % 100); // the point-number flag means nothing to bars
    const int pattern = BarFillPattern(r.SYMBOL);
    const DataBox box = CurrentDataBox();
    const double base = box.ClampY(graph.BAR_BASE);
    for (std::int64_t i = 0; i < n; ++i) {
        // base is already held inside the box, so Holds really tests x alone: a bar whose centre
        // lies outside is dropped whole.
        if (y[i] == kMissingValue || !box.Holds(x[i], base) || !std::isfinite(y[i]))
            continue;
        // Bars are upright rectangles: held inside the box, they keep what can be seen.
        const double left = box.ClampX(x[i] - w), right = box.ClampX(x[i] + w), top = box.ClampY(y[i]);
        double px[5] = {left, left, right, right, left};
        double py[5] = {base, top, top, base, base};
        QUENDAL_SELECT_COLOUR(r.COLOUR, background);
        plpsty(pattern);
        plfill(5, px, py);
        QUENDAL_SELECT_COLOUR(graph.FOREGROUND_COLOUR, background);
        plline(5, px, py);
    }
    plpsty(0);
}

int QUENDAL_DRAW_GRAPH(Graph& graph, CoordinateSystem& coordinates)
{
    if (graph.HAS_DATA != 1)
        return graph.HAS_DATA;
    const int background = coordinates.record.BACKGROUND_COLOUR;
    if (graph.record.BAR_CHART == 1) {
        QUENDAL_DRAW_BARS(graph, background);
        return 0;
    }
    const GraphDescriptor& r = graph.record;
    const int n = static_cast<int>(DrawnPointCount(graph));
    const float* x = graph.X_VALUES.data();
    const float* y = graph.Y_VALUES.data();
    QUENDAL_SELECT_COLOUR(r.COLOUR, background);
    const EquidistantX* rule = graph.EQUIDISTANT_X ? &*graph.EQUIDISTANT_X : nullptr;
    DrawLine(r, n, x, y, x, y, 0, 0, 0, rule);
    if (r.ERROR_BARS != 0 && HasErrorArrays(graph, n) && n > 0) {
        QUENDAL_SELECT_COLOUR(r.ERROR_COLOUR, background);
        // The points are widened to double block by block, and KeepDrawableErrorBars compacts only
        // the block's copies, so the graph's own arrays stay unchanged.
        ForEachWideBlock(n, BlockKind::Points, [&](WideBlock& block) {
            WidenInto(x + block.first, block.count, block.x);
            WidenInto(graph.ERROR_VALUES[0].data() + block.first, block.count, block.y);
            WidenInto(graph.ERROR_VALUES[1].data() + block.first, block.count, block.z);
            const int kept = KeepDrawableErrorBars(block.count, block.x, block.y, block.z);
            if (kept > 0)
                plerry(kept, block.x, block.y, block.z);
        });
    }
    DrawMarkers(r, n, x, y, GraphStep(graph), 0, coordinates);
    return 0;
}

int QUENDAL_DRAW_POLAR_GRAPH(Graph& graph, CoordinateSystem& coordinates)
{
    if (graph.HAS_DATA != 1)
        return graph.HAS_DATA;
    if (graph.record.BAR_CHART == 1)
        return -2;
    const GraphDescriptor& r = graph.record;
    const int background = coordinates.record.BACKGROUND_COLOUR;
    float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int scaling = 0;
    coordinates.GetPlotRanges(xmin, xmax, ymin, ymax, scaling);
    // For a polar plot the x range is the radius range and ymin is the angle that points along the
    // positive x axis.
    const double R = static_cast<double>(xmax) - xmin;
    // Must come before any drawing, because CurrentDataBox and the plot calls work in this window;
    // the square leaves a margin of 0.2 R around the circle.
    SetWorldWindow(-1.2 * R, 1.2 * R, -1.2 * R, 1.2 * R);

    const int n = static_cast<int>(DrawnPointCount(graph));
    const bool errorBars = r.ERROR_BARS != 0 && HasErrorArrays(graph, n);
    // Degrees to radians, counted from ymin: with ymin = 0 a value of 90 becomes about 1.5708.
    auto angle = [&](int i) { return (static_cast<double>(graph.X_VALUES[i]) - ymin) * (1.0 / 180.0) * kPi; };
    std::vector<float> planeX(static_cast<std::size_t>(n));
    std::vector<float> planeY(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Radii outside the range are held at the centre or on the circle. With a range of 10 to
        // 30, R is 20 and a value of 35 gives 25, held at 20. The inner std::max keeps the bounds
        // of std::clamp in order when R is negative.
        const double radius = std::clamp(static_cast<double>(graph.Y_VALUES[i]) - xmin, 0.0, std::max(R, 0.0));
        planeX[i] = static_cast<float>(radius * std::cos(angle(i)));
        planeY[i] = static_cast<float>(radius * std::sin(angle(i)));
    }
    QUENDAL_SELECT_COLOUR(r.COLOUR, background);
    DrawLine(r, n, graph.X_VALUES.data(), graph.Y_VALUES.data(), planeX.data(), planeY.data(), xmin, xmax, ymin,
             nullptr);
    if (errorBars && n > 0) {
        QUENDAL_SELECT_COLOUR(r.ERROR_COLOUR, background);
        ForEachWideBlock(n, BlockKind::Points, [&](WideBlock& block) {
            WidenInto(planeX.data() + block.first, block.count, block.x);
            for (int j = 0; j < block.count; ++j) {
                const int i = static_cast<int>(block.first) + j;
                block.y[j] = graph.ERROR_VALUES[0][i] * std::sin(angle(i));
                block.z[j] = graph.ERROR_VALUES[1][i] * std::sin(angle(i));
            }
            const int kept = KeepDrawableErrorBars(block.count, block.x, block.y, block.z);
            if (kept > 0)
                plerry(kept, block.x, block.y, block.z);
        });
    }
    DrawMarkers(r, n, planeX.data(), planeY.data(), GraphStep(graph), 1, coordinates);
    return 0;
}

// Gaps at points that are not finite and clipping to the data box, in front of plline.
#include "quendal/engine/drawing/draw_data_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "grelan/grelan.h"

namespace {

// Guards PLplot against data it cannot place. CurrentDataBox derives the box from the current
// world window, so that window must be set before any drawing or Keep call. DrawDataLine sends a
// line wholly in the box on in one call; otherwise it splits the points into finite runs and clips
// runs that leave the box segment by segment, LineBuilder joining the pieces again. The Keep
// functions compact the caller's arrays in place and return the new count.
constexpr double kWindowsAround = 1000;

void DrawPolyline(grelan::DashedPen* pen, PLINT n, const double* x, const double* y)
{
    if (pen)
        pen->Line(n, x, y);
    else
        grelan_line(n, x, y);
}

// Collects clipped segments into polylines: a segment that starts where the last one ended
// continues it.
class LineBuilder {
public:
    explicit LineBuilder(grelan::DashedPen* pen) : pen_(pen) {}
    void Add(double x1, double y1, double x2, double y2)
    {
        // Exact comparison is enough: neighbouring segments take their shared point from the same
        // array element, so the ends match unless clipping moved one of them.
        if (x_.empty() || x_.back() != x1 || y_.back() != y1) {
            Flush();
            x_.push_back(x1);
            y_.push_back(y1);
        }
        x_.push_back(x2);
        y_.push_back(y2);
    }
    void Flush()
    {
        if (x_.size() >= 2)
            DrawPolyline(pen_, static_cast<PLINT>(x_.size()), x_.data(), y_.data());
        x_.clear();
        y_.clear();
    }

private:
    grelan::DashedPen* pen_;
    std::vector<double> x_, y_;
};

} // namespace

double DataBox::ClampX(double x) const { return std::clamp(x, xmin, xmax); }
double DataBox::ClampY(double y) const { return std::clamp(y, ymin, ymax); }

DataBox CurrentDataBox()
{
    PLFLT xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    plgvpw(&xmin, &xmax, &ymin, &ymax);
    const double dx = std::fabs(xmax - xmin) * kWindowsAround;
    const double dy = std::fabs(ymax - ymin) * kWindowsAround;
    // With limits 0 and 10, dx is 10000 and the box reaches from -10000 to 10010. A reversed axis
    // still gives min <= max, which std::clamp needs in ClampX and ClampY.
    return {std::min(xmin, xmax) - dx, std::max(xmin, xmax) + dx, std::min(ymin, ymax) - dy, std::max(ymin, ymax) + dy};
}

std::vector<PointRun> FinitePointRuns(int n, const double* x, const double* y)
{
    std::vector<PointRun> runs;
    int i = 0;
    while (i < n) {
        while (i < n && !(std::isfinite(x[i]) && std::isfinite(y[i])))
            ++i;
        const int first = i;
        while (i < n && std::isfinite(x[i]) && std::isfinite(y[i]))
            ++i;
        // Not finite points at the end leave first == i, and no empty run is stored. Finite,
        // finite, NaN, finite gives [0, 2) and [3, 4).
        if (i > first)
            runs.push_back({first, i});
    }
    return runs;
}

namespace {

// Whether the box holds every point, which are then all finite: the common line, one polyline.
// Looked at in one pass without branches.
bool HoldsAll(const DataBox& box, int n, const double* x, const double* y)
{
    // A NaN fails every comparison in Holds, so this also tests for finite values; n = 0 gives
    // true.
    bool all = true;
    for (int i = 0; i < n; ++i)
        all &= box.Holds(x[i], y[i]);
    return all;
}

} // namespace

void DrawDataLine(int n, const double* x, const double* y, grelan::DashedPen* pen)
{
    const DataBox box = CurrentDataBox();
    if (HoldsAll(box, n, x, y)) {
        if (n >= 2)
            DrawPolyline(pen, n, x, y);
        return;
    }
    LineBuilder line(pen);
    for (const PointRun& run : FinitePointRuns(n, x, y)) {
        // The index into y comes from the address of px, so the lambda must take its argument by
        // reference.
        const bool inside =
            std::all_of(x + run.first, x + run.last, [&](const double& px) { return box.Holds(px, y[&px - x]); });
        if (inside) {
            if (run.last - run.first >= 2)
                DrawPolyline(pen, run.last - run.first, x + run.first, y + run.first);
            continue;
        }
        for (int i = run.first; i + 1 < run.last; ++i) {
            double x1 = x[i], y1 = y[i], x2 = x[i + 1], y2 = y[i + 1];
            if (grelan::ClipSegment(x1, y1, x2, y2, box.xmin, box.xmax, box.ymin, box.ymax))
                line.Add(x1, y1, x2, y2);
            else
                line.Flush();
        }
        // Ends the polyline with its run, so that nothing bridges the gap to the next one.
        line.Flush();
    }
}

int KeepDrawablePoints(int n, double* x, double* y)
{
    const DataBox box = CurrentDataBox();
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!box.Holds(x[i], y[i]))
            continue;
        // kept never exceeds i, so no unread point is overwritten.
        x[kept] = x[i];
        y[kept] = y[i];
        ++kept;
    }
    return kept;
}

int KeepDrawableErrorBars(int n, double* x, double* low, double* high)
{
    const DataBox box = CurrentDataBox();
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // The negated range test also drops a NaN x.
        if (!(x[i] >= box.xmin && x[i] <= box.xmax) || !std::isfinite(low[i]) || !std::isfinite(high[i]))
            continue;
        x[kept] = x[i];
        low[kept] = box.ClampY(low[i]);
        high[kept] = box.ClampY(high[i]);
        ++kept;
    }
    return kept;
}

// Bands shaded over the part of the grid they reach: plshade classifies every point of the grid
// it is given for every band, which for a large grid and many bands costs more than the fills.
#include "quendal/engine/drawing/shade_contour_bands.h"

#include <algorithm>
#include <cmath>

namespace {

bool Reaches(double low, double high, double spanLow, double spanHigh, bool unordered)
{
    return unordered || (spanLow <= high && spanHigh >= low);
}

// The first and last index whose pair reaches the band, or {0, -1}.
template <typename Spans>
std::pair<PLINT, PLINT> ReachedPairs(const Spans& pairs, double low, double high)
{
    PLINT first = 0, last = static_cast<PLINT>(pairs.size()) - 1;
    while (first <= last && !Reaches(low, high, pairs[first].low, pairs[first].high, pairs[first].unordered))
        ++first;
    while (last >= first && !Reaches(low, high, pairs[last].low, pairs[last].high, pairs[last].unordered))
        --last;
    return {first, last};
}

// Whether value(0) .. value(n - 1) are finite and strictly rising or strictly falling.
template <typename Value>
bool StrictlyMonotone(PLINT n, Value value)
{
    if (n < 2)
        return false;
    const bool rising = value(1) > value(0);
    for (PLINT k = 0; k < n; ++k) {
        if (!std::isfinite(value(k)))
            return false;
        if (k > 0 && !(rising ? value(k) > value(k - 1) : value(k) < value(k - 1)))
            return false;
    }
    return true;
}

// Whether c[i][j] depends on the line i only (byLine) or on the point j only.
bool FollowsOneIndex(const PLcGrid2& grid, PLFLT** c, bool byLine)
{
    for (PLINT i = 0; i < grid.nx; ++i)
        for (PLINT j = 0; j < grid.ny; ++j)
            if (!(c[i][j] == (byLine ? c[i][0] : c[0][j])))
                return false;
    return true;
}

} // namespace

bool CellsAreRectangles(const PLcGrid2& grid)
{
    if (grid.nx < 2 || grid.ny < 2)
        return false;
    const auto byLine = [&grid](PLFLT** c) {
        return FollowsOneIndex(grid, c, true) && StrictlyMonotone(grid.nx, [c](PLINT i) { return c[i][0]; });
    };
    const auto byPoint = [&grid](PLFLT** c) {
        return FollowsOneIndex(grid, c, false) && StrictlyMonotone(grid.ny, [c](PLINT j) { return c[0][j]; });
    };
    return (byLine(grid.xg) && byPoint(grid.yg)) || (byPoint(grid.xg) && byLine(grid.yg));
}

CellReach::CellReach(const PLFLT* const* z, PLINT lines, PLINT points)
{
    std::vector<Span> perLine(static_cast<std::size_t>(lines), {HUGE_VAL, -HUGE_VAL, false});
    std::vector<Span> perPoint(static_cast<std::size_t>(points), {HUGE_VAL, -HUGE_VAL, false});
    for (PLINT i = 0; i < lines; ++i) {
        Span& line = perLine[static_cast<std::size_t>(i)];
        for (PLINT j = 0; j < points; ++j) {
            const double v = z[i][j];
            Span& point = perPoint[static_cast<std::size_t>(j)];
            if (std::isnan(v)) {
                line.unordered = point.unordered = true;
                continue;
            }
            line.low = std::min(line.low, v);
            line.high = std::max(line.high, v);
            point.low = std::min(point.low, v);
            point.high = std::max(point.high, v);
        }
    }
    linePairs_ = Pairs(perLine);
    pointPairs_ = Pairs(perPoint);
}

std::vector<CellReach::Span> CellReach::Pairs(const std::vector<Span>& single)
{
    std::vector<Span> pairs;
    for (std::size_t k = 0; k + 1 < single.size(); ++k)
        pairs.push_back({std::min(single[k].low, single[k + 1].low), std::max(single[k].high, single[k + 1].high),
                         single[k].unordered || single[k + 1].unordered});
    return pairs;
}

CellReach::Part CellReach::Reached(double low, double high) const
{
    const auto [firstLine, lastLine] = ReachedPairs(linePairs_, low, high);
    const auto [firstPoint, lastPoint] = ReachedPairs(pointPairs_, low, high);
    if (firstLine > lastLine || firstPoint > lastPoint)
        return {0, 2, 0, 2};
    return {firstLine, lastLine - firstLine + 2, firstPoint, lastPoint - firstPoint + 2};
}

void ShadeContourBands(PLFLT** z, PLcGrid2& grid, const double bounds[4], const std::vector<float>& limits,
                       const std::vector<float>& colours)
{
    const CellReach reach(z, grid.nx, grid.ny);
    // Whole cells filled as one rectangle: fewer and larger polygons, the same pixels.
    const PLINT rectangular = CellsAreRectangles(grid) ? 1 : 0;
    std::vector<PLFLT*> zPart, xPart, yPart;
    for (std::size_t j = 0; j + 1 < limits.size(); ++j) {
        // A band runs down where the zones or the z range do: plshade takes only a rising one
        // and drops an empty one (or one with a limit that is not a number) with an abort.
        const double low = std::min(limits[j], limits[j + 1]);
        const double high = std::max(limits[j], limits[j + 1]);
        if (!(low < high))
            continue;
        const CellReach::Part part = reach.Reached(low, high);
        zPart.clear();
        xPart.clear();
        yPart.clear();
        for (PLINT i = part.firstLine; i < part.firstLine + part.lines; ++i) {
            zPart.push_back(z[i] + part.firstPoint);
            xPart.push_back(grid.xg[i] + part.firstPoint);
            yPart.push_back(grid.yg[i] + part.firstPoint);
        }
        PLcGrid2 partGrid{xPart.data(), yPart.data(), nullptr, part.lines, part.points};
        plshade(zPart.data(), part.lines, part.points, nullptr, bounds[0], bounds[1], bounds[2], bounds[3], low, high,
                1, colours[j], 3.0, 0, 0.0, 0, 0.0, grelan_fill, rectangular, pltr2, &partGrid);
    }
}

// Contour grids from the point list.
#include "quendal/engine/loading/contour_grid.h"

#include "quendal/engine/model/automatic_limits.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Turns the loaded point list into rectangular grids for drawing. BuildContourGrid finds the line
// length from the leading coordinate that repeats, lets ExpandCellGrid turn points into cells when
// INTERPOLATION asks for it, clips to PLOT_WINDOW and fills X_GRID, Y_GRID and Z_GRID, projected
// onto the plane for polar display. GridPoints holds lines of equal length one after another, so
// point j of line i has index i · run + j. Expansion can change the window and therefore comes
// before clipping.
constexpr double kDegree = 3.141592654 * (1.0 / 180.0);
// Neighbouring cells share an edge. Raising the start of a cell by this amount sets it apart from
// the end of the cell before.
constexpr float kCellNudge = 1e-6F;
// With a single line or point in a direction there is no spacing to halve: the cell gets
// this half width.
constexpr double kLoneCellHalfWidth = 0.5;

// The display modes from 9 on, of either sign, draw the contour on polar axes.
bool IsPolarDisplayMode(const Contour& contour) { return std::abs(contour.record.DISPLAY_MODE) >= 9; }

// Cell edges of coordinates v₀ … v_(m−1): edge₋₁ = v₀ − w₀, edge_k = v_k + w_k with
// w₀ = ½(v₁ − v₀) and w_k = ½(v_k − v_(k−1)).
std::vector<double> CellEdges(const std::vector<double>& v)
{
    const std::size_t m = v.size();
    std::vector<double> edges(m + 1); // edges[k + 1] is edge_k
    // v must hold at least one coordinate. A lone 5 gets the edges 4.5 and 5.5.
    const double w0 = m > 1 ? 0.5 * (v[1] - v[0]) : kLoneCellHalfWidth;
    edges[0] = v[0] - w0;
    // Coordinates 0, 1, 3 give the edges −0.5, 0.5, 1.5, 4: from the second point on, the half
    // width comes from the spacing to the point before.
    for (std::size_t k = 0; k < m; ++k)
        edges[k + 1] = v[k] + (k == 0 ? w0 : 0.5 * (v[k] - v[k - 1]));
    return edges;
}

// Replaces each point by two with the same z, one at each edge of its cell, so the value is level
// across the cell. Only the chosen coordinate moves.
void ExpandOneAxis(GridPoints& p, bool along_x)
{
    if (p.lines == 0 || p.run == 0)
        return;
    std::vector<float>& axis = along_x ? p.x : p.y;
    // The coordinate that is constant along a line is widened by repeating whole lines, the other
    // by repeating points within each line. Either way the result is again lines of equal length.
    const bool double_lines = along_x == p.constant_x;
    GridPoints out;
    out.constant_x = p.constant_x;
    const std::size_t total = static_cast<std::size_t>(2 * p.lines * p.run);
    out.x.reserve(total);
    out.y.reserve(total);
    out.z.reserve(total);
    // Copies the source point whole, then overwrites the coordinate that moves.
    auto push = [&](std::size_t index, double coordinate) {
        out.x.push_back(p.x[index]);
        out.y.push_back(p.y[index]);
        out.z.push_back(p.z[index]);
        (along_x ? out.x : out.y).back() = static_cast<float>(coordinate);
    };
    if (double_lines) {
        std::vector<double> v(static_cast<std::size_t>(p.lines));
        for (std::int64_t k = 0; k < p.lines; ++k)
            v[static_cast<std::size_t>(k)] = axis[static_cast<std::size_t>(k * p.run)];
        const std::vector<double> edges = CellEdges(v);
        // Lines at 0 and 1 have the edges −0.5, 0.5, 1.5 and become four lines at −0.499999, 0.5,
        // 0.500001 and 1.5.
        for (std::int64_t k = 0; k < p.lines; ++k)
            for (int copy = 0; copy < 2; ++copy)
                for (std::int64_t j = 0; j < p.run; ++j)
                    push(static_cast<std::size_t>(k * p.run + j), copy == 0
                                                                      ? edges[static_cast<std::size_t>(k)] + kCellNudge
                                                                      : edges[static_cast<std::size_t>(k + 1)]);
        out.lines = 2 * p.lines;
        out.run = p.run;
    } else {
        std::vector<double> v(static_cast<std::size_t>(p.run));
        for (std::int64_t line = 0; line < p.lines; ++line) {
            for (std::int64_t k = 0; k < p.run; ++k)
                v[static_cast<std::size_t>(k)] = axis[static_cast<std::size_t>(line * p.run + k)];
            // Edges are worked out anew for each line, so lines may differ in their spacing.
            const std::vector<double> edges = CellEdges(v);
            for (std::int64_t k = 0; k < p.run; ++k) {
                const std::size_t index = static_cast<std::size_t>(line * p.run + k);
                // The first cell has no neighbour before it and starts exactly on the outer edge.
                push(index, edges[static_cast<std::size_t>(k)] + (k == 0 ? 0.0 : kCellNudge));
                push(index, edges[static_cast<std::size_t>(k + 1)]);
            }
        }
        out.lines = p.lines;
        out.run = 2 * p.run;
    }
    // push reads p up to this point, so the result has to be built apart from it.
    p = std::move(out);
}

// An expanded axis whose record limits are automatic takes the extent of the cells.
void WidenWindow(float* window, float record_low, float record_high, const std::vector<float>& axis)
{
    if (axis.empty())
        return;
    // Only the two ends of the array are looked at, which gives the extent as long as the
    // coordinates run in order, rising or falling.
    const float first = axis.front();
    const float last = axis.back();
    const float low = std::min(first, last);
    const float high = std::max(first, last);
    // The rule of automatic limits, decided on the record's limits.
    if (record_low == record_high || IsAutomaticLimit(record_low))
        window[0] = low;
    if (record_low == record_high || IsAutomaticLimit(record_high))
        window[1] = high;
}

bool Inside(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The first run of indices not outside, from the first that is not.
std::pair<std::int64_t, std::int64_t> KeptRun(std::int64_t count, const std::function<bool(std::int64_t)>& outside)
{
    // For outside, inside, inside, outside, inside the result is {1, 2}; the last index is dropped
    // so that the kept part has no gap. If all are outside it is {count, 0}.
    std::int64_t first = 0;
    while (first < count && outside(first))
        ++first;
    std::int64_t end = first;
    while (end < count && !outside(end))
        ++end;
    return {first, end - first};
}

} // namespace

// Mode 1 expands x, 2 expands y, 3 both. In mode 3 the second step works on the result of the
// first, so 10 lines of 20 points end as 20 lines of 40.
void ExpandCellGrid(Contour& contour, GridPoints& points, int mode, CoordinateSystem& coordinate_system)
{
    float record[4];
    coordinate_system.GetWindow(record[0], record[1], record[2], record[3]);
    if (mode == 1 || mode == 3) {
        ExpandOneAxis(points, true);
        WidenWindow(contour.PLOT_WINDOW, record[0], record[1], points.x);
    }
    if (mode == 2 || mode == 3) {
        ExpandOneAxis(points, false);
        WidenWindow(contour.PLOT_WINDOW + 2, record[2], record[3], points.y);
    }
    const float* w = contour.PLOT_WINDOW;
    coordinate_system.SetAutoRanges(w[0], w[1], w[2], w[3]);
}

// Returns 0 when the list does not form lines, and 1 otherwise, even if clipping leaves an empty
// grid. The points must come line by line, with x or y exactly equal along a line.
int BuildContourGrid(Contour& contour, CoordinateSystem& coordinate_system, const std::function<void()>& window_changed)
{
    if (contour.GRIDS_ALLOCATED) {
        contour.Z_GRID.Clear();
        contour.X_GRID.Clear();
        contour.Y_GRID.Clear();
        contour.GRIDS_ALLOCATED = 0;
    }
    const std::int64_t n = std::min<std::int64_t>({std::abs(static_cast<std::int64_t>(contour.record.POINT_COUNT)),
                                                   static_cast<std::int64_t>(contour.X_VALUES.size()),
                                                   static_cast<std::int64_t>(contour.Y_VALUES.size()),
                                                   static_cast<std::int64_t>(contour.Z_VALUES.size())});
    if (n <= 0)
        return 0;
    const std::vector<float>& xs = contour.X_VALUES;
    const std::vector<float>& ys = contour.Y_VALUES;
    // Counts the points from the start that share the first coordinate. x = 1, 1, 1, 2, 2, 2 with
    // y = 5, 6, 7, 5, 6, 7 gives 3 for x and 1 for y: two lines of three points at constant x.
    auto leading_run = [n](const std::vector<float>& v) {
        std::int64_t r = 1;
        while (r < n && v[static_cast<std::size_t>(r)] == v[0])
            ++r;
        return r;
    };
    const std::int64_t run_x = leading_run(xs);
    const std::int64_t run_y = leading_run(ys);
    GridPoints p;
    if (run_x > 1) {
        p.run = run_x;
        p.constant_x = true;
    } else if (run_y > 1) {
        p.run = run_y;
        p.constant_x = false;
    } else {
        return 0;
    }
    p.lines = n / p.run;
    // Only full lines are accepted. With 12 points and an x run of 5 the y run is tried instead,
    // and 4 gives three lines. A y run of 1, or one just tried, cannot help.
    if (p.lines * p.run != n) {
        if (run_y == 1 || run_y == p.run)
            return 0;
        p.run = run_y;
        p.constant_x = false;
        p.lines = n / p.run;
        if (p.lines * p.run != n)
            return 0;
    }
    // The grid reads the loaded values in place unless cells replace them.
    const auto count = static_cast<std::size_t>(n);
    std::span<const float> gx(xs.data(), count), gy(ys.data(), count), gz(contour.Z_VALUES.data(), count);
    const bool polar = IsPolarDisplayMode(contour);
    const int cells = contour.INTERPOLATION;
    if (cells >= 1 && cells <= 3) {
        p.x.assign(gx.begin(), gx.end());
        p.y.assign(gy.begin(), gy.end());
        p.z.assign(gz.begin(), gz.end());
        ExpandCellGrid(contour, p, cells, coordinate_system);
        if (!polar && window_changed)
            window_changed();
        // From here the spans view the arrays in p, whose lines and run have grown with the
        // expansion, while n stays the loaded count.
        gx = p.x;
        gy = p.y;
        gz = p.z;
    }

    // Clipping keeps the first run of lines inside the window, and within the first kept line
    // the first run of points; a polar contour clips by radius only.
    const float* w = contour.PLOT_WINDOW;
    auto x_outside = [&](std::size_t i) { return !Inside(gx[i], w[0], w[1]); };
    auto y_outside = [&](std::size_t i) { return !polar && !Inside(gy[i], w[2], w[3]); };
    auto constant_outside = [&](std::size_t i) { return p.constant_x ? x_outside(i) : y_outside(i); };
    auto varying_outside = [&](std::size_t i) { return p.constant_x ? y_outside(i) : x_outside(i); };
    std::int64_t first_line = 0, lines = p.lines, first_point = 0, points = p.run;
    if (contour.record.CLIP_DATA) {
        // The first point of a line decides for all of it, as the tested coordinate is the one
        // constant along the line.
        std::tie(first_line, lines) = KeptRun(
            p.lines, [&](std::int64_t line) { return constant_outside(static_cast<std::size_t>(line * p.run)); });
        // The range of points found in one line is used for every line, which keeps the grid
        // rectangular.
        if (lines > 0)
            std::tie(first_point, points) = KeptRun(p.run, [&](std::int64_t j) {
                return varying_outside(static_cast<std::size_t>(first_line * p.run + j));
            });
    }
    if (lines == 0 || points == 0) {
        // Nothing of the data lies inside the window: an empty grid.
        contour.GRID_NX = contour.GRID_NY = 0;
        return 1;
    }

    float x_low, x_high, phi0, y_high;
    int scaling = 0;
    coordinate_system.GetPlotRanges(x_low, x_high, phi0, y_high, scaling);
    // x is the radius and y the angle in degrees, measured from phi0: with phi0 = 30, radius 2 at
    // angle 120 lands at about (0, 2).
    auto plane = [&](float radius, float angle, double& px, double& py) {
        const double a = (angle - phi0) * kDegree;
        px = radius * std::cos(a);
        py = radius * std::sin(a);
    };
    // The first grid index counts lines, whichever coordinate is constant along them, so GRID_NX
    // need not be the number of x positions.
    contour.GRID_NX = static_cast<std::int32_t>(lines);
    contour.GRID_NY = static_cast<std::int32_t>(points);
    contour.Z_GRID.Resize(contour.GRID_NX, contour.GRID_NY);
    contour.X_GRID.Resize(contour.GRID_NX, contour.GRID_NY);
    contour.Y_GRID.Resize(contour.GRID_NX, contour.GRID_NY);
    contour.GRIDS_ALLOCATED = 1;
    for (std::int64_t i = 0; i < lines; ++i) {
        for (std::int64_t j = 0; j < points; ++j) {
            // With run 5, first_line 1 and first_point 2, the cell i = 0, j = 1 takes element 1 ·
            // 5 + 2 + 1 = 8.
            const std::size_t k = static_cast<std::size_t>((first_line + i) * p.run + first_point + j);
            contour.Z_GRID.Rows()[i][j] = gz[k];
            if (polar) {
                plane(gx[k], gy[k], contour.X_GRID.Rows()[i][j], contour.Y_GRID.Rows()[i][j]);
            } else {
                contour.X_GRID.Rows()[i][j] = gx[k];
                contour.Y_GRID.Rows()[i][j] = gy[k];
            }
        }
    }
    if (polar) {
        // These are the loaded points themselves, all n of them, projected without cell expansion
        // or clipping.
        contour.POLAR_X.assign(static_cast<std::size_t>(n), 0.0F);
        contour.POLAR_Y.assign(static_cast<std::size_t>(n), 0.0F);
        for (std::int64_t i = 0; i < n; ++i) {
            double px, py;
            plane(xs[static_cast<std::size_t>(i)], ys[static_cast<std::size_t>(i)], px, py);
            contour.POLAR_X[static_cast<std::size_t>(i)] = static_cast<float>(px);
            contour.POLAR_Y[static_cast<std::size_t>(i)] = static_cast<float>(py);
        }
        contour.POLAR_POINTS_ALLOCATED = 1;
    }
    return 1;
}

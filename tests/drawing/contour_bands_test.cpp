// ShadeContourBands against plshade over the whole grid: each band shaded over only the part of
// the grid it reaches must write the same file as plshade and plfill over every point, for smooth
// hills, planes, grids with values that are not numbers, the smallest grid, and bands that rise,
// fall, reach nothing or everything. On grids whose cells are rectangles, the blocks of whole cells
// filled as one rectangle must give the same pixels: the same raster file, and the same picture of
// the PostScript file in Ghostscript.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "quendal/engine/drawing/shade_contour_bands.h"
#include "../grelan/plot_helpers.h"

namespace {

// Where grid point (u, v) of [0, 10] x [0, 10] lies.
using Placement = std::function<void(double u, double v, PLFLT& x, PLFLT& y)>;

void Sheared(double u, double v, PLFLT& x, PLFLT& y)
{
    // The shift of up to 0.3 follows v, so x depends on both indices and the cells lean.
    x = u + 0.3 * std::sin(v);
    y = v;
}

// Keeps values and coordinates in flat arrays, with tables of row pointers for the PLplot calls.
// The pointers aim into the grid's own arrays, which must not be resized afterwards; a copied Grid
// would still point into the first one, so pass it by reference.
struct Grid {
    PLINT nx, ny;
    std::vector<PLFLT> z, x, y;
    std::vector<PLFLT*> zRows, xRows, yRows;

    Grid(PLINT lines, PLINT points, const std::function<double(double, double)>& f, const Placement& place = Sheared)
        : nx(lines), ny(points), z(lines * points), x(lines * points), y(lines * points)
    {
        for (PLINT i = 0; i < nx; ++i) {
            // Row i starts at element i * ny: in a grid of 41 by 33, point (2, 5) is element 71.
            zRows.push_back(&z[i * ny]);
            xRows.push_back(&x[i * ny]);
            yRows.push_back(&y[i * ny]);
            for (PLINT j = 0; j < ny; ++j) {
                // Both ends are included, so u and v run from exactly 0 to 10. Each direction
                // needs two points at least, since one would divide zero by zero.
                const double u = 10.0 * i / (nx - 1), v = 10.0 * j / (ny - 1);
                place(u, v, xRows[i][j], yRows[i][j]);
                // The value is taken at (u, v) and not at the placed position, so one function
                // gives the same values under every placement.
                zRows[i][j] = f(u, v);
            }
        }
    }
    // The result borrows the row tables and is valid only while this grid lives.
    PLcGrid2 Coordinates() { return {xRows.data(), yRows.data(), nullptr, nx, ny}; }
};

double Hills(double u, double v)
{
    // The peaks are about 1 at (3, 4) and about 0.6 at (7.5, 7), so the upper bands meet only the
    // first hill.
    return std::exp(-((u - 3) * (u - 3) + (v - 4) * (v - 4)) / 5) +
           0.6 * std::exp(-((u - 7.5) * (u - 7.5) + (v - 7) * (v - 7)) / 2);
}

// Draws the bands of g on a page: by ShadeContourBands, or by plshade cell by cell over the whole grid.
std::function<void()> ShadedPage(Grid& g, const std::vector<float>& limits, bool byParts)
{
    std::vector<float> colours;
    // Limits make one band fewer than their number, coloured evenly from 0 to 1: four limits give
    // 0, 0.5 and 1. A single band takes 0, because the divisor would be zero.
    for (std::size_t j = 0; j + 1 < limits.size(); ++j)
        colours.push_back(limits.size() > 2 ? static_cast<float>(j) / static_cast<float>(limits.size() - 2) : 0.F);
    // The page is drawn after this function has returned, so limits and colours are copied into
    // it; g is only referred to and must outlive the drawing.
    return [&g, limits, colours, byParts] {
        const double bounds[4] = {0, 10, 0, 10};
        pladv(0);
        plvpor(0.1, 0.9, 0.1, 0.9);
        // The margin of 0.5 on each side leaves room for the 0.3 by which sheared grids lean out.
        plwind(-0.5, 10.5, -0.5, 10.5);
        PLcGrid2 grid = g.Coordinates();
        if (byParts) {
            ShadeContourBands(g.zRows.data(), grid, bounds, limits, colours);
            return;
        }
        for (std::size_t j = 0; j + 1 < limits.size(); ++j) {
            // Falling limits are swapped, since plshade takes the lower bound first.
            const double low = std::min(limits[j], limits[j + 1]), high = std::max(limits[j], limits[j + 1]);
            // Equal limits shade nothing, yet the band keeps its place in the colours: with 0,
            // 0.4, 0.4, 0.6 the last band still has colour 1. The 0 after plfill tells plshade not
            // to assume rectangular cells, and pltr2 looks up positions in grid.
            if (low < high)
                plshade(g.zRows.data(), g.nx, g.ny, nullptr, bounds[0], bounds[1], bounds[2], bounds[3], low, high, 1,
                        colours[j], 3.0, 0, 0.0, 0, 0.0, plfill, 0, pltr2, &grid);
        }
    };
}

std::string Shaded(const std::string& device, Grid& g, const std::vector<float>& limits, bool byParts)
{
    return grelan_test::PlottedPage(device, ShadedPage(g, limits, byParts));
}

// Ghostscript's picture of the PostScript page.
std::string GhostscriptPicture(Grid& g, const std::vector<float>& limits, bool byParts)
{
    TemporaryFolder folder;
    const std::string page = folder.File("page.eps"), picture = folder.File("page.ppm");
    grelan_test::PlotTo("pscl", page, ShadedPage(g, limits, byParts));
    // Both ways of shading are rendered at the same 150 dots per inch, so their pictures can be
    // compared byte by byte.
    const auto gs = grelan_test::Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r150 -o '" + picture + "' '" +
                                     page + "'");
    // An ASSERT would not compile here, because it returns without a value.
    EXPECT_EQ(gs.status, 0) << gs.output;
    return grelan_test::ReadFile(picture);
}

void Straight(double u, double v, PLFLT& x, PLFLT& y)
{
    x = u;
    y = v;
}
// Cells of other widths and heights, x falling.
void Uneven(double u, double v, PLFLT& x, PLFLT& y)
{
    // x falls from 10 to 0 in growing steps, with u = 5 at 7.5.
    x = 10 - u * u / 10;
    // y reaches 14 at v = 10, so the top of this grid runs out of the window, which ends at 10.5.
    y = v + 0.04 * v * v;
}
// x follows the point, y the line.
void Turned(double u, double v, PLFLT& x, PLFLT& y)
{
    x = v;
    y = 10 - u;
}

TEST(ContourBands, ShadeWhatPlshadeShadesOverTheWholeGrid)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    // With 41 lines the holes take the lines at u = 4.5 to 5.5 and run to the upper edge. The
    // smallest grid is a single cell whose corners span 0 to 1.
    const struct {
        const char* what;
        PLINT nx, ny;
        std::function<double(double, double)> f;
    } grids[] = {
        {"two hills", 41, 33, Hills},
        {"a plane rising along x", 30, 20, [](double u, double) { return u / 10; }},
        {"a plane rising along y", 20, 30, [](double, double v) { return 1 - v / 10; }},
        {"hills with holes", 41, 33,
         [](double u, double v) { return std::abs(u - 5) < 0.6 && v > 6 ? kNan : Hills(u, v); }},
        {"the smallest grid", 2, 2, [](double u, double v) { return (u + 2 * v) / 30; }},
    };
    // The values lie between 0 and about 1, so of the bands beyond them the outer two reach
    // nothing and the middle one, -1 to 1.5, covers the whole grid.
    const struct {
        const char* what;
        std::vector<float> limits;
    } bandSets[] = {
        {"rising", {0, 0.1F, 0.2F, 0.35F, 0.5F, 0.7F, 0.9F, 1.0F}},
        {"falling", {1.0F, 0.8F, 0.45F, 0.3F, 0.05F, 0}},
        {"beyond the values", {-2, -1, 1.5F, 3}},
        {"one over all", {-1, 2}},
        {"with an empty band", {0, 0.4F, 0.4F, 0.6F}},
    };
    for (const std::string device : {"pscl", "pbm"}) {
        for (const auto& g : grids) {
            // No placement is given, so the grid is sheared and its cells are not rectangles; that
            // is why even the PostScript files can be compared directly.
            Grid grid(g.nx, g.ny, g.f);
            for (const auto& bands : bandSets) {
                EXPECT_EQ(grelan_test::FirstDifference(Shaded(device, grid, bands.limits, true),
                                                       Shaded(device, grid, bands.limits, false)),
                          "")
                    << device << ", " << g.what << ", bands " << bands.what;
            }
        }
    }
}

TEST(ContourBands, CellsAreRectanglesOnlyWhereXAndYEachFollowOneIndexInOrder)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const auto flat = [](double, double) { return 0.0; };
    const struct {
        const char* what;
        Placement place;
        bool rectangles;
    } cases[] = {
        {"even rectangles", Straight, true},
        {"uneven, x falling", Uneven, true},
        {"x by point, y by line", Turned, true},
        {"sheared", Sheared, false},
        {"x folding back", [](double u, double v, PLFLT& x, PLFLT& y) { x = std::abs(u - 5), y = v; }, false},
        {"two lines at one x", [](double u, double v, PLFLT& x, PLFLT& y) { x = std::min(u, 5.0), y = v; }, false},
        {"a coordinate not a number",
         [](double u, double v, PLFLT& x, PLFLT& y) { x = u, y = (u > 3 && u < 4) ? kNan : v; }, false},
        {"an infinite coordinate",
         [](double u, double v, PLFLT& x, PLFLT& y) { x = u == 10 ? HUGE_VAL : u, y = v; }, false},
        {"both on the line", [](double u, double v, PLFLT& x, PLFLT& y) { x = u, y = u + v / 100; }, false},
    };
    for (const auto& c : cases) {
        Grid grid(12, 9, flat, c.place);
        EXPECT_EQ(CellsAreRectangles(grid.Coordinates()), c.rectangles) << c.what;
    }
}

TEST(ContourBands, WholeCellsFilledAsRectanglesKeepThePixels)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<float> limits = {0, 0.1F, 0.2F, 0.35F, 0.5F, 0.7F, 0.9F, 1.0F};
    // In the last grid the values stay within 0.12 to 0.13, inside the band from 0.1 to 0.2, so
    // one colour fills everything.
    const struct {
        const char* what;
        Placement place;
        std::function<double(double, double)> f;
    } grids[] = {
        {"even", Straight, Hills},
        {"uneven", Uneven, Hills},
        {"turned, with holes", Turned,
         [](double u, double v) { return std::abs(u - 5) < 0.6 && v > 6 ? kNan : Hills(u, v); }},
        {"one band over all", Straight, [](double u, double) { return 0.12 + u / 1000; }},
    };
    for (const auto& g : grids) {
        Grid grid(61, 47, g.f, g.place);
        // Without this the comparisons below could pass on a grid that never takes the rectangle
        // path.
        ASSERT_TRUE(CellsAreRectangles(grid.Coordinates())) << g.what;
        EXPECT_EQ(grelan_test::FirstDifference(Shaded("pbm", grid, limits, true), Shaded("pbm", grid, limits, false)),
                  "")
            << g.what;
        // The PostScript files themselves differ, as rectangles replace cells in them, so their
        // rendered pictures are compared.
        EXPECT_EQ(grelan_test::FirstDifference(GhostscriptPicture(grid, limits, true),
                                               GhostscriptPicture(grid, limits, false)),
                  "")
            << g.what;
        // The rectangles took the place of many cells.
        EXPECT_LT(Shaded("pscl", grid, limits, true).size(), Shaded("pscl", grid, limits, false).size() * 3 / 4)
            << g.what;
    }
}

} // namespace

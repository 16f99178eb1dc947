// ShadeContourBands against plshade over the whole grid: each band shaded over only the part of
// the grid it reaches must write the same file as plshade and plfill over every point, for smooth
// hills, planes, grids with values that are not numbers, the smallest grid, and bands that rise,
// fall, reach nothing or everything.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "quendal/engine/drawing/shade_contour_bands.h"
#include "../grelan/plot_helpers.h"

namespace {

struct Grid {
    PLINT nx, ny;
    std::vector<PLFLT> z, x, y;
    std::vector<PLFLT*> zRows, xRows, yRows;

    Grid(PLINT lines, PLINT points, const std::function<double(double, double)>& f)
        : nx(lines), ny(points), z(lines * points), x(lines * points), y(lines * points)
    {
        for (PLINT i = 0; i < nx; ++i) {
            zRows.push_back(&z[i * ny]);
            xRows.push_back(&x[i * ny]);
            yRows.push_back(&y[i * ny]);
            for (PLINT j = 0; j < ny; ++j) {
                const double u = 10.0 * i / (nx - 1), v = 10.0 * j / (ny - 1);
                xRows[i][j] = u + 0.3 * std::sin(v);
                yRows[i][j] = v;
                zRows[i][j] = f(u, v);
            }
        }
    }
};

double Hills(double u, double v)
{
    return std::exp(-((u - 3) * (u - 3) + (v - 4) * (v - 4)) / 5) +
           0.6 * std::exp(-((u - 7.5) * (u - 7.5) + (v - 7) * (v - 7)) / 2);
}

std::string Shaded(const std::string& device, Grid& g, const std::vector<float>& limits, bool byParts)
{
    std::vector<float> colours;
    for (std::size_t j = 0; j + 1 < limits.size(); ++j)
        colours.push_back(limits.size() > 2 ? static_cast<float>(j) / static_cast<float>(limits.size() - 2) : 0.F);
    const double bounds[4] = {0, 10, 0, 10};
    return grelan_test::PlottedPage(device, [&] {
        pladv(0);
        plvpor(0.1, 0.9, 0.1, 0.9);
        plwind(-0.5, 10.5, -0.5, 10.5);
        PLcGrid2 grid{g.xRows.data(), g.yRows.data(), nullptr, g.nx, g.ny};
        if (byParts) {
            ShadeContourBands(g.zRows.data(), grid, bounds, limits, colours);
            return;
        }
        for (std::size_t j = 0; j + 1 < limits.size(); ++j) {
            const double low = std::min(limits[j], limits[j + 1]), high = std::max(limits[j], limits[j + 1]);
            if (low < high)
                plshade(g.zRows.data(), g.nx, g.ny, nullptr, bounds[0], bounds[1], bounds[2], bounds[3], low, high, 1,
                        colours[j], 3.0, 0, 0.0, 0, 0.0, plfill, 0, pltr2, &grid);
        }
    });
}

TEST(ContourBands, ShadeWhatPlshadeShadesOverTheWholeGrid)
{
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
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

} // namespace

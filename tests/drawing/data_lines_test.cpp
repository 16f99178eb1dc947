// Data lines on their way to PLplot: points that are not finite leave gaps, and points far off
// the window are clipped before PLplot rounds them to device integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "quendal/engine/drawing/draw_data_lines.h"
#include "quendal/engine/model/coordinate_system.h"

namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Path {
    long x1, y1, x2, y2; // the start and the last point of a path the PostScript device wrote
};

// The paths of the page (after the prolog): each begins "x y M x y D" and goes on with "x y D".
std::vector<Path> PathsOf(const std::string& eps)
{
    std::vector<Path> paths;
    std::istringstream tokens(eps.substr(std::min(eps.find("%%Page:"), eps.size())));
    std::string token;
    long numbers[2] = {};
    int held = 0;
    while (tokens >> token) {
        char* end = nullptr;
        const long value = std::strtol(token.c_str(), &end, 10);
        if (*end == '\0' && end != token.c_str()) {
            numbers[0] = numbers[1];
            numbers[1] = value;
            ++held;
            continue;
        }
        if (held >= 2 && token == "M")
            paths.push_back({numbers[0], numbers[1], numbers[0], numbers[1]});
        else if (held >= 2 && token == "D" && !paths.empty())
            paths.back() = {paths.back().x1, paths.back().y1, numbers[0], numbers[1]};
        held = 0;
    }
    return paths;
}

std::vector<Path> Drawn(const std::vector<double>& x, const std::vector<double>& y)
{
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 5, 0, 5);
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("line.eps");
    draw_test::DrawTo("pscp", eps, [&] {
        cs.BeginPage(1, 1, 0);
        DrawDataLine(static_cast<int>(x.size()), x.data(), y.data());
    });
    return PathsOf(draw_test::ReadFile(eps));
}

TEST(DataLines, PointsThatAreNotFiniteAreGaps)
{
    struct Case {
        std::vector<double> x, y;
        std::size_t paths;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}, 1},
        {{0, 1, kNan, 2, 3}, {0, 1, 2, 2, 3}, 2},
        {{0, 1, 2, 3, 4}, {0, kInf, 2, -kInf, 4}, 0}, // no two finite points in a row
        {{0, 1, 2, 3, 4, 4.5}, {0, 1, kNan, 3, 4, 4.5}, 2},
        {{kNan, 1, 2}, {0, 1, 2}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Drawn(c.x, c.y).size(), c.paths) << c.x.size();
}

// Without the clipping PLplot's device integer of 1e30 overflows and the line runs off to the
// wrong side; clipped, it leaves the page towards the point.
TEST(DataLines, PointsFarOffTheWindowKeepTheirDirection)
{
    const std::vector<Path> up = Drawn({1, 1e30}, {1, 1e30});
    ASSERT_EQ(up.size(), 1u);
    EXPECT_GT(up[0].x2, up[0].x1);
    EXPECT_GT(up[0].y2, up[0].y1);
    const std::vector<Path> down = Drawn({4, -1e30}, {4, 4});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_LT(down[0].x2, down[0].x1);
    EXPECT_EQ(down[0].y2, down[0].y1);
}

} // namespace

// Lines of many points per pixel column on the PPM device: drawn with only the points that still
// set pixels, they set the same pixels as every segment drawn on its own.
TEST(DataLines, AThinnedLineSetsTheSamePixelsAsEverySegment)
{
    std::srand(7);
    auto noise = [] { return std::rand() / static_cast<double>(RAND_MAX); };
    struct Case {
        const char* name;
        std::vector<float> x, y;
    };
    std::vector<Case> cases(5);
    cases[0].name = "dense with gaps";
    cases[1].name = "back and forth";
    cases[2].name = "steep";
    cases[3].name = "sparse";
    cases[4].name = "far beyond the device's columns";
    for (int i = 0; i < 50000; ++i) { // dense, noisy, with gaps
        cases[0].x.push_back(static_cast<float>(i * 5.0 / 50000));
        cases[0].y.push_back(static_cast<float>(i % 997 == 0 ? kNan : 2.5 + 2 * std::sin(i * 0.01) + noise()));
    }
    for (int i = 0; i < 20000; ++i) { // back and forth in x, and beyond the window now and then
        cases[1].x.push_back(static_cast<float>(5 * noise()));
        cases[1].y.push_back(static_cast<float>(i % 1500 == 0 ? 1e9 : 5 * noise()));
    }
    for (int i = 0; i < 30000; ++i) { // a steep line: one point per column, many rows
        cases[2].x.push_back(static_cast<float>(i * 1e-4));
        cases[2].y.push_back(static_cast<float>(i * 1.6e-4));
    }
    for (int i = 0; i < 1000; ++i) { // fewer points than columns
        cases[3].x.push_back(static_cast<float>(i * 0.005));
        cases[3].y.push_back(static_cast<float>(2.5 + std::cos(i * 0.05)));
    }
    for (int i = 0; i < 3000; ++i) { // runs of points in the window between points of huge x
        const bool far = i % 100 >= 90;
        cases[4].x.push_back(static_cast<float>(far ? (i % 2 == 0 ? 3e38 : -1e30 * i) : 5 * noise()));
        cases[4].y.push_back(static_cast<float>(5 * noise()));
    }
    for (const Case& c : cases) {
        auto picture = [&](bool thinned) {
            CoordinateSystem cs;
            draw_test::SetUpCartesian(cs, 0, 5, 0, 5);
            TemporaryFolder folder;
            const std::filesystem::path ppm = folder.File("line.ppm");
            draw_test::DrawTo(
                "pbm", ppm,
                [&] {
                    cs.BeginPage(1, 1, 0);
                    const auto columns = grelan::CurrentPixelColumns();
                    ASSERT_TRUE(columns.has_value());
                    if (thinned) {
                        DrawPixelColumnLine(*columns, static_cast<std::int64_t>(c.x.size()), c.x.data(), c.y.data());
                        return;
                    }
                    for (std::size_t i = 0; i + 1 < c.x.size(); ++i) {
                        const double x[2] = {c.x[i], c.x[i + 1]}, y[2] = {c.y[i], c.y[i + 1]};
                        DrawDataLine(2, x, y);
                    }
                },
                640, 480);
            return draw_test::ReadFile(ppm);
        };
        const std::string thinned = picture(true);
        EXPECT_GT(thinned.size(), 640U * 480U);
        EXPECT_TRUE(thinned == picture(false)) << c.name;
    }
}

TEST(DataLines, OnlyOnePixelRasterDevicesGiveTheirColumns)
{
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 5, 0, 5);
    TemporaryFolder folder;
    draw_test::DrawTo("pscp", folder.File("page.eps"), [&] {
        cs.BeginPage(1, 1, 0);
        EXPECT_FALSE(grelan::CurrentPixelColumns().has_value());
    });
    draw_test::DrawTo("pbm", folder.File("page.ppm"), [&] {
        cs.BeginPage(1, 1, 0);
        EXPECT_TRUE(grelan::CurrentPixelColumns().has_value());
        const PLINT pattern[1] = {1500}, gap[1] = {1500};
        plstyl(1, pattern, gap); // a dash pattern runs along the path's length
        EXPECT_FALSE(grelan::CurrentPixelColumns().has_value());
        plstyl(0, nullptr, nullptr);
    });
}

// Data lines on their way to PLplot: points that are not finite leave gaps, and points far off
// the window are clipped before PLplot rounds them to device integers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "quendal/engine/drawing/draw_data_lines.h"
#include "quendal/engine/drawing/wide_blocks.h"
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

namespace {

// The same line with every segment drawn on its own.
std::string EverySegmentPicture(const std::vector<float>& x, const std::vector<float>& y)
{
    return draw_test::LinePicture([&](const grelan::PixelColumns&) {
        for (std::size_t i = 0; i + 1 < x.size(); ++i) {
            const double px[2] = {x[i], x[i + 1]}, py[2] = {y[i], y[i + 1]};
            DrawDataLine(2, px, py);
        }
    });
}

EquidistantX Rule(double start, double spacing, std::int64_t count, double records = 1, double factor = 1,
                  double offset = 0)
{
    EquidistantX rule;
    rule.start = start;
    rule.spacing = spacing;
    rule.records = records;
    rule.factor = factor;
    rule.offset = offset;
    rule.count = count;
    return rule;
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
    std::vector<Case> cases(6);
    cases[0].name = "dense with gaps";
    cases[1].name = "back and forth";
    cases[2].name = "steep";
    cases[3].name = "sparse";
    cases[4].name = "far beyond the device's columns";
    cases[5].name = "dense columns over the window's edge";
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
    for (int i = 0; i < 4000; ++i) { // hundreds of points in each of the last columns and beyond
        cases[5].x.push_back(static_cast<float>(4.98 + i * 0.04 / 4000));
        cases[5].y.push_back(static_cast<float>(5 * noise()));
    }
    for (const Case& c : cases) {
        const std::string thinned = draw_test::LinePicture([&](const grelan::PixelColumns& columns) {
            DrawPixelColumnLine(columns, static_cast<std::int64_t>(c.x.size()), c.x.data(), c.y.data());
        });
        EXPECT_GT(thinned.size(), 640U * 480U);
        EXPECT_TRUE(thinned == EverySegmentPicture(c.x, c.y)) << c.name;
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

// x from an equidistant rule: the columns found from the rule give the picture of every segment
// drawn on its own, and that of the thinned line over the same x values in an array.
TEST(DataLines, AnEquidistantLineSetsTheSamePixelsAsEverySegment)
{
    std::srand(11);
    auto noise = [] { return std::rand() / static_cast<double>(RAND_MAX); };
    auto wave = [&](std::int64_t i) { return 2.5 + 2 * std::sin(i * 0.001) + noise() * 0.5; };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        EquidistantX rule;
        std::function<double(std::int64_t)> y;
    };
    const Case cases[] = {
        {"rising, dense, with gaps", Rule(0, 5.0 / 99999, 100000),
         [&](std::int64_t i) { return i % 997 == 0    ? nan
                                      : i % 4999 == 0 ? inf
                                                      : wave(i); }},
        {"falling", Rule(5, -5.0 / 59999, 60000), wave},
        {"records, factor and offset", Rule(1, 1, 40000, 2, 5.0 / 80000, 0.01), wave},
        {"beyond the window now and then", Rule(0.2, 4.6 / 29999, 30000),
         [&](std::int64_t i) { return i % 1500 == 0   ? 1e9
                                      : i % 1700 == 0 ? -1e9
                                                      : wave(i); }},
        {"beyond the box at both ends", Rule(-20000, 40000.0 / 99999, 100000), wave},
        {"gaps at the ends", Rule(0, 5.0 / 9999, 10000),
         [&](std::int64_t i) { return i < 3 || i > 9990 || i % 100 == 1 ? nan : wave(i); }},
        {"fewer points than columns", Rule(0, 0.005, 1000), [](std::int64_t i) { return 2.5 + std::cos(i * 0.05); }},
        {"all in one column", Rule(2.5, 0, 5000), wave},
        {"steep", Rule(0, 1e-4, 30000), [](std::int64_t i) { return i * 1.6e-4; }},
        {"single runs between gaps", Rule(0, 5.0 / 999, 1000),
         [&](std::int64_t i) { return i % 2 == 0 ? nan : wave(i); }},
    };
    for (const Case& c : cases) {
        const auto n = static_cast<std::size_t>(c.rule.count);
        std::vector<float> x(n), y(n);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = c.rule.At(static_cast<std::int64_t>(i));
            y[i] = static_cast<float>(c.y(static_cast<std::int64_t>(i)));
        }
        const std::string found = draw_test::LinePicture([&](const grelan::PixelColumns& columns) {
            DrawEquidistantPixelColumnLine(columns, c.rule, c.rule.count, y.data());
        });
        const std::string segments = EverySegmentPicture(x, y);
        const std::string thinned = draw_test::LinePicture([&](const grelan::PixelColumns& columns) {
            DrawPixelColumnLine(columns, c.rule.count, x.data(), y.data());
        });
        EXPECT_GT(found.size(), 640U * 480U);
        EXPECT_TRUE(found == segments) << c.name;
        EXPECT_TRUE(found == thinned) << c.name;
    }
}

namespace {

// The picture of a float line in a line style on a page over the window 0 .. 5, drawn as the
// graphs draw it, or point by point through plline in blocks of widened points.
std::string DashedPicture(const std::string& device, int style, const std::vector<float>& x,
                          const std::vector<float>& y, bool as_graphs)
{
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 5, 0, 5);
    TemporaryFolder folder;
    const std::filesystem::path file = folder.File("line.out");
    draw_test::DrawTo(
        device, file,
        [&] {
            cs.BeginPage(1, 1, 0);
            pllsty(style);
            const auto n = static_cast<std::int64_t>(x.size());
            if (as_graphs) {
                DrawWideLine(n, x.data(), y.data());
                return;
            }
            ForEachWideBlock(n, BlockKind::Line, [&](WideBlock& block) {
                WidenInto(x.data() + block.first, block.count, block.x);
                WidenInto(y.data() + block.first, block.count, block.y);
                DrawDataLine(block.count, block.x, block.y);
            });
        },
        640, 480);
    std::string picture = draw_test::ReadFile(file);
    const auto date = picture.find("%%CreationDate:");
    if (date != std::string::npos)
        picture.erase(date, picture.find('\n', date) - date);
    return picture;
}

} // namespace

// Dashed lines of many points go to the device without PLplot's calls per segment; they draw what
// plline draws, over several blocks, with gaps, and with blocks that leave the window or the box
// around it.
TEST(DataLines, ADashedLineOfManyPointsDrawsWhatPllineDraws)
{
    std::srand(11);
    auto noise = [] { return std::rand() / static_cast<double>(RAND_MAX); };
    std::vector<float> x, y;
    const int n = 2 * 255 * 256 + 5000; // dozens of blocks, a gap in several of them
    for (int i = 0; i < n; ++i) {
        x.push_back(static_cast<float>(i * 5.0 / n));
        float v = static_cast<float>(2.5 + 2.4 * std::sin(i * 0.0003) + 0.05 * noise());
        if (i % 40000 == 17)
            v = kNan; // a gap
        if (i >= kWideBlockStride + 100 && i < kWideBlockStride + 120)
            v = i % 2 == 0 ? 1e9F : 7.0F; // a block leaves the box and the window
        y.push_back(v);
    }
    for (const std::string device : {"pbm", "pscl"}) {
        for (int style = 2; style <= 8; ++style) {
            const std::string graphs = DashedPicture(device, style, x, y, true);
            EXPECT_TRUE(graphs == DashedPicture(device, style, x, y, false)) << device << " style " << style;
        }
    }
}

// The dashed pen and grelan_line against plline itself: the same lines drawn both ways on the PPM
// and the PostScript device must give the same file, for every line style (grelan_line: solid),
// for lines that cross, touch or run along the clip window, leave the integers, or have points
// that are not numbers, over several calls, and when plline goes on from where a pen stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plot_helpers.h"

namespace {

using Points = std::vector<std::vector<PLFLT>>; // x0, y0, x1, y1, … of each polyline

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// World 0 .. 10 in both directions over the middle of the page, so that the clip window is the
// viewport.
void SetUpWindow()
{
    pladv(0);
    plcol0(1);
    plvpor(0.15, 0.85, 0.15, 0.85);
    plwind(0, 10, 0, 10);
}

void Polyline(const std::vector<PLFLT>& xy, const std::function<void(PLINT, const PLFLT*, const PLFLT*)>& line)
{
    std::vector<PLFLT> x, y;
    for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
        x.push_back(xy[i]);
        y.push_back(xy[i + 1]);
    }
    line(static_cast<PLINT>(x.size()), x.data(), y.data());
}

// The page of the lines in one style, drawn through plline or through one pen for all of them;
// then `after`, through plline.
std::string Drawn(const std::string& device, int style, const Points& lines, bool pen, const Points& after = {})
{
    return grelan_test::PlottedPage(device, [&] {
        SetUpWindow();
        pllsty(style);
        if (pen) {
            grelan::DashedPen p;
            for (const auto& line : lines)
                Polyline(line, [&](PLINT n, const PLFLT* x, const PLFLT* y) { p.Line(n, x, y); });
        } else {
            for (const auto& line : lines)
                Polyline(line, plline);
        }
        for (const auto& line : after)
            Polyline(line, plline);
    });
}

using grelan_test::FirstDifference;

// Random walks of small steps (many points per pixel), of large steps across the window and far
// beyond it, and of points on the window's edges.
Points RandomLines(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    Points lines;
    for (int l = 0; l < 12; ++l) {
        std::vector<PLFLT> xy;
        double x = 10 * unit(random), y = 10 * unit(random);
        const double step = l % 3 == 0 ? 0.002 : l % 3 == 1 ? 0.3 : 4.0;
        for (int i = 0; i < 400; ++i) {
            x += step * (unit(random) - 0.5);
            y += step * (unit(random) - 0.5);
            if (l % 4 == 3 && i % 7 == 0)
                xy.insert(xy.end(), {unit(random) < 0.5 ? 0.0 : 10.0, y}); // onto an edge
            xy.insert(xy.end(), {x, y});
        }
        lines.push_back(xy);
    }
    return lines;
}

const Points kEdgeLines = {
    {-5, 5, 15, 5, 5, -5, 5, 15},               // across the window both ways
    {0, 0, 10, 0, 10, 10, 0, 10, 0, 0},         // along its edges
    {1, 1, 3.5, 3.5},                           // a line ends at a point,
    {-1, 2, 0, 2, 0, 2, -1, 3},                 // the next only touches the left edge twice,
    {3.5, 3.5, 7, 4},                           // and the one after starts where the first ended
    {-1, 2, 0, 2, 0, 2, 4, 4},                  // onto the left edge twice, then inwards
    {11, 11, 5, 5, 5, 5, 5, 5, 6, 5},           // repeated points inside
    {-2, -1, 12, 11, -3, 9, 13, 1},             // through the corners
    {5, 5, 1e7, 5, 5, 1e12, 5, 5},              // far beyond the integers
    {1, 1, kNan, 2, 3, 3, 4, kInf, 5, 5, 6, 6}, // points that are not numbers
    {2, 2, 2, 2},                               // a line of one point twice
    {3, 3},                                     // a single point
};

TEST(DashedPen, DrawsWhatPllineDraws)
{
    const Points random = RandomLines(7);
    for (const std::string device : {"pbm", "pscl"}) {
        for (int style = 1; style <= 8; ++style) {
            for (const Points* lines : {&kEdgeLines, &random}) {
                EXPECT_EQ(FirstDifference(Drawn(device, style, *lines, true), Drawn(device, style, *lines, false)), "")
                    << device << " style " << style << (lines == &random ? " random" : " edges");
            }
        }
    }
}

TEST(DashedPen, PllineGoesOnWherePenStopped)
{
    // The second line starts at the end of the first, so plline goes on with its pattern; the
    // third starts elsewhere and begins the pattern again.
    const Points first = {{1, 1, 4.13, 2.71}};
    const Points then = {{4.13, 2.71, 8, 7.5}, {2, 8, 9, 8}};
    for (const std::string device : {"pbm", "pscl"})
        for (int style = 2; style <= 8; ++style)
            EXPECT_EQ(FirstDifference(Drawn(device, style, first, true, then), Drawn(device, style, first, false, then)),
                      "")
                << device << " style " << style;
}

// Solid lines: every length around plline's pieces of 256 points that share their ends (a last
// piece of one point, of two), inside the clip window or leaving it in one piece only.
TEST(DirectLine, DrawsWhatPllineDraws)
{
    Points lines = kEdgeLines;
    for (int n : {255, 256, 257, 511, 1000}) {
        std::vector<PLFLT> xy;
        for (int i = 0; i < n; ++i)
            xy.insert(xy.end(), {i * 10.0 / n, 5 + 4 * std::sin(i * 0.05)});
        lines.push_back(xy);
        xy[2 * 600 % xy.size() + 1] = 12; // one piece leaves the window
        lines.push_back(xy);
    }
    const Points random = RandomLines(11);
    for (const std::string device : {"pbm", "pscl", "psmp"}) {
        for (const Points* drawn : {static_cast<const Points*>(&lines), &random}) {
            const auto page = [&](bool direct) {
                return grelan_test::PlottedPage(device, [&] {
                    SetUpWindow();
                    for (const auto& line : *drawn)
                        Polyline(line, direct ? grelan_line : plline);
                    Polyline({0.5, 9.5, 9.5, 0.5}, plline); // plline goes on after grelan_line
                });
            };
            EXPECT_EQ(FirstDifference(page(true), page(false)), "")
                << device << (drawn == &random ? " random" : " edges and lengths");
        }
    }
}

TEST(DashedPen, LeavesToPllineWhatItCannotDrawItself)
{
    std::vector<bool> direct;
    TemporaryFolder folder;
    grelan_test::PlotTo("pbm", folder.File("p.ppm"), [&] {
        SetUpWindow();
        pllsty(1);
        direct.push_back(grelan::DashedPen().Direct()); // solid: plline's own way
        pllsty(3);
        direct.push_back(grelan::DashedPen().Direct()); // a pattern from its start
        const PLFLT x[] = {1, 6}, y[] = {1, 1};
        plline(2, x, y);
        direct.push_back(grelan::DashedPen().Direct()); // a pattern under way: only PLplot knows where
    });
    EXPECT_EQ(direct, (std::vector<bool>{false, true, false}));
}

} // namespace

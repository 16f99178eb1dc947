// grelan_fill against plfill itself: the same shades and polygons filled both ways on the PPM and
// the PostScript device must give the same file, for polygons inside the clip window, on its edges,
// across and beyond it, with points that are not numbers, and on streams where plfill must decide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "plot_helpers.h"

namespace {

using Fill = void (*)(PLINT, const PLFLT*, const PLFLT*);

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Gives the page world coordinates of 0 to 10 both ways, which the polygons below are placed
// against. Filled calls it before a stream's own setUp, so setUp can replace the viewport.
void SetUpWindow()
{
    pladv(0);
    plvpor(0.15, 0.85, 0.15, 0.85);
    plwind(0, 10, 0, 10);
}

// Shaded bands of two hills over a bent grid that reaches past the window on two sides, as the
// contour plots shade them.
void Shades(Fill fill)
{
    constexpr int kNx = 37, kNy = 29;
    // One block holds each grid, and the row pointers below point into it. The vectors must not be
    // resized once those pointers are taken.
    std::vector<PLFLT> z(kNx * kNy), xg(kNx * kNy), yg(kNx * kNy);
    std::vector<PLFLT*> zRows(kNx), xRows(kNx), yRows(kNx);
    for (int i = 0; i < kNx; ++i) {
        zRows[i] = &z[i * kNy];
        xRows[i] = &xg[i * kNy];
        yRows[i] = &yg[i * kNy];
        for (int j = 0; j < kNy; ++j) {
            // u runs from -1 (i = 0) to 11 (i = 36) and v from -0.5 to 10.5, the same ranges that
            // plshade is given below.
            const double u = i * 12.0 / (kNx - 1) - 1, v = j * 11.0 / (kNy - 1) - 0.5;
            xRows[i][j] = u + 0.2 * std::sin(v);
            yRows[i][j] = v + 0.1 * u;
            // A hill of height 1 around (3, 4) and a lower one of height 0.7 around (8, 7).
            zRows[i][j] = std::exp(-((u - 3) * (u - 3) + (v - 4) * (v - 4)) / 6) +
                          0.7 * std::exp(-((u - 8) * (u - 8) + (v - 7) * (v - 7)) / 3);
        }
    }
    PLcGrid2 grid{xRows.data(), yRows.data(), nullptr, kNx, kNy};
    constexpr int kBands = 9;
    // Band b covers b/9 to (b + 1)/9 and takes colour b/8 of the continuous map, so band 0 has
    // colour 0 and band 8 has colour 1. The 1.0 and 3.0-style operands keep these divisions from
    // being done in integers.
    for (int b = 0; b < kBands; ++b)
        plshade(zRows.data(), kNx, kNy, nullptr, -1, 11, -0.5, 10.5, b * 1.0 / kBands, (b + 1) * 1.0 / kBands, 1,
                b / (kBands - 1.0), 3.0, 0, 0.0, 0, 0.0, fill, 0, pltr2, &grid);
}

struct Polygon {
    const char* what;
    std::vector<PLFLT> x, y;
};

std::vector<Polygon> Polygons()
{
    // Coordinates are in the 0 to 10 window. 1e12 does not fit a 32-bit integer, and the last
    // entry has too few points to enclose an area.
    std::vector<Polygon> polygons = {
        {"inside", {1, 4, 3}, {1, 2, 5}},
        {"inside, closed", {5, 8, 8, 5, 5}, {5, 5, 8, 8, 5}},
        {"repeated points", {2, 2, 3, 3, 2}, {6, 6, 6, 7, 7}},
        {"one pixel", {4.001, 4.002, 4.003}, {4.001, 4.003, 4.002}},
        {"on the left edge", {0, 2, 2}, {3, 3, 4}},
        {"on the top edge", {3, 4, 3.5}, {10, 10, 9}},
        {"across the right edge", {9, 11, 9}, {1, 2, 3}},
        {"around the window", {-1, 11, 11, -1}, {-1, -1, 11, 11}},
        {"outside", {12, 14, 13}, {12, 12, 14}},
        {"far beyond the integers", {5, 1e12, 5}, {5, 5, 6}},
        {"a point that is not a number", {1, kNan, 2}, {1, 2, 3}},
        {"two points", {1, 2}, {1, 2}},
    };
    Polygon star{"a star of many points", {}, {}};
    for (int i = 0; i < 600; ++i) {
        // The radius alternates between 4 and 1.5 around (5, 5), so the spikes reach from 1 to 9
        // and stay inside the window.
        const double angle = i * 2 * M_PI / 600, radius = i % 2 == 0 ? 4 : 1.5;
        star.x.push_back(5 + radius * std::cos(angle));
        star.y.push_back(5 + radius * std::sin(angle));
    }
    polygons.push_back(star);
    return polygons;
}

std::string Filled(const std::string& device, Fill fill, const std::function<void()>& setUp)
{
    return grelan_test::PlottedPage(device, [&] {
        SetUpWindow();
        setUp();
        Shades(fill);
        int colour = 1;
        for (const Polygon& p : Polygons()) {
            // The thirteen polygons get colours 2 to 14; colour 0, the background, cannot come out
            // of this formula.
            plcol0(colour++ % 15 + 1);
            fill(static_cast<PLINT>(p.x.size()), p.x.data(), p.y.data());
        }
    });
}

// Tilts and shifts the drawing: (10, 10) becomes (9.5, 11), beyond the top of the window, so
// transformed shapes also meet the clipping.
void Shift(PLFLT x, PLFLT y, PLFLT* tx, PLFLT* ty, PLPointer) { *tx = 0.9 * x + 0.5, *ty = y + 0.1 * x; }

TEST(DirectFill, FillsWhatPlfillFills)
{
    // Each setUp runs after SetUpWindow and changes one thing about the stream before any filling.
    const struct {
        const char* stream;
        std::function<void()> setUp;
    } streams[] = {
        {"plain", [] {}},
        {"a smaller clip window", [] { plvpor(0.3, 0.6, 0.2, 0.7), plwind(0, 10, 0, 10); }},
        {"hatched", [] { plpsty(3); }},
        {"transformed", [] { plstransform(Shift, nullptr); }},
    };
    for (const std::string device : {"pbm", "pscl", "psmp"}) {
        for (const auto& s : streams) {
            // Each side is a complete page from a stream of its own, so nothing that the first
            // fill leaves behind can reach the second.
            EXPECT_EQ(grelan_test::FirstDifference(Filled(device, grelan_fill, s.setUp), Filled(device, plfill, s.setUp)),
                      "")
                << device << ", " << s.stream;
        }
    }
}

} // namespace

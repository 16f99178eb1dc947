// Rasterises the same lines and polygons with grelan's rasteriser and with cairo (antialiasing
// off, RGB565 surface) into 1280x1024 pixels, in one run, and prints both times and their ratio.
#include "grelan/pmwin.h"

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1280, kHeight = 1024;
// The result table in main spells these two counts out as text, so change both together.
constexpr int kLines = 1'000'000, kPolygons = 10'000;

struct Segment {
    int x1, y1, x2, y2;
};
// Parallel arrays: vertex k is (xs[k], ys[k]), so both must keep the same length.
struct Polygon {
    std::vector<uint16_t> xs, ys;
};

// Mixed lengths: most segments short (as curves and glyph strokes are), some long (axes, grids).
std::vector<Segment> MakeSegments(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Segment> segments;
    segments.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const double pick = unit(random);
        // 70 % of the segments are 1 to 20 pixels long, 25 % are 20 to 200 and 5 % are 200 to
        // 1200, which makes about 70 pixels on average before the clamping below.
        const double length = pick < 0.70   ? 1 + 19 * unit(random)
                              : pick < 0.95 ? 20 + 180 * unit(random)
                                            : 200 + 1000 * unit(random);
        const double angle = 2 * M_PI * unit(random);
        const int x1 = int(unit(random) * (kWidth - 1)), y1 = int(unit(random) * (kHeight - 1));
        int x2 = int(x1 + length * std::cos(angle)), y2 = int(y1 + length * std::sin(angle));
        // Each coordinate is clamped by itself, so a segment that leaves the page is bent onto its
        // border rather than cut: an end at (1500, 300) becomes (1279, 300). No end point lies
        // outside the page, but long segments may come out shorter and at another angle.
        x2 = std::clamp(x2, 0, kWidth - 1);
        y2 = std::clamp(y2, 0, kHeight - 1);
        segments.push_back({x1, y1, x2, y2});
    }
    return segments;
}

// Star-shaped polygons of 3 to 12 vertices, 5 to 100 pixels across, inside the page.
std::vector<Polygon> MakePolygons(std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Polygon> polygons(kPolygons);
    for (auto& p : polygons) {
        // The draw is below 1, so int() gives 0 to 9 and n is 3 to 12.
        const int n = 3 + int(unit(random) * 10);
        const double radius = 5 + 95 * unit(random);
        // The centre stays at least one radius away from each border, so no vertex gets a negative
        // coordinate before the conversion to uint16_t.
        const double cx = radius + unit(random) * (kWidth - 2 * radius);
        const double cy = radius + unit(random) * (kHeight - 2 * radius);
        for (int k = 0; k < n; ++k) {
            // Each vertex stays in the first 80 % of its own sector, so the angles rise with k and
            // the outline goes round once. With n = 4 a sector is 90 degrees, the vertex lies
            // within its first 72, and at least 18 remain before the next one.
            const double angle = 2 * M_PI * (k + 0.8 * unit(random)) / n;
            // Distances between 0.4 and 1.0 of the radius make notches, so many of the shapes are
            // concave.
            const double r = radius * (0.4 + 0.6 * unit(random));
            p.xs.push_back(uint16_t(std::lround(cx + r * std::cos(angle))));
            p.ys.push_back(uint16_t(std::lround(cy + r * std::sin(angle))));
        }
    }
    return polygons;
}

// Runs the work once and returns the wall-clock seconds. The steady clock does not jump when the
// system time is set.
template <typename F>
double Seconds(F work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Times {
    double lines, polygons;
};

// Draws all segments, then all polygons, into one bitmap that borrows the memory of the local
// vector. The polygon buffer is allocated before the first clock starts and freed after the last
// one stops, so neither time includes it.
Times Grelan(const std::vector<Segment>& segments, const std::vector<Polygon>& polygons)
{
    std::vector<uint16_t> pixels(size_t(kWidth) * kHeight);
    PmWinBitmap b{};
    b.width = kWidth;
    b.height = kHeight;
    // Sizes are in bytes at two per pixel: a row takes 2,560 and the page 2,621,440.
    b.size = pixels.size() * 2;
    b.pixels = reinterpret_cast<uint8_t*>(pixels.data());
    b.bytesPerRow = kWidth * 2;
    b.bytesPerPixel = 2;
    // The clip limits name the last column and row, 1279 and 1023, not the counts.
    b.clipXMax = kWidth - 1;
    b.clipYMax = kHeight - 1;
    FILLPOLY_ALLOCATE_BUFFER(kHeight);
    Times t{};
    t.lines = Seconds([&] {
        // 0xF800 is full red in RGB565, and 0x07E0 below is full green, the same colours that
        // Cairo sets as (1, 0, 0) and (0, 1, 0).
        for (const auto& s : segments)
            PmWinLine(&b, 0xF800, s.x1, s.y1, s.x2, s.y2);
    });
    t.polygons = Seconds([&] {
        for (const auto& p : polygons) {
            PmWinFillPolygon(&b, 0x07E0, p.xs.data(), p.ys.data(), uint16_t(p.xs.size()));
        }
    });
    FILLPOLY_FREE_BUFFER();
    return t;
}

Times Cairo(const std::vector<Segment>& segments, const std::vector<Polygon>& polygons)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1.0);
    // The path ends at pixel centres; the square cap adds half a line width there, so that the end
    // pixels are covered as well.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Times t{};
    cairo_set_source_rgb(cr, 1, 0, 0);
    // One stroke per segment, as a device is handed one segment at a time; pixel centres at +0.5.
    t.lines = Seconds([&] {
        for (const auto& s : segments) {
            cairo_move_to(cr, s.x1 + 0.5, s.y1 + 0.5);
            cairo_line_to(cr, s.x2 + 0.5, s.y2 + 0.5);
            cairo_stroke(cr);
        }
    });
    cairo_set_source_rgb(cr, 0, 1, 0);
    t.polygons = Seconds([&] {
        for (const auto& p : polygons) {
            // A path needs a first point, which xs[0] supplies because MakePolygons makes at least
            // three vertices. cairo_fill clears the path, so the next polygon starts afresh.
            cairo_move_to(cr, p.xs[0] + 0.5, p.ys[0] + 0.5);
            for (size_t k = 1; k < p.xs.size(); ++k)
                cairo_line_to(cr, p.xs[k] + 0.5, p.ys[k] + 0.5);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    });
    cairo_surface_flush(surface);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return t;
}

} // namespace

int main()
{
    // The fixed seed repeats the same shapes from run to run. Both functions draw from this one
    // generator, so swapping the calls or changing kLines also changes the polygons.
    std::mt19937 random(20261215);
    const auto segments = MakeSegments(random);
    const auto polygons = MakePolygons(random);
    const Times g = Grelan(segments, polygons);
    const Times c = Cairo(segments, polygons);
    std::printf("work                       grelan      cairo   cairo/grelan\n");
    std::printf("1,000,000 line segments  %7.3f s  %7.3f s  %8.2f\n", g.lines, c.lines, c.lines / g.lines);
    std::printf("10,000 filled polygons   %7.3f s  %7.3f s  %8.2f\n", g.polygons, c.polygons, c.polygons / g.polygons);
    // This ratio is taken from the summed times, not averaged from the two above: 1 s and 3 s
    // against 4 s and 3 s give 4.00 and 1.00, but 1.75 here.
    std::printf("both                     %7.3f s  %7.3f s  %8.2f\n", g.lines + g.polygons, c.lines + c.polygons,
                (c.lines + c.polygons) / (g.lines + g.polygons));
    return 0;
}

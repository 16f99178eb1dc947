// Lines of many points per pixel column: of the consecutive points of a run that fall into one
// device column, only those that still set pixels reach PLplot (grelan::PixelColumns).
#include "quendal/engine/drawing/draw_data_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "quendal/engine/support/finite_range.h"
#include "quendal/engine/support/processors.h"

namespace {

bool Finite(float v) { return std::fabs(v) <= std::numeric_limits<float>::max(); }
bool Finite(float x, float y) { return Finite(x) && Finite(y); }
bool InsideX(const DataBox& box, float x) { return (x >= box.xmin) & (x <= box.xmax); }

struct KeptPoints {
    std::vector<double> x, y;
    void Clear()
    {
        x.clear();
        y.clear();
    }
    void Add(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
};

// The points of one column that set its pixels: the first, the lowest, the highest and the last
// (the lowest and highest each the first of equal ones), kept in their order and each once.
struct ColumnPoints {
    std::int64_t first, lowest, highest, last;
};

template <class Keep>
void KeepColumn(const ColumnPoints& c, Keep&& keep)
{
    keep(c.first);
    const std::int64_t earlier = std::min(c.lowest, c.highest), later = std::max(c.lowest, c.highest);
    if (earlier != c.first && earlier != c.last)
        keep(earlier);
    if (later != c.first && later != c.last && later != earlier)
        keep(later);
    if (c.last != c.first)
        keep(c.last);
}

// Every run of finite points: keep_run(first, kept, inside) fills `kept` with the points of the
// run from `first` that set pixels, tells whether the whole run lies in the box and returns the
// index behind the run; point(k, kept) adds point k as it is, for a run that leaves the box.
template <class IsFinite, class KeepRun, class AddPoint>
void DrawRuns(std::int64_t n, IsFinite&& finite, KeepRun&& keep_run, AddPoint&& add_point)
{
    thread_local KeptPoints kept;
    for (std::int64_t i = 0; i < n;) {
        while (i < n && !finite(i))
            ++i;
        if (i == n)
            return;
        const std::int64_t first = i;
        bool inside = true;
        i = keep_run(i, kept, inside);
        if (i - first < 2)
            continue;
        if (inside) {
            grelan_line(static_cast<PLINT>(kept.x.size()), kept.x.data(), kept.y.data());
            continue;
        }
        // A run that leaves the box is clipped segment by segment, every point as it is.
        kept.Clear();
        for (std::int64_t k = first; k < i; ++k)
            add_point(k, kept);
        DrawDataLine(static_cast<int>(kept.x.size()), kept.x.data(), kept.y.data());
    }
}

// Finding a column's span of x takes a few dozen placements; it pays for a column of more points.
constexpr std::int64_t kPointsPlacedByColumn = 64;

// The run of finite points from `i` on, column by column, its kept points added to `kept`. The
// inner loop keeps its state in locals: it runs over every point of every graph.
std::int64_t KeepPixelPoints(const grelan::PixelColumns& columns, const DataBox& box, const float* x, const float* y,
                             std::int64_t i, std::int64_t n, KeptPoints& kept, bool& inside)
{
    inside = true;
    for (;;) {
        const std::int64_t first = i;
        const PLINT column = columns.Of(x[i]);
        float low = y[i], high = y[i];
        std::int64_t lowest = i, highest = i;
        bool xInside = InsideX(box, x[i]);
        auto take = [&](std::int64_t k, float xv, float yv) {
            xInside &= InsideX(box, xv);
            lowest = yv < low ? k : lowest;
            low = std::min(yv, low);
            highest = yv > high ? k : highest;
            high = std::max(yv, high);
        };
        // The first points of a column are placed by their column; a column that holds more is
        // looked for in its span of x, which a comparison tells (not finite: outside), and its
        // extremes are then found in vectors.
        std::int64_t next = i + 1;
        const std::int64_t placed_end = std::min(n, i + kPointsPlacedByColumn);
        for (; next < placed_end; ++next) {
            const float xv = x[next], yv = y[next];
            if (!Finite(xv, yv) || columns.Of(xv) != column)
                break;
            take(next, xv, yv);
        }
        if (next == placed_end && next < n) {
            const grelan::PixelColumns::Span span = columns.SpanOf(x[i]);
            while (next < n && ((x[next] >= span.low) & (x[next] <= span.high)) && Finite(y[next]))
                ++next;
            const Extremes column_y = ExtremesOf(y + first, next - first);
            low = column_y.low;
            high = column_y.high;
            lowest = first + column_y.lowest;
            highest = first + column_y.highest;
            if (!InsideX(box, span.low) || !InsideX(box, span.high)) // else so is every x of the column
                for (std::int64_t k = placed_end; k < next; ++k)
                    xInside &= InsideX(box, x[k]);
        }
        inside = inside && xInside && low >= box.ymin && high <= box.ymax;
        KeepColumn({first, lowest, highest, next - 1}, [&](std::int64_t k) { kept.Add(x[k], y[k]); });
        if (next == n || !Finite(x[next], y[next]))
            return next;
        i = next;
    }
}

// The last point from `first` on whose x lies in the column of x[first]. The columns of
// equidistant x never turn back, so the column's points are consecutive and its end is where
// `in` changes: looked for first next to the end that the width of the column before gives
// (columns are as wide as the one before, or a point wider or narrower), else by doubling the
// step and then by bisection.
std::int64_t LastInColumn(const grelan::PixelColumns& columns, const EquidistantX& rule, std::int64_t first,
                          std::int64_t n, std::int64_t width)
{
    const PLINT column = columns.Of(rule.At(first));
    auto in = [&](std::int64_t i) { return columns.Of(rule.At(i)) == column; };
    std::int64_t inside = first, outside = n; // in the column; the first point known beyond it (n: none)
    auto probe = [&](std::int64_t i) {
        if (in(i))
            inside = i;
        else
            outside = i;
    };
    const std::int64_t guess = first + width - 1;
    if (guess > first && guess < n) {
        probe(guess);
        for (int near = 0; near < 2 && outside - inside > 1; ++near) {
            if (inside == guess + near && inside + 1 < n)
                probe(inside + 1);
            else if (outside == guess - near && outside - 1 > first)
                probe(outside - 1);
        }
    }
    for (std::int64_t step = std::max<std::int64_t>(width, 1); outside == n && inside + step < n; step *= 2)
        probe(inside + step);
    while (outside - inside > 1)
        probe(inside + (outside - inside) / 2);
    return inside;
}

// As KeepPixelPoints for x = rule.At(i), all finite: only the y values are read.
std::int64_t KeepEquidistantPixelPoints(const grelan::PixelColumns& columns, const DataBox& box,
                                        const EquidistantX& rule, const float* y, std::int64_t i, std::int64_t n,
                                        std::int64_t& width, KeptPoints& kept, bool& inside)
{
    kept.Clear();
    inside = true;
    for (;;) {
        std::int64_t last = LastInColumn(columns, rule, i, n, width);
        width = last - i + 1;
        Extremes column = ExtremesOf(y + i, width);
        if (!column.all_finite) { // the run ends in this column
            last = i;
            while (Finite(y[last + 1]))
                ++last;
            column = ExtremesOf(y + i, last - i + 1);
        }
        inside = inside && InsideX(box, rule.At(i)) && InsideX(box, rule.At(last)) && column.low >= box.ymin &&
                 column.high <= box.ymax;
        KeepColumn({i, i + column.lowest, i + column.highest, last},
                   [&](std::int64_t k) { kept.Add(rule.At(k), y[k]); });
        const std::int64_t next = last + 1;
        if (next == n || !Finite(y[next]))
            return next;
        i = next;
    }
}

// A line of millions of points is sifted by several threads, each over a stretch of its own; the
// stretches are cut where one pixel column ends and the next begins (or at a gap), where a run's
// sifting starts a new column anyway, so that the pieces of a run that cross a cut, put together,
// keep the points that one pass keeps. PLplot is called by the drawing thread alone, run by run
// as one pass calls it.
constexpr std::int64_t kPointsPerThread = std::int64_t{1} << 19;
constexpr int kMostThreads = 8;

// The part of a run that lies in one stretch; its kept points are kept[kept_begin, kept_end) of
// the stretch.
struct RunPiece {
    std::int64_t first, end;
    std::size_t kept_begin, kept_end;
    bool inside;
};

struct Stretch {
    std::int64_t begin = 0, end = 0;
    std::vector<RunPiece> pieces;
    KeptPoints kept;
    bool failed = false; // out of memory
};

void SiftStretch(const grelan::PixelColumns& columns, const DataBox& box, const float* x, const float* y,
                 Stretch& stretch)
{
    try {
        for (std::int64_t i = stretch.begin; i < stretch.end;) {
            while (i < stretch.end && !Finite(x[i], y[i]))
                ++i;
            if (i == stretch.end)
                return;
            RunPiece piece{i, 0, stretch.kept.x.size(), 0, true};
            i = KeepPixelPoints(columns, box, x, y, i, stretch.end, stretch.kept, piece.inside);
            piece.end = i;
            piece.kept_end = stretch.kept.x.size();
            stretch.pieces.push_back(piece);
        }
    } catch (const std::bad_alloc&) {
        stretch.failed = true;
    }
}

// The first index at or after `at` where a new column starts for the sifting: the point before it
// or the point itself is not finite, or they lie in different columns.
std::int64_t NextColumnStart(const grelan::PixelColumns& columns, const float* x, const float* y, std::int64_t at,
                             std::int64_t n)
{
    for (; at < n; ++at)
        if (!Finite(x[at - 1], y[at - 1]) || !Finite(x[at], y[at]) || columns.Of(x[at]) != columns.Of(x[at - 1]))
            return at;
    return n;
}

// Draws the runs of the stretches' pieces in order; a run that crosses cuts is put together first.
void DrawPieces(const std::vector<Stretch>& stretches, const float* x, const float* y)
{
    KeptPoints joined;
    const RunPiece* run_first = nullptr;
    bool inside = true;
    auto draw = [&](std::int64_t end) {
        if (run_first == nullptr || end - run_first->first < 2)
            return;
        if (inside) {
            grelan_line(static_cast<PLINT>(joined.x.size()), joined.x.data(), joined.y.data());
            return;
        }
        joined.Clear();
        for (std::int64_t k = run_first->first; k < end; ++k)
            joined.Add(x[k], y[k]);
        DrawDataLine(static_cast<int>(joined.x.size()), joined.x.data(), joined.y.data());
    };
    std::int64_t run_end = -1;
    for (const Stretch& stretch : stretches) {
        for (const RunPiece& piece : stretch.pieces) {
            if (piece.first != run_end) { // a run of its own
                draw(run_end);
                joined.Clear();
                run_first = &piece;
                inside = true;
            }
            inside = inside && piece.inside;
            const auto from = static_cast<std::ptrdiff_t>(piece.kept_begin), to = static_cast<std::ptrdiff_t>(piece.kept_end);
            joined.x.insert(joined.x.end(), stretch.kept.x.begin() + from, stretch.kept.x.begin() + to);
            joined.y.insert(joined.y.end(), stretch.kept.y.begin() + from, stretch.kept.y.begin() + to);
            run_end = piece.end;
        }
    }
    draw(run_end);
}

// False when the line is too short to share, or memory was missing before anything was drawn:
// one pass draws it then.
bool DrawSharedPixelColumnLine(const grelan::PixelColumns& columns, const DataBox& box, std::int64_t n,
                               const float* x, const float* y)
{
    const int threads =
        static_cast<int>(std::min<std::int64_t>({AvailableProcessors(), n / kPointsPerThread, kMostThreads}));
    if (threads < 2)
        return false;
    std::vector<Stretch> stretches;
    try {
        stretches.resize(static_cast<std::size_t>(threads));
        std::int64_t begin = 0;
        for (int t = 0; t < threads; ++t) {
            const std::int64_t cut = t + 1 == threads ? n : std::max(begin, n / threads * (t + 1));
            const std::int64_t end = t + 1 == threads ? n : NextColumnStart(columns, x, y, std::max<std::int64_t>(cut, 1), n);
            stretches[static_cast<std::size_t>(t)].begin = begin;
            stretches[static_cast<std::size_t>(t)].end = end;
            begin = end;
        }
        std::vector<std::thread> helpers;
        std::size_t shared = 1; // stretch 0 is this thread's
        try {
            for (; shared < stretches.size(); ++shared)
                helpers.emplace_back(SiftStretch, std::cref(columns), std::cref(box), x, y, std::ref(stretches[shared]));
        } catch (const std::system_error&) {
        }
        SiftStretch(columns, box, x, y, stretches[0]);
        for (std::thread& helper : helpers)
            helper.join();
        for (std::size_t s = shared; s < stretches.size(); ++s)
            SiftStretch(columns, box, x, y, stretches[s]);
        if (std::any_of(stretches.begin(), stretches.end(), [](const Stretch& s) { return s.failed; }))
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    DrawPieces(stretches, x, y);
    return true;
}

} // namespace

void DrawPixelColumnLine(const grelan::PixelColumns& columns, std::int64_t n, const float* x, const float* y)
{
    const DataBox box = CurrentDataBox();
    if (DrawSharedPixelColumnLine(columns, box, n, x, y))
        return;
    DrawRuns(
        n, [&](std::int64_t i) { return Finite(x[i], y[i]); },
        [&](std::int64_t i, KeptPoints& kept, bool& inside) {
            kept.Clear();
            return KeepPixelPoints(columns, box, x, y, i, n, kept, inside);
        },
        [&](std::int64_t k, KeptPoints& kept) { kept.Add(x[k], y[k]); });
}

void DrawEquidistantPixelColumnLine(const grelan::PixelColumns& columns, const EquidistantX& rule, std::int64_t n,
                                    const float* y)
{
    const DataBox box = CurrentDataBox();
    std::int64_t width = 1;
    DrawRuns(
        n, [&](std::int64_t i) { return Finite(y[i]); },
        [&](std::int64_t i, KeptPoints& kept, bool& inside) {
            return KeepEquidistantPixelPoints(columns, box, rule, y, i, n, width, kept, inside);
        },
        [&](std::int64_t k, KeptPoints& kept) { kept.Add(rule.At(k), y[k]); });
}

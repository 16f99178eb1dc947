// Polygon fill: edges enter crossings row by row, each row is filled between pairs of crossings.
#include "grelan/raster_fill.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

namespace grelan::raster {
namespace {

void AddCrossing(FillBuffer& buffer, int64_t row, int64_t x)
{
    if (row < 0 || row >= buffer.rows)
        return;
    auto& list = buffer.lists[static_cast<size_t>(row)];
    if (list[0] >= FillBuffer::kMaxCrossings) {
        std::printf("ERROR (poly[%d])[0] >= %d\n", static_cast<int>(row), FillBuffer::kMaxCrossings);
        return; // the fill goes on without the surplus crossing
    }
    list[0] = static_cast<uint16_t>(list[0] + 1);
    list[list[0]] = static_cast<uint16_t>(x);
    buffer.touchedLo = std::min(buffer.touchedLo, row);
    buffer.touchedHi = std::max(buffer.touchedHi, row);
}

void ClearTouchedRows(FillBuffer& buffer)
{
    for (int64_t row = buffer.touchedLo; row <= buffer.touchedHi; ++row) {
        buffer.lists[static_cast<size_t>(row)][0] = 0;
    }
    buffer.touchedLo = buffer.rows;
    buffer.touchedHi = -1;
}

// Crossing lists are short: sorting by exchanging neighbours keeps equal values in order.
void SortCrossings(FillBuffer::CrossingList& list)
{
    const int count = list[0];
    for (int i = 2; i <= count; ++i) {
        const uint16_t v = list[i];
        int j = i - 1;
        for (; j >= 1 && list[j] > v; --j)
            list[j + 1] = list[j];
        list[j + 1] = v;
    }
}

int64_t Sign(int64_t v) { return (v > 0) - (v < 0); }

} // namespace

int32_t AllocateFillBuffer(FillBuffer& buffer, int32_t rows)
{
    if (buffer.allocated)
        return PMWIN_OK;
    if (rows <= 0)
        return PMWIN_ERR_NO_MEMORY;
    try {
        buffer.lists.assign(static_cast<size_t>(rows), FillBuffer::CrossingList{});
    } catch (const std::bad_alloc&) {
        buffer.lists.clear();
        return PMWIN_ERR_NO_MEMORY;
    }
    buffer.rows = rows;
    buffer.allocated = true;
    buffer.touchedLo = rows;
    buffer.touchedHi = -1;
    return PMWIN_OK;
}

void FreeFillBuffer(FillBuffer& buffer)
{
    buffer.lists.clear();
    buffer.lists.shrink_to_fit();
    buffer.rows = 0;
    buffer.allocated = false;
    buffer.touchedLo = 0;
    buffer.touchedHi = -1;
}

// An x-major edge, walked left to right, adds on each row the x at which it enters the row, and
// on its end row also its end x (twice when it was walked backward from a non-extremum start). A
// y-major edge adds one crossing per row it passes, its end rows only where the walk starts at a
// non-extremum. So a vertex between two non-horizontal edges leaves an odd number of crossings on
// its row unless it is an extremum, which keeps the spans of each row paired.
void SetPoints(FillBuffer& buffer, int64_t xs, int64_t ys, int64_t xe, int64_t ye, bool startIsExtremum)
{
    bool mark = true;
    bool e = startIsExtremum;
    const bool xMajor = (xe > xs ? xe - xs : xs - xe) >= (ye > ys ? ye - ys : ys - ye);
    if (xMajor ? xs > xe : ys > ye) {
        std::swap(xs, xe);
        std::swap(ys, ye);
        if (!e)
            mark = false;
        e = true;
    }
    if (!e)
        AddCrossing(buffer, ys, xs);
    int64_t x = xs, y = ys, acc = 0;
    if (xMajor) {
        const int64_t dx = xe - xs, dy = ye > ys ? ye - ys : ys - ye, ystep = Sign(ye - ys);
        int64_t threshold = dx / 2;
        while (y != ye) {
            acc += dy;
            ++x;
            if (acc > threshold) {
                y += ystep;
                threshold += dx;
                AddCrossing(buffer, y, x);
            }
        }
        AddCrossing(buffer, ye, xe);
        if (!mark)
            AddCrossing(buffer, ye, xe);
    } else {
        const int64_t dx = xe > xs ? xe - xs : xs - xe, xstep = Sign(xe - xs), dy = ye - ys;
        int64_t threshold = dy / 2;
        const int64_t lastRow = mark ? ye - 1 : ye;
        while (y < lastRow) {
            acc += dx;
            ++y;
            if (acc > threshold) {
                x += xstep;
                threshold += dy;
            }
            AddCrossing(buffer, y, x);
        }
    }
}

int32_t FillPolygon(const Surface& s, FillBuffer* buffer, uint32_t pixel, const uint16_t* xs, const uint16_t* ys,
                    uint16_t n)
{
    if (n == 0)
        return PMWIN_OK;
    if (n == 1) {
        Point(s, pixel, xs[0], ys[0]);
        return PMWIN_OK;
    }
    if (n == 2)
        return Line(s, pixel, xs[0], ys[0], xs[1], ys[1]);
    if (xs[n - 1] == xs[0] && ys[n - 1] == ys[0])
        --n;
    if (buffer == nullptr || !buffer->allocated)
        return PMWIN_ERR_NO_FILL_BUFFER;
    ClearTouchedRows(*buffer);
    for (int i = 0; i < n; ++i) {
        const int prev = i == 0 ? n - 1 : i - 1;
        const int next = i + 1 == n ? 0 : i + 1;
        const bool extremum = (ys[prev] < ys[i] && ys[next] < ys[i]) || (ys[prev] > ys[i] && ys[next] > ys[i]);
        if (extremum)
            Point(s, pixel, xs[i], ys[i]);
        if (ys[i] == ys[next]) {
            HorizontalSpan(s, pixel, xs[i], xs[next], ys[i]);
        } else {
            SetPoints(*buffer, xs[i], ys[i], xs[next], ys[next], extremum);
        }
    }
    // Only rows that exist in both the buffer and the surface are filled.
    const int64_t surfaceRows = s.bytesPerRow > 0 ? static_cast<int64_t>(s.size) / s.bytesPerRow : 0;
    const int64_t lastRow = std::min(buffer->touchedHi, surfaceRows - 1);
    for (int64_t row = buffer->touchedLo; row <= lastRow; ++row) {
        auto& list = buffer->lists[static_cast<size_t>(row)];
        SortCrossings(list);
        for (int i = 1; i + 1 <= list[0]; i += 2) {
            HorizontalSpan(s, pixel, list[i], list[i + 1], row);
        }
    }
    ClearTouchedRows(*buffer);
    return PMWIN_OK;
}

} // namespace grelan::raster

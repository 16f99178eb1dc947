// Lines, points and spans: the exact pixel lists, symmetry and clipping.
#include "raster_test_bitmap.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The expected pixels are a set, so the order in which a line draws them does not matter.
struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

TEST(RasterLine, SetsTheExpectedPixelsInBothDirections)
{
    // First case by hand: dx = 4 and dy = 1 give a threshold of 2. The sum of dy first exceeds it
    // after x = 2, so the line steps to row 1 at x = 3.
    const std::vector<LineCase> cases = {
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {0, 0, 0, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}},
        {2, 2, 2, 2, {{2, 2}}},
        {0, 4, 4, 3, {{0, 4}, {1, 4}, {2, 4}, {3, 3}, {4, 3}}},
        {1, 0, 2, 4, {{1, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {-5, 2, 5, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
    };
    for (const auto& c : cases) {
        TestBitmap forward(8, 8), backward(8, 8);
        EXPECT_EQ(PmWinLine(&forward.bitmap, 0xFFFF, c.x1, c.y1, c.x2, c.y2), 0);
        EXPECT_EQ(PmWinLine(&backward.bitmap, 0xFFFF, c.x2, c.y2, c.x1, c.y1), 0);
        EXPECT_EQ(forward.SetPixels(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(backward.SetPixels(), c.expected);
    }
}

// The clipped walk starts part-way along the line; it must set exactly the pixels that a walk
// of the whole line sets inside the bitmap. The reference walk is the plain one, step by step.
Pixels ReferenceLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int w, int h)
{
    Pixels out;
    const bool xMajor = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    // From here on x is the major axis, whichever it was; the swap is undone for each pixel below.
    // Equal lengths count as x-major.
    if (!xMajor) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    // The walk goes upwards along the major axis, so both directions of a line round alike and
    // give the same pixels.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int64_t dx = x2 - x1, dy = std::llabs(y2 - y1), step = y2 >= y1 ? 1 : -1;
    int64_t threshold = dx / 2, acc = 0, y = y1;
    for (int64_t x = x1; x <= x2; ++x) {
        const int64_t px = xMajor ? x : y, py = xMajor ? y : x;
        if (px >= 0 && px < w && py >= 0 && py < h)
            out.insert({int(px), int(py)});
        // dy is never larger than dx here, so one step per pixel is enough. The threshold grows by
        // dx instead of the sum being reduced, which keeps the comparison in whole numbers.
        acc += dy;
        if (acc > threshold) {
            y += step;
            threshold += dx;
        }
    }
    return out;
}

TEST(RasterLine, ClippedLinesMatchTheFullWalk)
{
    // The fixed seed makes a failing line come back on the next run. The range reaches far past
    // the 40 x 30 bitmap on every side, so lines enter, leave and miss it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-300, 340);
    for (int i = 0; i < 2000; ++i) {
        const int x1 = coordinate(random), y1 = coordinate(random);
        const int x2 = coordinate(random), y2 = coordinate(random);
        TestBitmap b(40, 30);
        ASSERT_EQ(PmWinLine(&b.bitmap, 1, x1, y1, x2, y2), 0);
        ASSERT_EQ(b.SetPixels(), ReferenceLine(x1, y1, x2, y2, 40, 30)) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
}

// The coordinate difference is 2^32 - 1, which does not fit in 32 bits, and a walk from the first
// end would take over four thousand million steps.
TEST(RasterLine, ExtremeCoordinatesStayInsideAndReturnQuickly)
{
    TestBitmap b(16, 16);
    EXPECT_EQ(PmWinLine(&b.bitmap, 1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), 0);
    EXPECT_EQ(PmWinLine(&b.bitmap, 1, INT32_MIN, 3, INT32_MAX, 3), 0);
    EXPECT_EQ(b.Spans(3), (std::vector<std::pair<int, int>>{{0, 15}}));
    EXPECT_TRUE(b.GuardIntact());
}

TEST(RasterLine, ReportsAPixelOutsideThePixelMemory)
{
    TestBitmap b(8, 8);
    // Rows 8 to 20 now pass the clip test but have no memory. The 16 guard bytes are exactly where
    // row 8 would lie, so an unchecked write at (3, 8) would show there. The eight pixels before
    // the error stay set, and it is reported once.
    b.bitmap.clipYMax = 20; // a clip rectangle reaching past the memory
    testing::internal::CaptureStderr();
    EXPECT_EQ(PmWinLine(&b.bitmap, 1, 3, 0, 3, 20), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "PmWinLine Buffer range ERROR! (x=3)\n");
    EXPECT_TRUE(b.GuardIntact());
    EXPECT_EQ(b.SetPixels().size(), 8u);
}

TEST(RasterLine, EightBitPixelsWriteOneByte)
{
    TestBitmap b(4, 1, 1);
    EXPECT_EQ(PmWinLine(&b.bitmap, 0xABCD, 0, 0, 3, 0), 0);
    // Read as bytes because At expects two-byte pixels. Only the low byte 0xCD of the colour is
    // stored; a two-byte write at the last pixel would touch the guard.
    EXPECT_EQ(std::vector<uint8_t>(b.memory.begin(), b.memory.begin() + 4),
              (std::vector<uint8_t>{0xCD, 0xCD, 0xCD, 0xCD}));
    EXPECT_TRUE(b.GuardIntact());
}

TEST(RasterPixels, PointAndSpanAreClipped)
{
    TestBitmap b(12, 4);
    // The ends may come in either order. The points at x = -1 and x = 12 below must be dropped and
    // not wrap: (12, 0) would otherwise land on (0, 1).
    HLINE(&b.bitmap, 7, 10, 3, 1);
    HLINE(&b.bitmap, 7, -4, 40, 2);
    HLINE(&b.bitmap, 7, 0, 11, 4); // above the clip rectangle
    POINT(&b.bitmap, 7, 5, 0);
    POINT(&b.bitmap, 7, -1, 0);
    POINT(&b.bitmap, 7, 12, 0);
    EXPECT_EQ(b.Spans(1), (std::vector<std::pair<int, int>>{{3, 10}}));
    EXPECT_EQ(b.Spans(2), (std::vector<std::pair<int, int>>{{0, 11}}));
    EXPECT_EQ(b.Spans(0), (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_EQ(b.At(5, 0), 7);
    EXPECT_TRUE(b.GuardIntact());
}

// The clip rectangle is valid and the coordinates lie inside it, so the pixel width alone stops
// the drawing.
TEST(RasterPixels, UnknownPixelWidthDrawsNothing)
{
    TestBitmap b(4, 4);
    b.bitmap.bytesPerPixel = 4;
    POINT(&b.bitmap, 1, 1, 1);
    HLINE(&b.bitmap, 1, 0, 3, 1);
    PmWinLine(&b.bitmap, 1, 0, 0, 3, 3);
    EXPECT_TRUE(b.SetPixels().empty());
}

} // namespace

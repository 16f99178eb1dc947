// Polygon fill: spans per row, extremum vertices, closing vertices, the fill buffer's limits.
#include "grelan/raster_fill.h"
#include "raster_test_bitmap.h"

#include <gtest/gtest.h>

namespace {

using Spans = std::vector<std::pair<int, int>>;

// The fill buffer belongs to the process, not to a bitmap, so each test here gets a fresh 64-row
// one and gives it back. A buffer left behind would be kept by the next allocation and change that
// test's row limit.
class RasterFill : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FILLPOLY_ALLOCATE_BUFFER(64), 0); }
    void TearDown() override { FILLPOLY_FREE_BUFFER(); }

    // The vertex count comes from xs alone, so ys must be as long. The colour must not be 0,
    // because TestBitmap counts a pixel as set when its value is not 0.
    static int32_t Fill(TestBitmap& b, std::vector<uint16_t> xs, std::vector<uint16_t> ys)
    {
        return PmWinFillPolygon(&b.bitmap, 0x07E0, xs.data(), ys.data(), static_cast<uint16_t>(xs.size()));
    }
};

TEST_F(RasterFill, FewVerticesAreNothingAPointOrALine)
{
    TestBitmap none(8, 8), one(8, 8), two(8, 8), line(8, 8);
    EXPECT_EQ(Fill(none, {}, {}), 0);
    EXPECT_TRUE(none.SetPixels().empty());
    EXPECT_EQ(Fill(one, {3}, {4}), 0);
    EXPECT_EQ(one.SetPixels(), (std::set<std::pair<int, int>>{{3, 4}}));
    EXPECT_EQ(Fill(two, {0, 4}, {0, 1}), 0);
    PmWinLine(&line.bitmap, 0x07E0, 0, 0, 4, 1);
    EXPECT_EQ(two.SetPixels(), line.SetPixels());
}

TEST_F(RasterFill, ClosedAndOpenRectangleFillTheSamePixels)
{
    TestBitmap open(16, 16), closed(16, 16);
    EXPECT_EQ(Fill(open, {2, 9, 9, 2}, {3, 3, 7, 7}), 0);
    EXPECT_EQ(Fill(closed, {2, 9, 9, 2, 2}, {3, 3, 7, 7, 3}), 0);
    EXPECT_EQ(open.SetPixels(), closed.SetPixels());
    for (int y = 3; y <= 7; ++y)
        EXPECT_EQ(open.Spans(y), (Spans{{2, 9}})) << y;
    EXPECT_TRUE(open.Spans(2).empty());
    EXPECT_TRUE(open.Spans(8).empty());
}

TEST_F(RasterFill, DiamondFillsEveryRowBetweenItsEdges)
{
    TestBitmap b(16, 24);
    EXPECT_EQ(Fill(b, {5, 10, 5, 0}, {0, 10, 20, 10}), 0);
    EXPECT_EQ(b.Spans(0), (Spans{{5, 5}}));
    EXPECT_EQ(b.Spans(20), (Spans{{5, 5}}));
    EXPECT_EQ(b.Spans(10), (Spans{{0, 10}}));
    // The bounds allow each side one pixel of rounding. Row 5 has halfWidth 2, so its span must
    // start at 4 or less and end at 6 or more.
    for (int y = 1; y <= 19; ++y) {
        const auto spans = b.Spans(y);
        ASSERT_EQ(spans.size(), 1u) << y;
        // The edges run one pixel in x per two rows: the span is centred on x = 5.
        const int halfWidth = (y <= 10 ? y : 20 - y) / 2;
        EXPECT_LE(spans[0].first, 5 - halfWidth + 1) << y;
        EXPECT_GE(spans[0].second, 5 + halfWidth - 1) << y;
    }
    EXPECT_TRUE(b.Spans(21).empty());
}

// The edge from (2, 2) to (20, 6) moves 18 in x for 4 in y. Walked as in ReferenceLine of the line
// tests, it reaches row 6 at x = 18, so the span ends there. The vertex at x = 20 is a pixel of
// its own, and 19 stays unset.
TEST_F(RasterFill, SpanStopsWhereAnXMajorEdgeEntersTheRow)
{
    TestBitmap b(24, 24);
    EXPECT_EQ(Fill(b, {2, 20, 12}, {2, 6, 18}), 0);
    const auto row6 = b.Spans(6);
    ASSERT_EQ(row6.size(), 2u);
    EXPECT_EQ(row6[0].second, 18);
    EXPECT_EQ(row6[1], std::make_pair(20, 20));
    EXPECT_EQ(b.At(19, 6), 0);
    EXPECT_EQ(b.Spans(2), (Spans{{2, 2}}));
    EXPECT_EQ(b.Spans(18), (Spans{{12, 12}}));
}

TEST_F(RasterFill, ARowNeverTakesAThirtiethCrossing)
{
    // Twenty teeth cross row 5 forty times.
    std::vector<uint16_t> xs, ys;
    // Even points lie on row 9 and odd ones on row 1, so the 40 slanted edges between x = 0 and x
    // = 80 all cross row 5. The two points added below close the shape along row 12.
    for (uint16_t tooth = 0; tooth <= 40; ++tooth) {
        xs.push_back(static_cast<uint16_t>(tooth * 2));
        ys.push_back(tooth % 2 == 0 ? 9 : 1);
    }
    xs.insert(xs.end(), {80, 0});
    ys.insert(ys.end(), {12, 12});
    TestBitmap b(96, 16);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Fill(b, xs, ys), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR (poly[5])[0] >= 29"), std::string::npos) << out;
    // Row 11 meets only the two upright sides, so it is filled whole although other rows overflow.
    // The call still returns 0.
    EXPECT_EQ(out.find("poly[11]"), std::string::npos);
    EXPECT_EQ(b.Spans(11), (Spans{{0, 80}}));
    EXPECT_TRUE(b.GuardIntact());
}

// Ten buffer rows cover rows 0 to 9 of a shape that spans 2 to 18. The fixture's buffer has to go
// first, since an allocation does not replace an existing one.
TEST_F(RasterFill, RowsBeyondTheBufferAreNotFilled)
{
    FILLPOLY_FREE_BUFFER();
    ASSERT_EQ(FILLPOLY_ALLOCATE_BUFFER(10), 0);
    TestBitmap b(8, 20);
    EXPECT_EQ(Fill(b, {1, 6, 6, 1}, {2, 2, 18, 18}), 0);
    EXPECT_EQ(b.Spans(9), (Spans{{1, 6}}));
    EXPECT_TRUE(b.Spans(12).empty());
    EXPECT_EQ(b.Spans(18), (Spans{{1, 6}})); // a horizontal edge is drawn directly
    EXPECT_TRUE(b.GuardIntact());
}

// Not a fixture test, because it has to begin without a buffer.
TEST(RasterFillBuffer, AllocationAndRelease)
{
    EXPECT_EQ(FILLPOLY_FREE_BUFFER(), 0); // nothing to free
    TestBitmap b(8, 8);
    const uint16_t xs[] = {1, 5, 3}, ys[] = {1, 1, 5};
    EXPECT_EQ(PmWinFillPolygon(&b.bitmap, 1, xs, ys, 3), PMWIN_ERR_NO_FILL_BUFFER);
    EXPECT_TRUE(b.SetPixels().empty());
    EXPECT_EQ(FILLPOLY_ALLOCATE_BUFFER(4), 0);
    EXPECT_EQ(FILLPOLY_ALLOCATE_BUFFER(100), 0); // keeps the first buffer
    EXPECT_EQ(PmWinFillPolygon(&b.bitmap, 1, xs, ys, 3), 0);
    EXPECT_TRUE(b.Spans(4).empty()) << "row 4 lies outside the 4-row buffer";
    EXPECT_EQ(FILLPOLY_FREE_BUFFER(), 0);
    EXPECT_EQ(FILLPOLY_ALLOCATE_BUFFER(0), PMWIN_ERR_NO_MEMORY);
    // No buffer exists at this point, yet the answer is the bitmap error: the bitmap is checked
    // before the buffer.
    EXPECT_EQ(PmWinFillPolygon(nullptr, 1, xs, ys, 3), PMWIN_ERR_BAD_BITMAP);
}

} // namespace

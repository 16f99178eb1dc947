// Whole-bitmap fill and RGB565 colour table entries.
#include "raster_test_bitmap.h"

#include <gtest/gtest.h>

namespace {

// Three pixels leave one over after a pair, which a fill writing two at a time could miss or
// overrun; the guard shows the overrun.
TEST(PmWinFillBitmap, FillsEveryPixelIncludingAnOddTail)
{
    TestBitmap b(3, 1);
    EXPECT_EQ(PmWinFillBitmap(&b.bitmap, 0x1234), 0);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(b.At(x, 0), 0x1234);
    EXPECT_TRUE(b.GuardIntact());
    PmWinBitmap empty{};
    EXPECT_EQ(PmWinFillBitmap(&empty, 1), PMWIN_ERR_BAD_BITMAP);
    EXPECT_EQ(PmWinFillBitmap(nullptr, 1), PMWIN_ERR_BAD_BITMAP);
}

// Each component loses its low bits, 3 for red and blue and 2 for green. So 8, 4, 8 becomes 1, 1,
// 1 and packs to 0x0821, while 7, 3, 7 becomes 0.
TEST(PmWinSetLut16, StoresRgb565OrRefuses)
{
    struct Case {
        uint32_t index, r, g, b;
        int32_t result;
        uint16_t stored;
    };
    const Case cases[] = {
        {0, 255, 255, 255, 0, 0xFFFF},
        {1, 255, 0, 0, 0, 0xF800},
        {2, 0, 255, 0, 0, 0x07E0},
        {3, 8, 4, 8, 0, 0x0821},
        {4, 0, 0, 255, 0, 0x001F},
        {255, 7, 3, 7, 0, 0x0000},
        {256, 1, 1, 1, PMWIN_ERR_BAD_INDEX, 0xEEEE},
        {5, 256, 0, 0, PMWIN_ERR_BAD_COMPONENT, 0xEEEE},
        {5, 0, 0, 300, PMWIN_ERR_BAD_COMPONENT, 0xEEEE},
    };
    for (const auto& c : cases) {
        // The extra entry gives the refused index 256 real storage, so the test can show it was
        // left unchanged.
        std::vector<uint16_t> table(257, 0xEEEE);
        EXPECT_EQ(PmWinSetLut16(table.data(), c.index, c.r, c.g, c.b), c.result) << c.index;
        EXPECT_EQ(table[c.index], c.stored) << c.index;
    }
}

} // namespace

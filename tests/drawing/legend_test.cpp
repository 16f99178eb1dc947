/*
 * Checks how the legend gets its size and place. QUENDAL_MEASURE_LEGEND goes through the graphs
 * and leaves the text width and the number of lines in LEGEND_GEOMETRY, and LegendGeometry works
 * out a box from plain numbers. No page is drawn, so the expected values can be computed by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <cstring>

#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/model/graph.h"

namespace {

// Slot and graph number are set separately, so a test can leave holes in the array and still
// number its graphs without gaps.
struct Graphs {
    Graph slots[MAX_NR_OF_GRAPHS];
    void Add(int slot, int number, const char* text, int hasData = 1)
    {
        slots[slot].SetDefaults(true, true, true, number);
        slots[slot].HAS_DATA = static_cast<std::int16_t>(hasData);
        std::strcpy(slots[slot].record.LEGEND_TEXT, text);
    }
};

} // namespace

TEST(Legend, EmptyTextsTakeNoLine)
{
    Graphs g;
    g.Add(0, 0, "Messung");
    g.Add(1, 1, "");
    g.Add(2, 2, "x#u2#d");
    CoordinateSystem cs;
    cs.record.LEGEND_POSITION = 8;
    QUENDAL_MEASURE_LEGEND(g.slots, cs, 3);
    // 7 characters plus 1 make 8, and the empty text leaves two lines.
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[0], 8); // "Messung" and its gap
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[1], 2);
}

TEST(Legend, OnlyDrawnGraphsCountAndFreeSlotsAreSkipped)
{
    Graphs g;
    g.Add(0, 0, "a");
    g.Add(2, 1, "bb", 0);
    g.Add(3, 2, "ccc");
    CoordinateSystem cs;
    cs.record.LEGEND_POSITION = 6;
    // The 3 counts graphs, not slots: slot 1 is free, so the third graph is found in slot 3. "bb"
    // has no data and takes no line, and "ccc" plus its gap gives 4.
    QUENDAL_MEASURE_LEGEND(g.slots, cs, 3);
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[0], 4);
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[1], 2);
    EXPECT_EQ(FindGraph(g.slots, 2), &g.slots[3]);
    EXPECT_EQ(FindGraph(g.slots, 7), nullptr);
}

TEST(Legend, TopRightCornerKeepsTheWiderRightMargin)
{
    const float range[4] = {0, 10, 0, 5};
    const LegendBox box = LegendGeometry(false, 1, 0, 10, 2, 1, 1.0, range, 0, 0);
    // The right edge lies at 10 - 0.42 = 9.58 and the top at about 4.86, margins of 4.2 and 2.8
    // percent of the ranges.
    EXPECT_NEAR(box.x + box.width, 10 - 1.4 * 0.03 * 10, 1e-9);
    EXPECT_NEAR(box.y, 5 - 0.028125 * 5, 1e-9);
    EXPECT_NEAR(box.height, 3 * 5.0 / 31, 1e-9);
}

TEST(Legend, BadAxisRatiosNeverReachTheGeometry)
{
    const float range[4] = {0, 10, 0, 5};
    const LegendBox normal = LegendGeometry(false, 0, 0, 10, 2, 1, 0.75, range, 0, 0);
    // Zero, negative, NaN and infinite ratios are all replaced by 0.75, so the box must match the
    // normal one.
    for (float ratio : {0.0F, -1.0F, NAN, INFINITY}) {
        EXPECT_EQ(LegendAxisRatio(ratio), 0.75);
        const LegendBox box = LegendGeometry(false, 0, 0, 10, 2, 1, LegendAxisRatio(ratio), range, 0, 0);
        EXPECT_DOUBLE_EQ(box.width, normal.width);
        EXPECT_TRUE(std::isfinite(box.height));
    }
}

TEST(Legend, MousePositionsArePageFractions)
{
    const float range[4] = {0, 10, 0, 5};
    const LegendBox box = LegendGeometry(true, 0, 0, 4, 1, 2, 0.75, range, 0.3, 0.6);
    // The position comes back as given and is not scaled to the 10 by 5 range.
    EXPECT_DOUBLE_EQ(box.x, 0.3);
    EXPECT_DOUBLE_EQ(box.y, 0.6);
    EXPECT_NEAR(box.v, 2 * 0.76 / 62, 1e-12);
}

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "quendal/engine/drawing/draw_graphs.h"
#include "quendal/engine/drawing/placement.h"

TEST(TextLines, BreakCountsItsBackslash)
{
    const TextLines t = SplitTextLines("ab\\nc");
    EXPECT_EQ(t.lines, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(t.widest, 3);
    EXPECT_EQ(SplitTextLines("").widest, 0);
}

TEST(TextBox, TwoLinesAtAngleZero)
{
    const TextBox box = TextBoxCorners(0.2, 0.5, 0, 1, 1, 1, 3, 2);
    EXPECT_NEAR(box.x[0], 0.19, 1e-12);            // left edge
    EXPECT_NEAR(box.x[2], 0.2 + 4 * 0.015, 1e-12); // four character widths
    EXPECT_NEAR(box.y[1], 0.5 + 0.044, 1e-12);
    EXPECT_NEAR(box.y[0], 0.5 - (0.017 + 0.041), 1e-12); // two line heights
    EXPECT_DOUBLE_EQ(box.x[4], box.x[0]);
    EXPECT_DOUBLE_EQ(box.y[4], box.y[0]);
}

TEST(TextBox, NinetyDegreesTurnsAboutTheLeftEdgeAndShiftsRight)
{
    const TextBox box = TextBoxCorners(0.2, 0.5, 90, 1, 1, 1, 3, 1);
    const double pivotY = 0.5 - 0.017;
    EXPECT_NEAR(box.x[0], 0.19 + 0.0203, 1e-6); // the pivot, shifted right
    EXPECT_NEAR(box.y[0], pivotY, 1e-6);
    EXPECT_NEAR(box.x[1], 0.19 - 0.75 * (0.044 + 0.017) + 0.0203, 1e-6);  // the top turned left
    EXPECT_NEAR(box.y[3], pivotY + 1.333333 * (0.2 + 0.06 - 0.19), 1e-6); // the right edge turned up
}

TEST(WidthCorrection, FontsFourAndEightKeepTheirHeight)
{
    EXPECT_DOUBLE_EQ(LineWidthFactor(4, "A b/9"), 1.0);
    EXPECT_DOUBLE_EQ(LineWidthFactor(8, "W"), 1.0);
    EXPECT_DOUBLE_EQ(CharacterWidthCorrection(1, 'A'), 0.25F);
    EXPECT_DOUBLE_EQ(CharacterWidthCorrection(1, ' '), -0.35F);
    EXPECT_DOUBLE_EQ(CharacterWidthCorrection(3, '5'), 0.05F);
    EXPECT_DOUBLE_EQ(CharacterWidthCorrection(2, 0xE1), 0); // above 139: not looked up
    EXPECT_NEAR(LineWidthFactor(1, "AI"), (1.25 + 1.0) / 2, 1e-6);
    EXPECT_NEAR(LineWidthFactor(1, "A#u2I"), (1.25 + 1.0) / 2, 1e-6); // "#u" and the next step over
}

TEST(Bars, HalfWidthIsTheSmallestGapFromTheFirstValue)
{
    const float x[] = {0, 1, 3};
    const float y[] = {1, 2, 3};
    EXPECT_DOUBLE_EQ(BarHalfWidth(x, y, 3), 0.5);
    const float xs[] = {0, 0.1F, 1, 3};
    const float missing[] = {FLT_MAX, 5, 2, 3};
    EXPECT_NEAR(BarHalfWidth(xs, missing, 4), 0.45, 1e-6);
    const float same[] = {2, 2, 2};
    EXPECT_EQ(BarHalfWidth(same, y, 3), 0);
}

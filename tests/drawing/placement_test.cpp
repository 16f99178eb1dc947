/*
 * Checks the arithmetic behind texts and bars on plain numbers, without opening a drawing device.
 * The line count and widest line found by SplitTextLines are the kind of values that
 * TextBoxCorners takes as its last two arguments. LineWidthFactor is the mean of 1 +
 * CharacterWidthCorrection over a line, so the tables tested here decide how large a line is
 * drawn. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "quendal/engine/drawing/draw_graphs.h"
#include "quendal/engine/drawing/placement.h"

// The text "ab" has two characters, but widest is 3 because the backslash that starts the break is
// counted with the line before it.
TEST(TextLines, BreakCountsItsBackslash)
{
    const TextLines t = SplitTextLines("ab\\nc");
    EXPECT_EQ(t.lines, (std::vector<std::string>{"ab", "c"}));
    EXPECT_EQ(t.widest, 3);
    EXPECT_EQ(SplitTextLines("").widest, 0);
}

// The corners run bottom left, top left, top right, bottom right, and the fifth repeats the first
// to close the outline. Here the box spans 0.19 .. 0.26 in x and 0.442 .. 0.544 in y; the widest
// line of 3 characters is given room for 4.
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
    // The pivot is the lower left corner of the unturned box, (0.19, 0.483). Lengths that change
    // axis are rescaled: the height 0.061 becomes 0.04575 in x, and the width 0.07 becomes about
    // 0.0933 in y, which puts y[3] at about 0.5763.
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
    for (int font : {4, 8})
        for (int c = 0; c <= 255; ++c)
            EXPECT_EQ(CharacterWidthCorrection(font, static_cast<unsigned char>(c)), 0) << font << " " << c;
    EXPECT_NEAR(LineWidthFactor(1, "AI"), (1.25 + 1.0) / 2, 1e-6);
    EXPECT_NEAR(LineWidthFactor(1, "A#u2I"), (1.25 + 1.0) / 2, 1e-6); // "#u" and the next step over
}

// The corrections come from the printer fonts' widths relative to the vector glyphs each code
// draws: the known rows, and the letters, digits and signs of every font beside them.
TEST(WidthCorrection, EveryCharacterTakesThePrinterFontsWidth)
{
    const float capitals[26] = {0.25F, 0.15F, 0.2F, 0.2F, 0.2F, 0.2F,  0.25F, 0.15F, 0,     0.1F, 0.15F, 0.15F, 0.2F,
                                0.15F, 0.2F,  0.1F, 0.2F, 0.2F, 0.15F, 0.25F, 0.15F, 0.25F, 0.3F, 0.15F, 0.25F, 0.1F};
    for (int i = 0; i < 26; ++i)
        EXPECT_FLOAT_EQ(CharacterWidthCorrection(1, static_cast<unsigned char>('A' + i)), capitals[i]) << char('A' + i);
    for (int font : {1, 2, 3, 5, 6, 7}) {
        EXPECT_FLOAT_EQ(CharacterWidthCorrection(font, ' '), -0.35F) << font;
        EXPECT_FLOAT_EQ(CharacterWidthCorrection(font, '/'), -0.5F) << font;
    }
    const std::pair<int, float> digits[] = {{1, 0}, {2, 0}, {3, 0.05F}, {5, -0.1F}, {6, -0.05F}, {7, 0}};
    for (auto [font, value] : digits)
        for (char d = '0'; d <= '9'; ++d)
            EXPECT_FLOAT_EQ(CharacterWidthCorrection(font, static_cast<unsigned char>(d)), value) << font << d;

    struct Case {
        int font;
        char c;
        float correction;
    };
    const Case letters[] = {{1, 'w', 0.15F},  {1, 'f', -0.15F}, {1, 'e', 0.1F},   {2, 'r', -0.25F}, {2, 'D', 0.35F},
                            {3, 'z', -0.15F}, {3, 'o', 0.15F},  {5, 'A', 0.225F}, {6, 's', -0.1F},  {7, 'h', 0.1F}};
    for (const Case& l : letters)
        EXPECT_FLOAT_EQ(CharacterWidthCorrection(l.font, static_cast<unsigned char>(l.c)), l.correction)
            << l.font << l.c;
    int lowerCaseCorrected = 0;
    for (int font = 1; font <= 8; ++font)
        for (int c = 0; c <= 255; ++c) {
            const double v = CharacterWidthCorrection(font, static_cast<unsigned char>(c));
            EXPECT_LE(std::fabs(v), 0.5) << font << " " << c;
            // The remainder is taken to the nearest multiple of 0.025, so a value a rounding error
            // below a step gives almost 0 and not almost 0.025.
            EXPECT_NEAR(std::remainder(v, 0.025), 0, 1e-6) << font << " " << c;
            if (c > 139) {
                EXPECT_EQ(v, 0) << font << " " << c; // not looked up
            }
            if (c >= 'a' && c <= 'z' && v != 0)
                ++lowerCaseCorrected;
        }
    EXPECT_GT(lowerCaseCorrected, 60); // of 6 x 26 letters that may have one
}

TEST(Bars, HalfWidthIsTheSmallestGapFromTheFirstValue)
{
    const float x[] = {0, 1, 3};
    const float y[] = {1, 2, 3};
    EXPECT_DOUBLE_EQ(BarHalfWidth(x, y, 3), 0.5);
    const float xs[] = {0, 0.1F, 1, 3};
    // FLT_MAX in y marks a missing point, and its x must not count. The first value is then 0.1,
    // the nearest other one 1, and half of 0.9 is 0.45; with the missing point included it would
    // be 0.05.
    const float missing[] = {FLT_MAX, 5, 2, 3};
    EXPECT_NEAR(BarHalfWidth(xs, missing, 4), 0.45, 1e-6);
    // Equal x values leave no gap to halve, and the result is 0.
    const float same[] = {2, 2, 2};
    EXPECT_EQ(BarHalfWidth(same, y, 3), 0);
}

/*
 * Checks the values that decide how axes and polar frames are drawn, by calling the functions
 * directly, without a page or device. CartesianAxisOptions yields PLplot option strings with a
 * tick distance and a subdivision count, and PolarAngleMarks yields angles with their labels and
 * minor lines. Several cases feed in zero, negative, huge or NaN counts, which must end in bounded
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "quendal/engine/drawing/draw_axes.h"

// Exponents up to 2 in size get the fixed-point "f" with 3 decimals but not with 2, so an exponent
// equal to the number of decimals does not fit.
TEST(AxisOptions, LogarithmicNumbersAreFixedPointOnlyWhenTheExponentsFitTheDecimals)
{
    // 0.01 .. 100: the window holds the exponents -2 .. 2.
    const AxisOptions three = CartesianAxisOptions(true, 0, 2, 3, -2, 2, false);
    EXPECT_EQ(three.numbers, "nstlf");
    EXPECT_EQ(three.frame, "bcstl");
    EXPECT_EQ(three.grid, "gl");
    EXPECT_EQ(three.tick, 0);
    EXPECT_EQ(three.subdivisions, 0);
    EXPECT_EQ(CartesianAxisOptions(true, 0, 2, 2, -2, 2, false).numbers, "nstl");
}

TEST(AxisOptions, LinearTicksSidesAndMissingNumbers)
{
    // The window is 0..10, so 4 major intervals give a tick of 2.5 and 5 give 2. A major count of
    // 0 or NaN gives tick 0, which leaves the distance to PLplot. A negative minor count adds "i"
    // and counts by its size, and 0 decimals remove the numbers. The huge count ends at 0.1, that
    // is 100 intervals.
    struct Case {
        float major;
        int minor, decimals;
        bool vertical;
        const char* frame;
        const char* numbers;
        double tick;
        int subdivisions;
    } cases[] = {
        {4, 2, 4, false, "bcst", "nst", 2.5, 2},
        {0, -4, 0, false, "bcsti", "i", 0, 4},
        {5, 3, 2, true, "bcstv", "nstv", 2, 3},
        {1e30F, 1 << 30, 2, false, "bcst", "nst", 0.1, kMaxSubdivisions}, // counts from a file are bounded
        {NAN, 2, 2, false, "bcst", "nst", 0, 2},
    };
    for (const Case& c : cases) {
        const AxisOptions a = CartesianAxisOptions(false, c.major, c.minor, c.decimals, 0, 10, c.vertical);
        EXPECT_EQ(a.frame, c.frame);
        EXPECT_EQ(a.numbers, c.numbers);
        EXPECT_DOUBLE_EQ(a.tick, c.tick);
        EXPECT_EQ(a.subdivisions, c.subdivisions);
    }
}

TEST(PolarFrame, DefaultMarksEveryThirtyDegreesWithoutTheRadialAxisDirection)
{
    const std::vector<PolarAngleMark> marks = PolarAngleMarks(0, 2, 0, 360, 0);
    // 360 / 30 makes 12 marks, as 360 would repeat 0. Mark 6, at 180, stays in the list but has no
    // label.
    ASSERT_EQ(marks.size(), 12U);
    std::vector<std::string> labels;
    for (const PolarAngleMark& m : marks) {
        EXPECT_TRUE(m.minorAngles.empty());
        if (m.labelled)
            labels.push_back(m.label);
    }
    EXPECT_EQ(labels,
              (std::vector<std::string>{"0", "30", "60", "90", "120", "150", "210", "240", "270", "300", "330"}));
    EXPECT_FALSE(marks[6].labelled);
}

TEST(PolarFrame, AngleOriginShiftsTheLabelsBelow360)
{
    // A count of 1 still gives the 30 degree steps. Mark 9 is at 90 + 270 = 360 and reads "0";
    // mark 11 is at 420 and reads "60".
    const std::vector<PolarAngleMark> marks = PolarAngleMarks(1, 2, 90, 450, 90);
    EXPECT_EQ(marks[0].label, "90");
    EXPECT_EQ(marks[1].label, "120");
    EXPECT_EQ(marks[9].label, "0");
    EXPECT_EQ(marks[11].label, "60");
}

TEST(PolarFrame, GivenMarksCarryMinorLinesAndHugeCountsAreBounded)
{
    // Five marks count both ends of the circle, which coincide, so four remain. Two minor parts
    // halve the 90 degrees, which puts a line at 90 + 45 = 135.
    const std::vector<PolarAngleMark> marks = PolarAngleMarks(5, 2, 0, 360, 0); // 4 marks every 90
    ASSERT_EQ(marks.size(), 4U);
    EXPECT_EQ(marks[1].angle, 90);
    EXPECT_EQ(marks[1].minorAngles, (std::vector<double>{135})); // 180 lies on the radial axis
    EXPECT_FALSE(marks[2].labelled);
    EXPECT_LE(PolarAngleMarks(1e9F, 1 << 30, 0, 360, 0).size(), static_cast<std::size_t>(kMaxMajorIntervals));
}

/*
 * Checks the smoothed curve drawn through a graph's points. SmoothCurvePoints returns the points
 * to draw and says in smoothed whether the spline was used; knots that neither rise nor fall
 * throughout come back as they are. QUENDAL_SPLINE_SETUP fills the array that QUENDAL_SPLINE_EVAL
 * reads, so it has to run first on the same knots.
 */
#include "quendal/engine/drawing/draw_spline.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(SmoothCurve, SevenPointsBetweenKnotsAndKnotsKept)
{
    const float x[] = {0, 1, 2, 4};
    const float y[] = {0, 2, -1, 3};
    const CurvePoints p = SmoothCurvePoints(4, x, y, 0, 0, 0);
    ASSERT_TRUE(p.smoothed);
    // Three gaps of 8 steps and the last knot make 25 points, and knot k sits at index 8 * k.
    // Index 3 is three eighths of the way from 0 to 1, hence 0.375 below.
    ASSERT_EQ(p.x.size(), 25U);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(p.x[8 * k], x[k]);
        EXPECT_DOUBLE_EQ(p.y[8 * k], y[k]);
    }
    EXPECT_DOUBLE_EQ(p.x[3], 0.375);
}

TEST(SmoothCurve, EndTangentsAreHorizontal)
{
    const float x[] = {0, 1, 2};
    const float y[] = {0, 1, 0.5F};
    float y2[3];
    QUENDAL_SPLINE_SETUP(x, y, 3, y2);
    float near0 = 0, near2 = 0;
    ASSERT_EQ(QUENDAL_SPLINE_EVAL(x, y, y2, 3, 0.001F, &near0), 0);
    ASSERT_EQ(QUENDAL_SPLINE_EVAL(x, y, y2, 3, 1.999F, &near2), 0);
    // The slope is taken as the rise over a step of 0.001 from each end. At the right end the
    // knot's value 0.5 has to be subtracted first; at the left it is 0.
    EXPECT_NEAR(near0 / 0.001F, 0.0, 0.01);
    EXPECT_NEAR((near2 - 0.5F) / 0.001F, 0.0, 0.02);
}

TEST(SmoothCurve, DescendingCurveIsTheMirrorDrawnInItsOwnDirection)
{
    const float up[] = {0, 1, 3};
    const float down[] = {0, -1, -3};
    const float y[] = {1, 3, 2};
    const CurvePoints a = SmoothCurvePoints(3, up, y, 0, 0, 0);
    const CurvePoints b = SmoothCurvePoints(3, down, y, 0, 0, 0);
    ASSERT_EQ(a.x.size(), b.x.size());
    for (std::size_t i = 0; i < a.x.size(); ++i) {
        // The points are compared index by index, so the descending curve must also run from 0
        // down to -3 and not be returned in sorted order.
        EXPECT_NEAR(b.x[i], -a.x[i], 1e-6);
        EXPECT_NEAR(b.y[i], a.y[i], 1e-5);
    }
}

TEST(SmoothCurve, EqualOrUnorderedKnotsDrawThePlainLine)
{
    const float y[] = {1, 2, 3, 4};
    const float equalLast[] = {0, 1, 2, 2};
    const float equalInner[] = {0, 1, 1, 2};
    const float zigzag[] = {0, 2, 1, 3};
    for (const float* x : {equalLast, equalInner, zigzag}) {
        const CurvePoints p = SmoothCurvePoints(4, x, y, 0, 0, 0);
        EXPECT_FALSE(p.smoothed);
        ASSERT_EQ(p.x.size(), 4U);
        EXPECT_DOUBLE_EQ(p.x[3], x[3]);
    }
    float y2[4];
    QUENDAL_SPLINE_SETUP(zigzag, y, 4, y2); // never traps; the curve falls back before using it
    // The value 7 shows whether the failing call below writes its result. At 1.0 the knots 1 and 1
    // leave a gap of no width, so the call returns 1 and must not touch out.
    float out = 7;
    const float tied[] = {0, 1, 1};
    float t2[3] = {};
    EXPECT_EQ(QUENDAL_SPLINE_EVAL(tied, y, t2, 3, 1.0F, &out), 1);
    EXPECT_EQ(out, 7);
}

TEST(SmoothCurve, PolarPointsAreClampedIntoTheRadialRange)
{
    // The radial range is 1 .. 5. Radius 0.5 is raised to 1, which is the centre, and 9 is lowered
    // to 5, which lies 5 - 1 = 4 from it; the angle 90 points up, so the end is (0, 4).
    const float angle[] = {0, 90};
    const float radius[] = {0.5F, 9};
    const CurvePoints p = SmoothCurvePoints(2, angle, radius, 1, 5, 0);
    EXPECT_NEAR(p.x.front(), 0, 1e-9);
    EXPECT_NEAR(p.y.front(), 0, 1e-9);
    EXPECT_NEAR(p.x.back(), 0, 1e-6);
    EXPECT_NEAR(p.y.back(), 4, 1e-6);
    const CurvePoints origin = SmoothCurvePoints(2, angle, radius, 0, 5, 90);
    EXPECT_NEAR(origin.x.back(), 5, 1e-6); // 90 degrees less the origin 90 points right
}

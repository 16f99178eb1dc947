/*
 * Draws markers on a PostScript page and looks for their numbers in the file, where a text stands
 * in parentheses. The colour test needs no page and checks SelectedColourIndex on its own.
 */
#include <gtest/gtest.h>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_primitives.h"

using draw_test::Count;

namespace {

std::string MarkersEps(int symbol, int step, int scaling, const float* x, const float* y, int n)
{
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("markers.eps");
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 10, 0, 10);
    cs.record.AXIS_SCALING = static_cast<std::int16_t>(scaling);
    // The lambda may capture by reference because DrawTo runs it before returning; the file is
    // read while its temporary folder still exists.
    draw_test::DrawTo("pscl", eps, [&] {
        cs.BeginPage(1, 1, 0);
        QUENDAL_DRAW_MARKERS(x, y, symbol, 1.0F, n, step, 1, 0, cs);
    });
    return draw_test::ReadFile(eps);
}

} // namespace

TEST(Markers, NumbersCountTheFullDataWithTheStep)
{
    const float x[] = {1, 2, 3};
    const float y[] = {1, 2, 3};
    // The three points stand for every third one of the full data, so point i is numbered 1 + 3 *
    // i: 1, 4, 7.
    const std::string eps = MarkersEps(103, 3, 0, x, y, 3);
    EXPECT_EQ(Count(eps, "(1)"), 1);
    EXPECT_EQ(Count(eps, "(4)"), 1);
    EXPECT_EQ(Count(eps, "(7)"), 1);
    EXPECT_EQ(Count(eps, "(2)"), 0);
}

TEST(Markers, NumbersSkipPointsOutsideTheWindowAndLogarithmicPlots)
{
    const float x[] = {1, 20, 3};
    const float y[] = {1, 2, 3};
    // x = 20 lies outside 0..10. Its number is left out but still used up, so the last point stays
    // 3.
    const std::string cartesian = MarkersEps(105, 1, 0, x, y, 3);
    EXPECT_EQ(Count(cartesian, "(1)"), 1);
    EXPECT_EQ(Count(cartesian, "(2)"), 0);
    EXPECT_EQ(Count(cartesian, "(3)"), 1);
    const std::string logarithmic = MarkersEps(105, 1, 1, x, y, 3);
    EXPECT_EQ(Count(logarithmic, "(1)"), 0);
}

TEST(ProgramColours, SelectionFollowsTheBackgroundSwap)
{
    // Colour 0 gives the background's own index, and so does -3. Colour 4 on background 4 becomes
    // 0 and so stays distinct from it, and 99 ends at 15.
    struct Case {
        int colour, background, index;
    } cases[] = {{4, 4, 0}, {0, 15, 15}, {1, 15, 4}, {12, 9, 1}, {0, 0, 0}, {99, 9, 15}, {-3, 9, 9}, {9, 15, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectedColourIndex(c.colour, c.background), c.index) << c.colour << " on " << c.background;
}

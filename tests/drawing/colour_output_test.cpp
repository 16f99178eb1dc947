// Program colours as the PPM device paints them, read with netpbm.
#include <gtest/gtest.h>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_primitives.h"

TEST(ColourOutput, ProgramColourOneOnABlueBackground)
{
    if (grelan_device_available("pbm") == 0)
        GTEST_SKIP() << "no PPM device";
    TemporaryFolder folder;
    const std::filesystem::path ppm = folder.File("colours.ppm");
    draw_test::DrawTo(
        "pbm", ppm,
        [] {
            CoordinateSystem cs;
            draw_test::SetUpCartesian(cs, 0, 1, 0, 1);
            cs.record.BACKGROUND_COLOUR = 9;
            cs.BeginPage(1, 1, 0);
            float x[] = {0.2F, 0.2F, 0.8F, 0.8F};
            float y[] = {0.2F, 1.8F, 0.8F, -3.0F}; // clamped into the page
            // The fill uses the colour selected here, and the background is the program colour 9
            // set above.
            QUENDAL_SELECT_COLOUR(1, cs.record.BACKGROUND_COLOUR);
            QUENDAL_FILL_CLAMPED(4, 0, 1, x, y);
            // The clamping works in the caller's own arrays: with the y axis set to 0 to 1, the
            // 1.8 becomes 1 and the -3 becomes 0.
            EXPECT_EQ(y[1], 1.0F);
            EXPECT_EQ(y[3], 0.0F);
        },
        200, 150);
    const auto histogram = draw_test::Run("ppmhist -noheader '" + ppm.string() + "'");
    ASSERT_EQ(histogram.status, 0) << histogram.output;
    // ppmhist pads its columns, so the blanks in the searched text belong to the match; a single
    // pixel of 0 0 175 is enough.
    EXPECT_NE(histogram.output.find("    0     0   175"), std::string::npos) << histogram.output;
    // The top left pixel lies outside the filled area and shows the background.
    const auto corner =
        draw_test::Run("pamcut -left 0 -top 0 -width 1 -height 1 '" + ppm.string() + "' | pnmtoplainpnm");
    EXPECT_NE(corner.output.find("0 0 255"), std::string::npos) << corner.output;
}

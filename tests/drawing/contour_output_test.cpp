// The contour as the PPM device paints it, read with netpbm.
#include <gtest/gtest.h>

#include <sstream>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_contour.h"
#include "quendal/engine/support/draw_log.h"
#include "quendal/engine/drawing/draw_zlegend.h"
#include "quendal/engine/model/zlegend.h"

namespace {

// Keeps the text of each log line in the order written and drops its mode, so a test can tell
// messages apart by position. Each line is copied into a string of its own, because the view need
// not outlive the call.
struct KeptLines : LoadLog {
    std::vector<std::string> lines;
    void Write(LogMode, std::string_view line) override { lines.emplace_back(line); }
};

// z = x on a 10 x 10 grid over 0..9 in x and y.
void RampContour(Contour& contour)
{
    // Values are appended, so the contour must arrive empty: a second call on the same object
    // would leave 200 values against a POINT_COUNT of 100.
    contour.HAS_DATA = 1;
    contour.record.POINT_COUNT = 100;
    contour.record.DISPLAY_MODE = 0;
    // y runs fastest: the first ten points share x = 0, and point 37 is x = 3, y = 7, z = 3.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            contour.X_VALUES.push_back(static_cast<float>(i));
            contour.Y_VALUES.push_back(static_cast<float>(j));
            contour.Z_VALUES.push_back(static_cast<float>(i));
        }
    const float window[4] = {0, 9, 0, 9};
    std::copy(window, window + 4, contour.PLOT_WINDOW);
    contour.Z_RANGE[0] = 0;
    contour.Z_RANGE[1] = 9;
}

// Cuts one pixel row out of the picture and reads it as plain text: magic, width, height and
// maximum first, then three numbers a pixel, of which the red one is kept. Output without a
// readable header leaves width at 0 and the result empty, which the caller's size check catches.
std::vector<int> RowReds(const std::filesystem::path& ppm, int row)
{
    const auto plain =
        draw_test::Run("pamcut -top " + std::to_string(row) + " -height 1 '" + ppm.string() + "' | pnmtoplainpnm");
    std::istringstream in(plain.output);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    std::vector<int> reds;
    for (int x = 0; x < width; ++x) {
        int r = 0, g = 0, b = 0;
        in >> r >> g >> b;
        reds.push_back(r);
    }
    return reds;
}

} // namespace

TEST(ContourOutput, BandColoursRiseFromLeftToRight)
{
    if (grelan_device_available("pbm") == 0)
        GTEST_SKIP() << "no PPM device";
    TemporaryFolder folder;
    const std::filesystem::path ppm = folder.File("contour.ppm");
    // Static, so that the drawing lambda can use it without a capture.
    static Contour contour;
    RampContour(contour);
    draw_test::DrawTo(
        "pbm", ppm,
        [] {
            CoordinateSystem cs;
            draw_test::SetUpCartesian(cs, 0, 9, 0, 9);
            cs.SetViewport(0, 1, 0, 1, 0);
            cs.record.AXIS_RATIO = 0; // the whole page
            cs.BeginPage(1, 1, 2);
            QUENDAL_DRAW_CONTOUR(contour, cs, 2);
        },
        300, 300);
    EXPECT_EQ(contour.BAND_COUNT, 20);
    // Colour map 1 runs from cyan to red: the red part grows with z, that is with x.
    const std::vector<int> reds = RowReds(ppm, 150);
    // Stops the test here if the row is short, since fixed positions are read next. Pixels 5 and
    // 294 both lie five in from their edge of the 300.
    ASSERT_EQ(reds.size(), 300U);
    EXPECT_LT(reds[5], 40);
    EXPECT_GT(reds[294], 215);
    // Equal neighbours are allowed: 20 bands share 300 pixels, so the colour stays the same over
    // many pixels and steps only between bands.
    for (std::size_t x = 1; x < reds.size(); ++x)
        EXPECT_GE(reds[x], reds[x - 1]) << "at x " << x;
}

TEST(ContourOutput, GridThatIsNoGridAndMissingLevelFileAreReported)
{
    KeptLines log;
    const DrawLogScope logScope(log);
    TemporaryFolder folder;
    static Contour broken;
    RampContour(broken);
    broken.record.POINT_COUNT = 97; // no whole number of lines
    // The arrays shrink along with the count, so the shape of the grid is the only thing wrong
    // with this contour.
    broken.X_VALUES.resize(97);
    broken.Y_VALUES.resize(97);
    broken.Z_VALUES.resize(97);
    static Contour lines;
    RampContour(lines);
    lines.record.DISPLAY_MODE = 2;
    std::snprintf(lines.record.LEVEL_DIRECTORY, sizeof lines.record.LEVEL_DIRECTORY, "%s\\", folder.File("").c_str());
    std::snprintf(lines.record.LEVEL_FILE, sizeof lines.record.LEVEL_FILE, "fehlt.lev");
    draw_test::DrawTo("pscl", folder.File("c.eps"), [] {
        CoordinateSystem cs;
        draw_test::SetUpCartesian(cs, 0, 9, 0, 9);
        cs.BeginPage(1, 1, 2);
        QUENDAL_DRAW_CONTOUR(broken, cs, 2);
        QUENDAL_DRAW_CONTOUR(lines, cs, 2);
    });
    ASSERT_EQ(log.lines.size(), 2U);
    // rfind with start position 0 can match only at the beginning, so this tests how the message
    // starts.
    EXPECT_EQ(log.lines[0].rfind("Die Multiplikation (Anz. x-Koord.)*(Anz. y-Koord.)\n", 0), 0U);
    EXPECT_NE(log.lines[1].find("fehlt.lev"), std::string::npos);
}

TEST(ContourOutput, LevelFileLinesAreReadFromFolderAndName)
{
    TemporaryFolder folder;
    {
        // The first line gives a level and a colour, the second a level alone, and the third is
        // empty. The file is closed before drawing starts, so its text is on disk when the engine
        // reads it.
        std::FILE* f = std::fopen(folder.File("k.lev").c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("0.5 4\n0.7\n\n", f);
        std::fclose(f);
    }
    static Contour contour;
    RampContour(contour);
    contour.record.DISPLAY_MODE = 1;
    contour.record.LEVELS_RELATIVE = 1;
    std::snprintf(contour.record.LEVEL_DIRECTORY, sizeof contour.record.LEVEL_DIRECTORY, "%s", folder.File("").c_str());
    std::snprintf(contour.record.LEVEL_FILE, sizeof contour.record.LEVEL_FILE, "k.lev");
    // Reading a level file from another folder must leave the working directory of the process as
    // it was.
    const auto before = std::filesystem::current_path();
    draw_test::DrawTo("pscl", folder.File("c.eps"), [] {
        CoordinateSystem cs;
        draw_test::SetUpCartesian(cs, 0, 9, 0, 9);
        cs.BeginPage(1, 1, 2);
        QUENDAL_DRAW_CONTOUR(contour, cs, 2);
    });
    EXPECT_EQ(std::filesystem::current_path(), before);
    // Two levels from three lines: the empty one adds none.
    ASSERT_EQ(contour.LINE_COUNT, 2);
    // Relative levels are fractions of the z range: 0.5 of 0..9 is 4.5. The colour 4 comes from
    // the file, and the second line, which names none, gets 1.
    EXPECT_FLOAT_EQ(contour.LINE_LEVELS[0], 4.5F);
    EXPECT_FLOAT_EQ(contour.LINE_COLOURS[0], 4);
    EXPECT_FLOAT_EQ(contour.LINE_COLOURS[1], 1);
}

TEST(ContourOutput, PolarContourAndZLegendInEveryPositionRender)
{
    for (int position = 1; position <= 4; ++position) {
        TemporaryFolder folder;
        const std::filesystem::path eps = folder.File("polar.eps");
        static Contour contour;
        // The static object survives from one pass to the next, so it is reset before RampContour
        // appends to it again.
        contour = Contour();
        RampContour(contour); // radius 0..9 along x, angle 0..9 degrees along y
        contour.record.DISPLAY_MODE = 12;
        contour.record.BORDER_LINES = 1;
        contour.record.SYMBOL_INTERVAL = 7;
        contour.record.SYMBOL_HEIGHT = 0.8F;
        static ZLegend legend;
        legend = ZLegend();
        legend.record.POSITION = static_cast<std::int16_t>(position);
        legend.record.COLOUR_TICKS = 1;
        // Positions 1 and 2 get a tall bar at the right of the page, 3 and 4 a flat one near the
        // bottom. The aspect follows the shape: 0.6 high by 0.1 wide gives the 6.
        legend.record.VIEWPORT[0] = position <= 2 ? 0.85F : 0.2F;
        legend.record.VIEWPORT[1] = position <= 2 ? 0.95F : 0.8F;
        legend.record.VIEWPORT[2] = position <= 2 ? 0.2F : 0.05F;
        legend.record.VIEWPORT[3] = position <= 2 ? 0.8F : 0.12F;
        legend.record.BAR_ASPECT = position <= 2 ? 6.0F : 0.1F;
        legend.Z_RANGE[0] = 0;
        legend.Z_RANGE[1] = 9;
        draw_test::DrawTo("pscl", eps, [] {
            CoordinateSystem cs;
            draw_test::SetUpCartesian(cs, 0, 9, 0, 9);
            cs.record.AXIS_RATIO = 1.0F;
            cs.BeginPage(1, 1, 3);
            QUENDAL_DRAW_CONTOUR(contour, cs, 3);
            QUENDAL_DRAW_ZLEGEND_AXIS(legend, 0, 1);
            QUENDAL_DRAW_ZLEGEND_BAR(contour, legend);
            QUENDAL_DRAW_ZLEGEND_AXIS(legend, 1, 1);
        });
        // Drawing must hand the display mode back unchanged.
        EXPECT_EQ(contour.record.DISPLAY_MODE, 12);
        // The bbox device makes Ghostscript run the whole page without painting a picture, so a
        // status other than 0 means that the PostScript failed.
        const auto result = draw_test::Run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + eps.string() + "'");
        EXPECT_EQ(result.status, 0) << result.output;
        // The axis is drawn in two calls, one before and one after the bar, yet its title may
        // appear only once in the file.
        EXPECT_EQ(draw_test::Count(draw_test::ReadFile(eps), "(Z-Achse) "), 1) << position;
    }
}

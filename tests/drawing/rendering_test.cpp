/*
 * Draws graphs, frames, legends, texts and vectors into EPS and PPM files and checks that the
 * files can be read or that two pictures agree byte for byte. The drawing happens in the callback
 * given to DrawTo, where BeginPage or QUENDAL_DRAW_AXES comes before anything else. An EPS file
 * goes to Ghostscript through ExpectRenders after DrawTo has returned. The last test draws nothing
 * and feeds WaitForButton1 with scripted mouse events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "draw_test_support.h"
#include "grelan/grelan.h"
#include "platform/os2/beep.h"
#include "quendal/engine/model/add_text.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_cursor.h"
#include "quendal/engine/drawing/draw_graphs.h"
#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/drawing/placement.h"
#include "quendal/engine/model/vector.h"
#include "tests/common/recording_host.h"

namespace {

// Fills one graph with points and error bars that follow from its number, so that the graphs on a
// page differ but each run draws the same. POINT_COUNT is stored as the negative number of points,
// and the x, y and two error vectors grow together by one value for each point.
void FillGraph(Graph& g, int number, int points, int lineStyle, int symbol)
{
    g.SetDefaults(true, true, true, number);
    g.HAS_DATA = 1;
    g.record.POINT_COUNT = -points;
    g.record.LINE_STYLE = static_cast<std::int16_t>(lineStyle);
    g.record.SYMBOL = static_cast<std::int16_t>(symbol);
    g.record.SYMBOL_HEIGHT = 1.0F;
    g.record.ERROR_BARS = 1;
    for (int i = 0; i < points; ++i) {
        g.X_VALUES.push_back(static_cast<float>(i));
        // The remainder keeps y within 0 .. 9: graph 1 starts 3, 0, 7, 4. The error values are
        // positions on the axis, not distances, half a unit below and above y, so they stay within
        // -0.5 .. 9.5 and inside the Cartesian test's window.
        g.Y_VALUES.push_back(static_cast<float>((i * 7 + number * 3) % 10));
        g.ERROR_VALUES[0].push_back(g.Y_VALUES.back() - 0.5F);
        g.ERROR_VALUES[1].push_back(g.Y_VALUES.back() + 0.5F);
    }
    std::snprintf(g.record.LEGEND_TEXT, sizeof g.record.LEGEND_TEXT, "Graph %d", number + 1);
}

// Ghostscript reads the whole page without an error.
void ExpectRenders(const std::filesystem::path& eps)
{
    // The bbox device writes no picture but prints the bounding box of the page. The test asks for
    // that line as well as for status 0, so a run that ends quietly without a page fails too.
    const auto result = draw_test::Run("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=bbox '" + eps.string() + "'");
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("%%BoundingBox"), std::string::npos) << result.output;
}

} // namespace

TEST(Rendering, CartesianPageWithEveryKindOfGraphRenders)
{
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("page.eps");
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, -1, 11, -1, 11);
    cs.record.GRID = 4;
    cs.record.ZERO_LINES = 3;
    cs.record.SHOW_FILE_NAME = 1;
    cs.record.LEGEND_POSITION = 9;
    static Graph graphs[MAX_NR_OF_GRAPHS];
    FillGraph(graphs[0], 0, 10, 13, 112);
    FillGraph(graphs[1], 1, 10, 2, 16);
    FillGraph(graphs[2], 2, 6, 1, 3);
    graphs[2].record.BAR_CHART = 1;
    graphs[2].record.SYMBOL = -3; // a negative fill pattern is drawn solid
    draw_test::DrawTo("pscl", eps, [&] {
        // With 1, 1 as the second and third arguments the axes are drawn without a BeginPage
        // before them. The polar test below begins its page itself and passes 0, 0.
        QUENDAL_DRAW_AXES(cs, 1, 1, 1, 0, 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(QUENDAL_DRAW_GRAPH(graphs[i], cs), 0);
        QUENDAL_MEASURE_LEGEND(graphs, cs, 3);
        QUENDAL_PLACE_LEGEND(cs, 1);
        QUENDAL_DRAW_LEGEND(cs, graphs, 1, 3);
    });
    ExpectRenders(eps);
}

TEST(Rendering, PolarPageRendersAndRefusesBars)
{
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("polar.eps");
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 10, 0, 360);
    cs.record.AXIS_RATIO = 1.0F;
    static Graph graphs[MAX_NR_OF_GRAPHS];
    FillGraph(graphs[0], 0, 10, 11, 1);
    FillGraph(graphs[1], 1, 4, 1, 3);
    graphs[1].record.BAR_CHART = 1;
    draw_test::DrawTo("pscl", eps, [&] {
        cs.BeginPage(1, 1, 1);
        EXPECT_EQ(QUENDAL_DRAW_POLAR_GRAPH(graphs[0], cs), 0);
        // The bar chart is refused with -2 while the page is open. The frame is drawn after that,
        // over the graphs, and the file must still be complete.
        EXPECT_EQ(QUENDAL_DRAW_POLAR_GRAPH(graphs[1], cs), -2);
        QUENDAL_DRAW_AXES(cs, 0, 0, 1, 1, 0);
    });
    ExpectRenders(eps);
}

TEST(Rendering, TextsAndVectorsOnAnExportNeverWaitForTheMouse)
{
    // The real mouse source: on a stream that is not the screen it answers at once (a wait here
    // would hang the test until ctest's time-out).
    TemporaryFolder folder;
    for (const char* device : {"pscl", "pbm"}) {
        if (grelan_device_available(device) == 0)
            continue;
        const std::filesystem::path file = folder.File(std::string("annotations.") + device);
        CoordinateSystem cs;
        draw_test::SetUpCartesian(cs, 0, 1, 0, 1);
        // The text is active, wants a new position and has none yet, which on a screen would call
        // for a mouse click. The turned box, the line break and the superscript take the drawing
        // through its longer paths at the same time.
        AddText text;
        text.ACTIVE = 1;
        text.REPOSITION = 1;
        text.PLACED = 0;
        text.record.BOX = 1;
        text.record.ANGLE = 30;
        text.record.X = 0.3F;
        text.record.Y = 0.4F;
        std::strcpy(text.record.TEXT, "Zeile 1\\nx#u2#d");
        Vector vector;
        vector.record.SHOW = 1;
        vector.record.HEAD = 2;
        vector.PLACEMENT = 1;
        vector.PLACED = 0;
        vector.START_POINT_PENDING = 1;
        vector.record.X[1] = 0.5F;
        vector.record.Y[1] = 0.5F;
        // strcmp gives 0 for "pbm", so postScript is 1 for the EPS device and 0 for the picture.
        const int postScript = std::strcmp(device, "pbm") != 0;
        draw_test::DrawTo(device, file, [&] {
            cs.BeginPage(1, 1, 0);
            EXPECT_EQ(QUENDAL_DRAW_TEXTS(text, 0, 15, postScript, 0), 0);
            EXPECT_EQ(QUENDAL_DRAW_VECTORS(vector, 15, postScript), 0);
            // The second call meets the state that the first one left behind, and it too has to
            // return 0 without waiting.
            EXPECT_EQ(QUENDAL_DRAW_VECTORS(vector, 15, postScript), 0);
        });
        // On "pbm" the test ends with the calls having returned. The cleared flags are checked for
        // EPS, and Ghostscript can read that file alone.
        if (postScript != 0) {
            EXPECT_EQ(text.REPOSITION, 0);
            EXPECT_EQ(vector.PLACEMENT, 0);
            ExpectRenders(file);
        }
    }
}

// On the vector fonts a line is drawn at its font size times the mean of 1 + correction over its
// characters: "wwwwvvvv" in font 1 (the printer font's w is 0.15, its v 0.1 wider) at 1.125 times
// the size, as the same line drawn directly at that height shows pixel for pixel.
TEST(Rendering, ALineOfSmallLettersIsDrawnAtItsMeanCorrection)
{
    if (grelan_device_available("pbm") == 0)
        GTEST_SKIP() << "no PPM device";
    TemporaryFolder folder;
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 1, 0, 1);
    AddText text;
    text.ACTIVE = 1;
    text.record.X = 0.2F;
    text.record.Y = 0.5F;
    text.record.FONT = 1;
    text.record.FONT_SIZE = 2;
    std::strcpy(text.record.TEXT, "wwwwvvvv");
    int pages = 0;
    // Each call draws a page into a file of its own, numbered by pages, and returns its bytes.
    // Size, coordinate system and BeginPage are the same for each picture, so a difference can
    // come from draw alone.
    auto picture = [&](const std::function<void()>& draw) {
        const std::filesystem::path file = folder.File("page" + std::to_string(pages++) + ".ppm");
        draw_test::DrawTo(
            "pbm", file,
            [&] {
                cs.BeginPage(1, 1, 0);
                draw();
            },
            640, 480);
        return draw_test::ReadFile(file);
    };
    // Draws the line straight through PLplot with the colour, font and position that the text
    // record stands for. The height is the font size 2 times factor, so 1.125 gives 2.25. plstr
    // takes device coordinates, which is why 0.2 and 0.5 are scaled by the physical limits, and
    // the unit matrix leaves the line unturned.
    auto direct = [&](double factor) {
        return picture([&] {
            OpenClipWindow clip;
            QUENDAL_SELECT_COLOUR(text.record.TEXT_COLOUR, 15);
            plfont(1);
            QUENDAL_SET_CHARACTER_HEIGHT(static_cast<float>(factor * 2), 1);
            plwid(3);
            PLINT xmin = 0, xmax = 0, ymin = 0, ymax = 0;
            plP_gphy(&xmin, &xmax, &ymin, &ymax);
            PLFLT xform[4] = {1, 0, 0, 1};
            plstr(2, xform, static_cast<PLINT>(std::ceil(0.2 * xmax)), static_cast<PLINT>(std::ceil(0.5F * ymax)),
                  "wwwwvvvv");
        });
    };
    const std::string drawn = picture([&] { EXPECT_EQ(QUENDAL_DRAW_TEXTS(text, 0, 15, 0, 0), 0); });
    // Two empty files would compare equal, so the picture must have content before the comparison
    // means anything.
    ASSERT_FALSE(drawn.empty());
    // Four w at 1.15 and four v at 1.10 have the mean 1.125. The comparison stands inside
    // EXPECT_TRUE so that a failure does not print two whole pictures. The check against 1.0 shows
    // that the pictures do tell the two heights apart.
    EXPECT_TRUE(drawn == direct(1.125));
    EXPECT_FALSE(drawn == direct(1.0));
}

TEST(Rendering, RecordValuesThatAreNoNumbersStillDraw)
{
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("odd.eps");
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 1, 0, 1);
    AddText text;
    text.ACTIVE = 1;
    // Turning a NaN or 1e30 into an integer coordinate is undefined in C++, so the drawing code
    // has to catch such values before it converts them. The test asks for no particular place on
    // the page, just for a return of 0 and a file that Ghostscript accepts.
    text.record.X = NAN;
    text.record.Y = 1e30F;
    text.record.FONT = 99;
    std::strcpy(text.record.TEXT, "x");
    const float x[] = {0.5F};
    const float y[] = {0.5F};
    draw_test::DrawTo("pscl", eps, [&] {
        cs.BeginPage(1, 1, 0);
        QUENDAL_DRAW_MARKERS(x, y, 4, 1e30F, 1, 1, 1, 0, cs);
        QUENDAL_DRAW_MARKERS(x, y, 12, NAN, 1, 1, 1, 0, cs);
        EXPECT_EQ(QUENDAL_DRAW_TEXTS(text, 0, 15, 1, 1), 0);
    });
    ExpectRenders(eps);
}

TEST(Rendering, PlacementTakesTheClickOfButtonOneAndBeepsAtOthers)
{
    std::vector<PLGraphicsIn> script(3);
    script[0].button = 3;
    script[1].button = 1; // at (0, 0): a text may go there
    script[2].button = 1;
    script[2].dX = 0.25;
    script[2].dY = 0.75;
    RecordingHost host;
    host.ScriptCursor(script);
    PLGraphicsIn click{};
    BeepRecorder beeps;
    // With true as the second argument a click at (0, 0) does not count. Button 3 and that click
    // each give a beep, the third event is taken, and no event is left.
    ASSERT_TRUE(WaitForButton1(click, true));
    EXPECT_EQ(host.CursorEventsLeft(), 0U);
    EXPECT_EQ(beeps.beeps(), (std::vector<std::pair<ULONG, ULONG>>{{200, 100}, {200, 100}}));
    EXPECT_DOUBLE_EQ(click.dX, 0.25);
    // The same events with false: button 3 is passed over, the click at (0, 0) is accepted and one
    // event remains. The next call takes it, and the one after finds nothing and returns false.
    host.ScriptCursor(script);
    ASSERT_TRUE(WaitForButton1(click, false));
    EXPECT_EQ(host.CursorEventsLeft(), 1U);
    ASSERT_TRUE(WaitForButton1(click, false));
    EXPECT_FALSE(WaitForButton1(click, false)) << "no mouse left to wait for";
}

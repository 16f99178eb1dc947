// What the frames and the legend put on an EPS page, read back from the file's text strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/drawing/draw_axes.h"
#include "quendal/engine/drawing/draw_legend.h"
#include "quendal/engine/model/graph.h"

using draw_test::Count;

namespace {

// Draws one frame onto a fresh EPS file and returns the file's whole content. The text is read
// into the returned string while the temporary folder is still in scope, so callers never touch
// the path. The argument kind goes straight to QUENDAL_DRAW_AXES: 0 in the logarithmic test here,
// 1 for the angle labels.
std::string FrameEps(CoordinateSystem& cs, int kind)
{
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("frame.eps");
    draw_test::DrawTo("pscl", eps, [&] { QUENDAL_DRAW_AXES(cs, 1, 1, 1, kind, 0); });
    return draw_test::ReadFile(eps);
}

// The y range carries the angles and spans one full turn from origin, so origin 90 gives 90 ..
// 450. Kind 1 makes the frame polar.
std::string AngleLabels(float origin)
{
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 5, origin, origin + 360);
    cs.record.AXIS_RATIO = 1.0F;
    cs.record.X_DECIMALS = 0; // no radial numbers among the angle labels
    return FrameEps(cs, 1);
}

} // namespace

TEST(PageOutput, LogarithmicAxisIsFixedPointWithThreeDecimalsAndPowersWithTwo)
{
    for (int decimals : {2, 3}) {
        CoordinateSystem cs;
        // The axis holds five powers of ten, exponents -2 to 2. With 2 decimals each is drawn as
        // the base 10 and a separate exponent string, hence at least five "(10) " and one "(-2) ".
        // With 3 decimals the values stand as plain numbers, so "(0.01) " and "(100) " appear once
        // each and no exponent does.
        draw_test::SetUpCartesian(cs, -2, 2, 0, 1); // 0.01 .. 100 as exponents
        cs.record.AXIS_SCALING = 1;
        cs.record.X_DECIMALS = decimals;
        const std::string eps = FrameEps(cs, 0);
        const bool fixed = decimals == 3;
        EXPECT_EQ(Count(eps, "(0.01) "), fixed ? 1 : 0) << decimals;
        EXPECT_EQ(Count(eps, "(100) "), fixed ? 1 : 0) << decimals;
        EXPECT_EQ(Count(eps, "(-2) "), fixed ? 0 : 1) << decimals;
        EXPECT_GE(Count(eps, "(10) "), fixed ? 1 : 5) << decimals;
    }
}

// PLplot numbers a logarithmic axis only at powers of ten; one that holds fewer than two of them
// carries numbers at the steps between, or at its ends, as Ghostscript reads them off the page.
TEST(PageOutput, ALogarithmicAxisOfLessThanTwoDecadesStillHasNumbers)
{
    // Few powers of ten fall in these ranges: 200 .. 800 is 2.301 .. 2.903 as exponents and holds
    // none, 1000 .. 1005 holds just its lower end, and 0.85 .. 3.1 holds 1 alone.
    const struct {
        const char* what;
        bool vertical;
        double from, to; // the axis as exponents
        int decimals;
        std::vector<std::string> numbers;
    } cases[] = {
        {"x 200 .. 800, fixed point", false, std::log10(200.0), std::log10(800.0), 4, {"200", "300", "500"}},
        {"x 200 .. 800 as powers", false, std::log10(200.0), std::log10(800.0), 2, {"2x10", "3x10", "5x10"}},
        {"x 200 .. 400, every step", false, std::log10(200.0), std::log10(400.0), 4, {"200", "300", "400"}},
        {"x 1000 .. 1005, the ends", false, 3, std::log10(1005.0), 4, {"1000", "1005"}},
        {"y 0.85 .. 3.1 around 1", true, std::log10(0.85), std::log10(3.1), 4, {"0.9", "1", "2", "3"}},
    };
    for (const auto& c : cases) {
        CoordinateSystem cs;
        // The axis under test takes the logarithmic scaling, 1 for x and 2 for y, and the other
        // one gets 0 decimals, so that its numbers do not mix with the ones counted below.
        if (c.vertical) {
            draw_test::SetUpCartesian(cs, 0, 1, static_cast<float>(c.from), static_cast<float>(c.to));
            cs.record.AXIS_SCALING = 2;
            cs.record.Y_DECIMALS = c.decimals;
            cs.record.X_DECIMALS = 0;
        } else {
            draw_test::SetUpCartesian(cs, static_cast<float>(c.from), static_cast<float>(c.to), 0, 1);
            cs.record.AXIS_SCALING = 1;
            cs.record.X_DECIMALS = c.decimals;
            cs.record.Y_DECIMALS = 0;
        }
        TemporaryFolder folder;
        const std::filesystem::path eps = folder.File("frame.eps");
        draw_test::DrawTo("pscl", eps, [&] { QUENDAL_DRAW_AXES(cs, 1, 1, 1, 0, 0); });
        const std::string text = draw_test::EpsText(eps);
        // The page text is cut at white space and compared word by word, so "200" cannot be found
        // inside a longer number. A count of exactly one also catches a number drawn twice.
        std::istringstream page(text);
        std::vector<std::string> words;
        for (std::string word; page >> word;)
            words.push_back(word);
        for (const std::string& number : c.numbers)
            EXPECT_EQ(std::count(words.begin(), words.end(), number), 1) << c.what << ": " << number << "\n" << text;
    }
}

TEST(PageOutput, DefaultPolarFrameLabelsEveryDirectionButTheRadialAxis)
{
    const std::string eps = AngleLabels(0);
    // The opening bracket belongs to the search: without it "30) " would also be found in "(330)
    // ". Twelve directions are tried, and 180 must be missing because the radial axis lies there.
    for (int angle = 0; angle < 360; angle += 30)
        EXPECT_EQ(Count(eps, "(" + std::to_string(angle) + ") "), angle == 180 ? 0 : 1) << angle;
}

TEST(PageOutput, AngleOriginShiftsThePolarLabels)
{
    // The range is now 90 .. 450. The direction 420 has to be written as 60, so the label found
    // below shows that angles past a full turn are brought back under 360.
    const std::string eps = AngleLabels(90);
    EXPECT_EQ(Count(eps, "(90) "), 1);
    EXPECT_EQ(Count(eps, "(120) "), 1);
    EXPECT_EQ(Count(eps, "(60) "), 1);
    EXPECT_EQ(Count(eps, "(270) "), 0); // 180 + 90: the direction of the radial axis
}

TEST(PageOutput, EmptyLegendTextTakesNoEntry)
{
    // Static storage keeps an array of MAX_NR_OF_GRAPHS graphs off the stack. Three of them are
    // filled, and the same 3 is passed to the legend calls as the number of graphs.
    static Graph graphs[MAX_NR_OF_GRAPHS];
    const char* texts[] = {"Erste Kurve", "", "Dritte Kurve"};
    for (int i = 0; i < 3; ++i) {
        graphs[i].SetDefaults(true, true, true, i);
        graphs[i].HAS_DATA = 1;
        std::strcpy(graphs[i].record.LEGEND_TEXT, texts[i]);
        graphs[i].record.SYMBOL_HEIGHT = 1.0F;
    }
    CoordinateSystem cs;
    draw_test::SetUpCartesian(cs, 0, 10, 0, 10);
    cs.record.LEGEND_POSITION = 6; // texts as entered
    TemporaryFolder folder;
    const std::filesystem::path eps = folder.File("legend.eps");
    // The page is begun first, then the legend is measured, placed and drawn, the same order as in
    // the rendering tests. The measured size is still in cs afterwards and is checked at the end.
    draw_test::DrawTo("pscl", eps, [&] {
        cs.BeginPage(1, 1, 0);
        QUENDAL_MEASURE_LEGEND(graphs, cs, 3);
        QUENDAL_PLACE_LEGEND(cs, 1);
        QUENDAL_DRAW_LEGEND(cs, graphs, 1, 3);
    });
    const std::string out = draw_test::ReadFile(eps);
    EXPECT_EQ(Count(out, "(Erste Kurve) "), 1);
    EXPECT_EQ(Count(out, "(Dritte Kurve) "), 1);
    EXPECT_EQ(Count(out, " sh gr"), 2);                                         // exactly two texts on the page
    // Three units of 10 / 31 make about 0.968. An entry kept for the empty text would add a line
    // to that height, so this check sees a gap that the text strings alone would not show. The
    // cast brings the expected value to float before the exact comparison.
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[1], static_cast<float>(3 * 10.0 / 31)); // two lines and a margin
}

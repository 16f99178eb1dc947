// Coordinate system: autoscaling rules, viewport ratio, pages, tags and the legend conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "quendal/engine/model/coordinate_system.h"
#include "tests/common/record_offsets.h"

namespace {

// Checks the rules by which CoordinateSystem combines stored limits, current ranges and values
// from pages. The record holds what is saved, while PLOT_RANGE and VIEWPORT hold the values in
// use, so many tests set one side and look at the other. Page tests fill a page from the object
// first, edit it and apply it, and expect a second application to report no change. The rest
// covers default values, file tags and axis texts.
struct AutoRangeCase {
    float recordMin, recordMax;
    // The range in use before the call. In the first case it is -5 to -5, so 1 and 9 can only come
    // from the data.
    float currentMin, currentMax;
    float expectMin, expectMax;
};

TEST(CoordinateSystem, SetAutoRangesFollowsTheRecordLimits)
{
    const AutoRangeCase cases[] = {
        {0.0F, 0.0F, -5.0F, -5.0F, 1.0F, 9.0F},          // default: both ends from the data
        {5.0F, 5.0F, 5.0F, 5.0F, 1.0F, 9.0F},            // equal limits: automatic too
        {2.0F, kAutomaticLimit, 2.0F, 0.0F, 2.0F, 9.0F}, // only the upper end follows
        {kAutomaticLimit, 7.0F, 0.0F, 7.0F, 1.0F, 7.0F}, // only the lower end follows
        {2.0F, 7.0F, 2.0F, 7.0F, 2.0F, 7.0F},            // fixed: kept
    };
    for (const auto& c : cases) {
        CoordinateSystem cs;
        cs.record.X_MIN = c.recordMin;
        cs.record.X_MAX = c.recordMax;
        cs.PLOT_RANGE[0] = c.currentMin;
        cs.PLOT_RANGE[1] = c.currentMax;
        // The data span 1 to 9 in x. With the record limits 2 and automatic, the lower end stays 2
        // and the upper becomes 9. The y values 0 and 1 are passed but not checked.
        cs.SetAutoRanges(1.0F, 9.0F, 0.0F, 1.0F);
        EXPECT_EQ(cs.PLOT_RANGE[0], c.expectMin) << c.recordMin << " " << c.recordMax;
        EXPECT_EQ(cs.PLOT_RANGE[1], c.expectMax) << c.recordMin << " " << c.recordMax;
    }
}

TEST(CoordinateSystem, ViewportRatioZeroOfEitherSignKeepsTheStoredRatio)
{
    CoordinateSystem cs;
    cs.record.AXIS_RATIO = 0.6F;
    // -0.0F compares equal to zero although its sign bit is set, so it must count as no ratio
    // given.
    cs.SetViewport(0.1F, 0.9F, 0.2F, 0.8F, -0.0F);
    EXPECT_EQ(cs.record.AXIS_RATIO, 0.6F);
    cs.SetViewport(0.1F, 0.9F, 0.2F, 0.8F, 0.0F);
    EXPECT_EQ(cs.record.AXIS_RATIO, 0.6F);
    // Any ratio other than zero replaces the stored one, here 0.6 by 1.
    cs.SetViewport(0.1F, 0.9F, 0.2F, 0.8F, 1.0F);
    EXPECT_EQ(cs.record.AXIS_RATIO, 1.0F);
    EXPECT_EQ(cs.VIEWPORT[3], 0.8F);
}

TEST(CoordinateSystem, DefaultsKeepLegendPlacementAndSetTexts)
{
    CoordinateSystem cs;
    // The legend values are set to something recognisable, to show that SetDefaults leaves them.
    // GRID is set to 0 because SetDefaults must overwrite it with 1.
    cs.record.LEGEND_X = 0.3F;
    cs.record.LEGEND_GEOMETRY[2] = 4.0F;
    cs.record.GRID = 0;
    cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
    EXPECT_EQ(cs.record.LEGEND_X, 0.3F);
    EXPECT_EQ(cs.record.LEGEND_GEOMETRY[2], 4.0F);
    EXPECT_EQ(cs.record.GRID, 1);
    EXPECT_EQ(cs.record.BACKGROUND_COLOUR, 15);
    EXPECT_STREQ(cs.record.X_LABEL, "X-Achse");
    EXPECT_STREQ(cs.record.TITLE, "Titel");
    EXPECT_EQ(cs.record.AXIS_RATIO, 0.75F);
}

TEST(CoordinateSystem, PlotRangesOnLogarithmicYArePowersOfTen)
{
    CoordinateSystem cs;
    // With scaling 2 the y range is kept as exponents: 1 and 3 come out as 10 and 1000, while x
    // passes through unchanged.
    cs.record.AXIS_SCALING = 2;
    cs.PLOT_RANGE[0] = 1.0F;
    cs.PLOT_RANGE[1] = 2.0F;
    cs.PLOT_RANGE[2] = 1.0F;
    cs.PLOT_RANGE[3] = 3.0F;
    float x0, x1, y0, y1;
    int scaling;
    cs.GetPlotRanges(x0, x1, y0, y1, scaling);
    EXPECT_EQ(scaling, 2);
    EXPECT_EQ(x0, 1.0F);
    EXPECT_EQ(x1, 2.0F);
    // The power is computed in floating point, so the comparison allows for rounding; the x values
    // are copied and must match exactly.
    EXPECT_FLOAT_EQ(y0, 10.0F);
    EXPECT_FLOAT_EQ(y1, 1000.0F);
}

TEST(CoordinateSystem, LongLabelFromAPageIsCutTo99Characters)
{
    CoordinateSystem cs;
    CoordinateSystemRecord page;
    cs.GetPage<TextPageFields>(page);
    const std::string longLabel(120, 'L');
    std::memcpy(page.X_LABEL, longLabel.data(), sizeof(page.X_LABEL) - 1);
    EXPECT_EQ(cs.SetPage<TextPageFields>(page), 1);
    EXPECT_EQ(std::strlen(cs.record.X_LABEL), 99U);
    // The stored label must compare equal to the page it was cut from, otherwise applying the same
    // page again would count as a change.
    EXPECT_EQ(cs.SetPage<TextPageFields>(page), 0);
}

TEST(CoordinateSystem, LegendPageUnchangedIsNoChange)
{
    // The factors include values other than 1, so that the conversion to percent and back is
    // exercised: 0.37 is 37 percent, 1.25 is 125.
    for (float factor : {1.0F, 0.37F, 1.25F}) {
        CoordinateSystem cs;
        cs.record.LEGEND_BOX_LENGTH = factor;
        cs.record.LEGEND_LINE_SPACING = factor;
        LegendPageValues page;
        cs.GetLegendPage(page);
        // The page shows percent and points; applying it unchanged stores the page's values once,
        // after which it is no change.
        cs.SetLegendPage(page);
        EXPECT_EQ(cs.SetLegendPage(page), 0) << factor;
    }
    CoordinateSystem cs;
    LegendPageValues page;
    cs.GetLegendPage(page);
    EXPECT_EQ(page.BOX_LENGTH_PERCENT, 100);
    EXPECT_EQ(page.FONT_SIZE_POINTS, 12);
    EXPECT_EQ(cs.SetLegendPage(page), 0);
    page.FONT_SIZE_POINTS = 18;
    EXPECT_EQ(cs.SetLegendPage(page), 1);
    // Factor 1 is shown as 12 points, so 18 points are stored as 18 / 12 = 1.5.
    EXPECT_FLOAT_EQ(cs.record.LEGEND_FONT_SIZE, 1.5F);
}

TEST(CoordinateSystem, WriteTagsByPlotKind)
{
    const struct {
        // The kind selects the tag: 0 and 1 have their own, while 2, 3 and the negative -2 share
        // one.
        int kind;
        const char* tag;
    } cases[] = {{0, "QUENDAL BIN-FILE"},
                 {1, "QUENDAL 2DP-FILE"},
                 {2, "QUENDAL 3DP-FILE"},
                 {3, "QUENDAL 3DP-FILE"},
                 {-2, "QUENDAL 3DP-FILE"}};
    for (const auto& c : cases) {
        std::FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        CoordinateSystem cs;
        EXPECT_EQ(cs.Write(file, c.kind), 1);
        // Write leaves the stream right behind the record, where the next part of the file
        // follows.
        EXPECT_EQ(std::ftell(file),
                  static_cast<long>(record_offsets::kCoordinateSystemAt + record_offsets::kCoordinateSystemBytes));
        std::rewind(file);
        // The seventeenth byte stays zero and ends the 16 characters read from the file, which
        // carry no terminator.
        char tag[17] = {};
        ASSERT_EQ(std::fread(tag, 1, 16, file), 16U);
        EXPECT_STREQ(tag, c.tag) << c.kind;
        std::fclose(file);
    }
}

TEST(CoordinateSystem, HasAxisText)
{
    CoordinateSystem cs;
    cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
    cs.record.Y_LABEL[0] = '\0';
    EXPECT_EQ(cs.HasAxisText(0), 1);
    EXPECT_EQ(cs.HasAxisText(1), 0);
    // An index that is neither 0 nor 1 gives 1, even with the y label empty.
    EXPECT_EQ(cs.HasAxisText(7), 1);
}

} // namespace

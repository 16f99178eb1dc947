// Contour and Z legend: file reading, transforms, page differences and the bar layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/zlegend.h"

namespace {

// Checks how Contour and ZLegend take in values and what they report back. Contour is read from
// raw bytes and then changed through transforms and pages, where the tests keep two answers apart:
// whether something changed, and whether RELOAD is set. The ZLegend tests cover its pages and the
// layout, which moves the bar and can also rewrite the viewport and axis ratio of the
// CoordinateSystem passed in.
std::FILE* FileWith(const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

TEST(Contour, ReadGivesPlotKindAndMendsLineStyle)
{
    const struct {
        std::int16_t displayMode;
        int expectKind;
    } cases[] = {{-9, 3}, {2, 2}, {12, 3}, {-1, 2}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(1784, 0);
        // The mode is stored low byte first: -9 is 0xFFF7, so F7 goes to 1088 and FF to 1089.
        bytes[1088] = static_cast<std::uint8_t>(c.displayMode & 0xFF);
        bytes[1089] = static_cast<std::uint8_t>((c.displayMode >> 8) & 0xFF);
        std::FILE* file = FileWith(bytes);
        Contour contour;
        // The start value -1 is none of the expected kinds, so a match proves that Read has set
        // it.
        int kind = -1;
        EXPECT_EQ(contour.Read(file, kind), 0);
        EXPECT_EQ(kind, c.expectKind) << c.displayMode;
        // The zero-filled file holds line style 0, which Read replaces by 1.
        EXPECT_EQ(contour.record.LINE_STYLE, 1);
        EXPECT_EQ(contour.RELOAD, 1);
        std::fclose(file);
    }
    // One byte less than the 1784 of a full record is already a failure.
    std::FILE* shortFile = FileWith(std::vector<std::uint8_t>(1783, 0));
    Contour contour;
    int kind = -1;
    EXPECT_EQ(contour.Read(shortFile, kind), 1);
    std::fclose(shortFile);
}

TEST(Contour, SetTransformOnRealZ)
{
    const struct {
        std::int16_t from;
        // SetTransform returns 1 in all three cases; only RELOAD depends on the direction. Going
        // from 1 to 5 leaves it alone, going back from 5 to 1 sets it.
        int to, expectReload;
    } cases[] = {{1, 5, 0}, {5, 1, 1}, {2, 1, 1}};
    for (const auto& c : cases) {
        Contour contour;
        contour.record.Z_TYPE = 1;
        contour.record.TRANSFORM[2] = c.from;
        contour.HAS_DATA = 1;
        contour.RELOAD = 0;
        EXPECT_EQ(contour.SetTransform(c.to), 1);
        EXPECT_EQ(contour.RELOAD, c.expectReload) << c.from << "->" << c.to;
    }
}

TEST(Contour, MarkForReloadAfterDefaultsLeavesReload)
{
    Contour contour;
    contour.SetDefaults();
    contour.RELOAD = 0;
    // The mark is conditional: on an object that has only its defaults, RELOAD stays 0.
    contour.MarkForReload();
    EXPECT_EQ(contour.RELOAD, 0);
}

TEST(Contour, DataPageOnLogarithmicZReloads)
{
    Contour contour;
    contour.SetDefaults();
    contour.HAS_DATA = 1;
    contour.RELOAD = 0;
    ContourRecord page;
    contour.GetDataPage(page);
    page.FACTOR[2] = 2.0F;
    int reload = 0;
    EXPECT_EQ(contour.DataPageDiffers(page, reload, 0), 1);
    EXPECT_EQ(reload, 0);
    // The page is the same as before; the last argument alone turns the changed Z factor into a
    // reload.
    EXPECT_EQ(contour.DataPageDiffers(page, reload, 10), 1);
    EXPECT_EQ(reload, 1);
    EXPECT_EQ(contour.SetDataPage(page, 10), 1);
    EXPECT_EQ(contour.RELOAD, 1);
    // The reference ends up equal to the new Z factor.
    EXPECT_EQ(contour.ROTATION_REFERENCE, 2.0F);
}

TEST(ZLegend, PageDifferencesAreReloadOrDisplay)
{
    ZLegend legend;
    legend.SetDefaults();
    ZLegendPageValues page;
    legend.GetPage(page);
    EXPECT_EQ(legend.PageDiffers(page), 0);
    page.LABEL[0] = 'Q';
    EXPECT_EQ(legend.PageDiffers(page), 2);
    // The label still differs as well, so the result 1 for a reload outranks the 2 for a mere
    // display change.
    page.Z_MAX = 3.0F;
    EXPECT_EQ(legend.PageDiffers(page), 1);
    EXPECT_EQ(legend.SetPage(page), 1);
    EXPECT_EQ(legend.record.Z_MAX, 3.0F);
    EXPECT_EQ(legend.SetPage(page), 0);
}

struct FitCase {
    std::int16_t position;
    float ratio;
    // Index of the lower edge in VIEWPORT, with the upper edge right behind it. For position 3 the
    // values 0.785 and 0.905 are expected in VIEWPORT[2] and VIEWPORT[3].
    int axis; // 0 bar x, 2 bar y
    float low, high;
};

TEST(ZLegend, FitToAspectMovesTheBar)
{
    const FitCase cases[] = {
        {1, 0.9F, 0, 0.838F, 0.968F},
        {3, 0.5F, 2, 0.785F, 0.905F},
        {2, 0.5F, 0, 0.03F, 0.16F},
        {4, 0.47F, 2, 0.105F, 0.255F},
    };
    for (const auto& c : cases) {
        CoordinateSystem cs;
        cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
        ZLegend legend;
        legend.SetDefaults();
        legend.record.POSITION = c.position;
        legend.FitToAspect(c.ratio, cs);
        EXPECT_NEAR(legend.record.VIEWPORT[c.axis], c.low, 1e-5) << c.position;
        EXPECT_NEAR(legend.record.VIEWPORT[c.axis + 1], c.high, 1e-5) << c.position;
        EXPECT_EQ(legend.ASPECT, c.ratio);
        EXPECT_EQ(legend.ASPECT_SET, 1);
    }
}

TEST(ZLegend, PolarContourMovesABarFromBelowToTheRight)
{
    CoordinateSystem cs;
    cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
    ZLegend legend;
    legend.SetDefaults();
    legend.record.POSITION = 4;
    // The layout changes both objects: the legend gets a new position, and the plot's x range goes
    // from 0.14-0.91 to 0-0.85, with axis ratio 1 instead of 0.75.
    legend.LayoutViewports(cs, 3);
    EXPECT_EQ(legend.record.POSITION, 1);
    EXPECT_EQ(legend.record.BAR_ASPECT, 12.0F);
    EXPECT_NEAR(legend.record.VIEWPORT[0], 0.78F, 1e-6);
    EXPECT_EQ(cs.VIEWPORT[0], 0.0F);
    EXPECT_EQ(cs.VIEWPORT[1], 0.85F);
    EXPECT_EQ(cs.record.AXIS_RATIO, 1.0F);
}

TEST(ZLegend, LayoutWithoutAnAspectTakesThePositionsDefault)
{
    CoordinateSystem cs;
    cs.SetDefaults(0.14F, 0.91F, 0.11F, 0.89F, 0.75F);
    cs.record.TITLE[0] = '\0';
    ZLegend legend;
    legend.SetDefaults();
    legend.record.POSITION = 3;
    legend.LayoutViewports(cs, 2);
    // No aspect was set before, so position 3 supplies 0.60, which the axis ratio takes over too.
    EXPECT_EQ(legend.ASPECT, 0.60F);
    EXPECT_NEAR(legend.record.VIEWPORT[2], 0.75F, 1e-6);
    // The plot ends at 0.73, just below the bar that begins at 0.75.
    EXPECT_EQ(cs.VIEWPORT[3], 0.73F);
    EXPECT_EQ(cs.record.AXIS_RATIO, 0.60F);
}

} // namespace

namespace {

TEST(Contour, PagesCopyOnlyOnChangeAndStylesNeverReload)
{
    Contour contour;
    contour.SetDefaults();
    contour.HAS_DATA = 1;
    contour.RELOAD = 0;
    ContourRecord style;
    // Filling the page from the object first makes every compared field equal, so only the later
    // edit can count as a change.
    contour.GetStyle2Page(style);
    EXPECT_EQ(contour.SetStyle2Page(style), 0);
    style.RED[4] = 0.25F;
    EXPECT_EQ(contour.SetStyle2Page(style), 1);
    EXPECT_EQ(contour.record.RED[4], 0.25F);
    EXPECT_EQ(contour.RELOAD, 0);

    ContourRecord files;
    contour.GetFilesPage(files);
    // The files page does not cover POINT_COUNT: a difference there is no change, and it is not
    // copied along when FIRST_RECORD changes.
    files.POINT_COUNT = 99;
    EXPECT_EQ(contour.SetFilesPage(files, 0), 0);
    files.FIRST_RECORD[1] = 4;
    EXPECT_EQ(contour.SetFilesPage(files, 0), 1);
    EXPECT_EQ(contour.record.FIRST_RECORD[1], 4);
    EXPECT_EQ(contour.record.POINT_COUNT, 0);
    EXPECT_EQ(contour.RELOAD, 1);
}

TEST(ZLegend, GetPageRepairsANegativeBoxScale)
{
    ZLegend legend;
    legend.SetDefaults();
    // GetPage also writes to the record here: the negative scale becomes 0.7 and the offset goes
    // from 0.3 to -1.
    legend.record.BOX_SCALE = -1.0F;
    legend.record.BOX_OFFSET = 0.3F;
    legend.record.NUMBERS_FONT = 6;
    ZLegendPageValues page;
    page.NUMBERS_FONT = 1;
    legend.GetPage(page);
    EXPECT_EQ(legend.record.BOX_SCALE, 0.7F);
    EXPECT_EQ(legend.record.BOX_OFFSET, -1.0F);
    EXPECT_EQ(page.BOX_SCALE, 0.7F);
    EXPECT_EQ(page.NUMBERS_FONT, 1); // not a field of the pages
}

} // namespace

/*
 * Checks how contour levels are read from text and how colour zones become bands. The level tests
 * pass short texts through a temporary file to ReadContourLevels and compare levels and colours.
 * The band tests fill a ContourRecord with zones and hand it, with the data range, to
 * ComputeContourBands, which may also change the zones in the record.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "quendal/engine/model/contour.h"
#include "quendal/engine/drawing/draw_contour_levels.h"

namespace {

ContourLevels Read(const char* text, bool relative = false, double zmin = 0, double zmax = 1)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
    std::fputs(text, file.get());
    // Writing leaves the position at the end, where the reader would find nothing.
    std::rewind(file.get());
    return ReadContourLevels(file.get(), relative, zmin, zmax);
}

ContourRecord Zones(std::initializer_list<ColourZone> zones, bool relative)
{
    ContourRecord r;
    // Zones not given are cleared, so that they count as unused.
    for (auto& z : r.COLOUR_ZONES)
        z = {};
    int i = 0;
    for (const ColourZone& z : zones)
        r.COLOUR_ZONES[i++] = z;
    r.ZONES_RELATIVE = relative ? 1 : 0;
    r.COLOUR_CENTRE = 0;
    return r;
}

} // namespace

TEST(ContourLevelFile, ColoursUntilTheFirstLineWithout)
{
    const ContourLevels l = Read("0.5 4\n0.7\n0.9 3\n");
    EXPECT_EQ(l.levels, (std::vector<double>{0.5, 0.7, 0.9}));
    EXPECT_EQ(l.colours, (std::vector<int>{4, 1, 2}));
    EXPECT_FALSE(l.firstLineHadNoNumber);
}

TEST(ContourLevelFile, EndsAndLimits)
{
    EXPECT_EQ(Read("1 2\n\n3 4\n").levels.size(), 1U); // a blank line ends the list
    EXPECT_TRUE(Read("abc\n1\n").firstLineHadNoNumber);
    // -1 wraps to 15, and 35 leaves 3 after two times 16.
    EXPECT_EQ(Read("1 -1\n2 35\n").colours, (std::vector<int>{15, 3})); // taken modulo 16
    std::string many;
    for (int i = 0; i < 250; ++i)
        many += std::to_string(i) + " 1\n";
    EXPECT_EQ(Read(many.c_str()).levels.size(), static_cast<std::size_t>(kMaxContourLevels));
    EXPECT_EQ(Read((std::string(300, ' ') + "\n").c_str()).levels.size(), 0U);
}

TEST(ContourLevelFile, RelativeLevelsFollowTheRangeAndAreClamped)
{
    // Relative levels are fractions of the range: 0.5 gives 10 + 0.5 * 10 = 15, while 30 would
    // give 310 and is held at 20.
    const ContourLevels l = Read("0.5\n30\n", true, 10, 20);
    EXPECT_EQ(l.levels, (std::vector<double>{15, 20}));
}

TEST(ContourLevelFile, PathIsFolderAndName)
{
    // The drive letter goes and backslashes turn into slashes; a separator is added only where the
    // folder lacks one.
    EXPECT_EQ(LevelFilePath("c:\\data\\levels\\", "k.lev"), "/data/levels/k.lev");
    EXPECT_EQ(LevelFilePath("", "k.lev"), "k.lev");
    EXPECT_EQ(LevelFilePath("/tmp/x", "k.lev"), "/tmp/x/k.lev");
}

TEST(ContourBands, AbsoluteZonesStartAndEndAtTheData)
{
    ContourRecord r = Zones({{0, 10, 5}, {20, 30, 5}}, false);
    const ContourBands b = ComputeContourBands(r, -3, 40, false);
    // The first zone is stretched to run from -3 to 20, where the next begins, in steps of 23 / 5
    // = 4.6; the second runs to 40 in steps of 4.
    const std::vector<double> expected = {-3, 1.6, 6.2, 10.8, 15.4, 20, 24, 28, 32, 36, 40};
    ASSERT_EQ(b.limits.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(b.limits[i], expected[i], 1e-5);
    // The stretched ends are also written back into the record.
    EXPECT_EQ(r.COLOUR_ZONES[0].Z_FROM, -3);
    EXPECT_EQ(r.COLOUR_ZONES[1].Z_TO, 40);
    EXPECT_FLOAT_EQ(b.colours.front(), 0);
    EXPECT_FLOAT_EQ(b.colours.back(), 1);
}

TEST(ContourBands, ColourCentre)
{
    // A centre inside the zone gives the middle band 0.5; one below the zone leaves only the upper
    // half of the colours, in steps of 0.125.
    struct Case {
        float centre;
        std::vector<float> colours;
    } cases[] = {
        {0.5F, {0, 0.25F, 0.5F, 0.75F, 1.0F}},
        {-1.0F, {0.5F, 0.625F, 0.75F, 0.875F, 1.0F}},
    };
    for (const Case& c : cases) {
        ContourRecord r = Zones({{0, 1, 5}}, true);
        r.COLOUR_CENTRE = 1;
        r.COLOUR_CENTRE_VALUE = c.centre;
        const ContourBands b = ComputeContourBands(r, 0, 10, false);
        ASSERT_EQ(b.colours.size(), 5U);
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(b.colours[i], c.colours[i], 1e-6) << c.centre << " band " << i;
    }
}

TEST(ContourBands, ZoneCountsAreBoundedAndUnusedZonesGiveNoBands)
{
    ContourRecord huge = Zones({{0, 1, 1 << 30}}, true);
    EXPECT_EQ(ComputeContourBands(huge, 0, 1, false).colours.size(), static_cast<std::size_t>(kMaxZoneColours));
    ContourRecord none = Zones({}, true);
    EXPECT_TRUE(ComputeContourBands(none, 0, 1, false).limits.empty());
}

// Graph: table defaults, automatic legend text, reload decisions, transform, phase rotation, arrays.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quendal/engine/model/graph.h"

namespace {

// Builds a graph from table defaults, edits its record or a page copied from it, and checks what
// the model decides. The setters under test return 1 for a change and 0 for a repeat, and raise
// RELOAD where the loaded values cannot simply be recalculated. Tests that look at RELOAD
// therefore clear it after the setup and before the call under test. Array tests go through
// AllocateArrays, which derives the buffer length from point count and step.
Graph DefaultGraph(int number = 0)
{
    Graph g;
    g.SetDefaults(false, false, false, number);
    return g;
}

// The same number gives other results depending on the three flags: for 17 the colour is 12 with
// them set and 9 without, the line style 8 or 1, while the symbol stays 12.
TEST(Graph, DefaultsByGraphNumber)
{
    Graph g;
    g.SetDefaults(true, true, true, 17);
    EXPECT_EQ(g.record.COLOUR, 12);
    EXPECT_EQ(g.record.SYMBOL, 12);
    EXPECT_EQ(g.record.LINE_STYLE, 8);
    g.SetDefaults(false, false, false, 17);
    EXPECT_EQ(g.record.COLOUR, 9);
    EXPECT_EQ(g.record.SYMBOL, 12);
    EXPECT_EQ(g.record.LINE_STYLE, 1);
    EXPECT_EQ(g.NUMBER, 17);
    EXPECT_EQ(g.HAS_DATA, 0);
    EXPECT_STREQ(g.record.Y_FILE, "NEW_FILE.ASC");
}

// The legend is the file name up to the first blank or dot, at most 29 characters, plus a suffix
// chosen by Y_TYPE: "Sp." for 3, "Blk." for 1. In the last row ", Sp.12345" fills the 10
// characters of the suffix, so the rest of the record number is lost.
TEST(Graph, AutomaticLegendText)
{
    const struct {
        const char* file;
        std::int16_t type;
        std::int32_t firstRecord;
        const char* expect;
    } cases[] = {
        {"abcd efgh.asc", 3, 2, "abcd, Sp.2"},
        {"abcd efgh.asc", 1, 5, "abcd, Blk.5"},
        {"0123456789012345678901234567890123.dat", 3, 1, "01234567890123456789012345678, Sp.1"},
        {"f", 3, 1234567890, "f, Sp.12345"}, // the appended part is cut to 10 characters
    };
    for (const auto& c : cases) {
        Graph g = DefaultGraph();
        std::strcpy(g.record.Y_FILE, c.file);
        g.record.Y_TYPE = c.type;
        g.record.Y_FIRST_RECORD = c.firstRecord;
        std::strcpy(g.record.LEGEND_TEXT, "before");
        EXPECT_EQ(g.SetAutoLegendText(), 1);
        EXPECT_STREQ(g.record.LEGEND_TEXT, c.expect);
        EXPECT_STREQ(g.OLD_LEGEND_TEXT, "before");
        // The second call builds the same text, finds no difference and reports 0.
        EXPECT_EQ(g.SetAutoLegendText(), 0);
    }
}

// 150 characters are stored as 99. If the comparison covered the whole input, the repeated call
// would see a difference each time and report a change that never ends.
TEST(Graph, SetLegendTextComparesThe99FirstCharacters)
{
    Graph g = DefaultGraph();
    const std::string text(150, 'a');
    EXPECT_EQ(g.SetLegendText(text.c_str()), 1);
    EXPECT_EQ(std::strlen(g.record.LEGEND_TEXT), 99U);
    EXPECT_EQ(g.SetLegendText(text.c_str()), 0);
}

// Loaded values can be rescaled from factor 2 to 3, but not from factor 0, which has wiped them
// out. Axis scaling 2 and 3 force a reload whatever the old factor was; 0 and 1 do not.
TEST(Graph, DataPageReloadDecisions)
{
    const struct {
        float oldFactor;
        int axisScaling;
        int expectReload;
    } cases[] = {{2.0F, 0, 0}, {0.0F, 0, 1}, {2.0F, 2, 1}, {2.0F, 3, 1}, {2.0F, 1, 0}};
    for (const auto& c : cases) {
        Graph g = DefaultGraph();
        g.record.Y_FACTOR = c.oldFactor;
        g.RELOAD = 0;
        GraphDescriptor page;
        g.GetDataPage(page);
        page.Y_FACTOR = 3.0F;
        int reload = 0;
        // DataPageDiffers only predicts the reload through its output argument; SetDataPage has to
        // reach the same decision when it stores the page.
        EXPECT_EQ(g.DataPageDiffers(page, reload, c.axisScaling), 1);
        EXPECT_EQ(reload, c.expectReload) << c.oldFactor << " " << c.axisScaling;
        EXPECT_EQ(g.SetDataPage(page, c.axisScaling), 1);
        EXPECT_EQ(g.RELOAD, c.expectReload);
        EXPECT_EQ(g.ROTATION_REFERENCE, 3.0F);
        EXPECT_EQ(g.SetDataPage(page, c.axisScaling), 0);
    }
}

// STEP is compared with its sign: a negative step is below every loaded step.
TEST(Graph, StepBelowTheLoadedStepAsksForReload)
{
    // A smaller step needs points that were skipped on loading, so 4 to 2 reloads and 2 to 4 does
    // not. 2 to 3 does not reload either, although 3 is no multiple of 2. Step 0 after 1 is the
    // row where a smaller number asks for nothing.
    const struct {
        std::int16_t from, to;
        int expectReload;
    } cases[] = {{4, 2, 1}, {2, 4, 0}, {4, -4, 1}, {3, -2, 1}, {-3, 3, 0}, {1, 0, 0}, {2, 3, 0}};
    for (const auto& c : cases) {
        Graph g = DefaultGraph();
        g.record.STEP = c.from;
        // Allocating records the current step as the loaded one, which the new step is later
        // compared with. RELOAD is cleared afterwards so that only SetStylePage can set it.
        g.AllocateArrays();
        g.RELOAD = 0;
        GraphDescriptor page;
        g.GetStylePage(page);
        page.STEP = c.to;
        EXPECT_EQ(g.SetStylePage(page), 1);
        EXPECT_EQ(g.RELOAD, c.expectReload) << c.from << "->" << c.to;
    }
}

// With Y_TYPE 1, values still in transform 1 can be changed in place, but there is no way back
// from 5 or 2 to 1 without the file. Y_TYPE 2 reloads even when it starts from 1.
TEST(Graph, SetTransformReloadsWhereValuesCannotFollow)
{
    const struct {
        std::int16_t yType, from;
        int to, expectReload;
    } cases[] = {{1, 1, 5, 0}, {1, 5, 1, 1}, {1, 2, 1, 1}, {2, 1, 3, 1}, {1, 1, 2, 0}};
    for (const auto& c : cases) {
        Graph g = DefaultGraph();
        g.record.Y_TYPE = c.yType;
        g.record.TRANSFORM = c.from;
        g.RELOAD = 0;
        EXPECT_EQ(g.SetTransform(c.to), 1);
        EXPECT_EQ(g.RELOAD, c.expectReload) << c.from << "->" << c.to;
        EXPECT_EQ(g.KEPT_TRANSFORM, c.from);
        EXPECT_EQ(g.SetTransform(c.to), 0);
    }
    Graph g = DefaultGraph();
    g.SetTransform(4);
    // A value outside the 16-bit signed range ends as transform 1, and since the graph was at 4
    // this counts as a change.
    EXPECT_EQ(g.SetTransform(0x8000), 1);
    EXPECT_EQ(g.record.TRANSFORM, 1);
}

// Y_TYPE 1 is refused. For Y_TYPE 2, a rotation moves TRANSFORM from 1 to 11 and Y_FACTOR then
// holds the angle, so two turns of 10 add up to 20. An angle of -1 ends the rotation and brings
// back factor 2.5 and transform 1, the values set beforehand in ROTATION_REFERENCE and
// SAVED_TRANSFORM.
TEST(Graph, PhaseRotation)
{
    Graph floats = DefaultGraph();
    floats.record.Y_TYPE = 1;
    EXPECT_EQ(floats.RotatePhase(10.0F), 0);

    Graph g = DefaultGraph();
    g.record.Y_TYPE = 2;
    g.record.TRANSFORM = 1;
    g.record.Y_FACTOR = 2.5F;
    g.ROTATION_REFERENCE = 2.5F;
    g.SAVED_TRANSFORM = 1;
    // Angle 0 is accepted but must not start a rotation.
    EXPECT_EQ(g.RotatePhase(0.0F), 1);
    EXPECT_EQ(g.record.TRANSFORM, 1);
    EXPECT_EQ(g.RotatePhase(10.0F), 1);
    EXPECT_EQ(g.record.TRANSFORM, 11);
    EXPECT_EQ(g.record.Y_FACTOR, 10.0F);
    EXPECT_EQ(g.RotatePhase(10.0F), 1);
    EXPECT_EQ(g.record.Y_FACTOR, 20.0F);
    EXPECT_EQ(g.RotatePhase(-1.0F), 1);
    EXPECT_EQ(g.record.Y_FACTOR, 2.5F);
    EXPECT_EQ(g.record.TRANSFORM, 1);
}

TEST(Graph, SetScalingInDegreesOnComplexY)
{
    Graph g = DefaultGraph();
    g.record.Y_TYPE = 6;
    g.record.TRANSFORM = 0;
    g.RELOAD = 0;
    // The last argument 1 makes the factor an angle here: TRANSFORM goes from 0 to 10, Y_FACTOR
    // takes the 45 and the data must be read again.
    EXPECT_EQ(g.SetScaling(1, 45.0F, 0.0F, 0, 0, 1), 1);
    EXPECT_EQ(g.record.TRANSFORM, 10);
    EXPECT_EQ(g.record.Y_FACTOR, 45.0F);
    EXPECT_EQ(g.RELOAD, 1);
    EXPECT_EQ(g.SetScaling(2, 1.0F, 0.0F, 0, 0, 0), 0);
    EXPECT_EQ(g.SetScaling(2, 2.0F, 0.0F, 0, 0, 0), 1);
    EXPECT_EQ(g.SetScaling(5, 2.0F, 0.0F, 0, 0, 0), 0);
}

// The sign of the count does not matter for the length: 1000 points at step 3 give 334 values,
// rounded up, and two spare ones follow, so 336 floats or 1344 bytes. With error bars
// ARRAYS_ALLOCATED becomes 2.
TEST(Graph, ArraysForPointCountAndStep)
{
    Graph g = DefaultGraph();
    g.record.POINT_COUNT = -1000;
    g.record.STEP = 3;
    g.record.ERROR_BARS = 1;
    ASSERT_TRUE(g.AllocateArrays());
    EXPECT_EQ(g.Y_VALUES.size() * sizeof(float), 334 * 4 + 8U);
    EXPECT_EQ(g.ERROR_VALUES[1].size(), g.Y_VALUES.size());
    EXPECT_EQ(g.ARRAYS_ALLOCATED, 2);
    EXPECT_EQ(g.LOADED_STEP, 3);
}

// A refusal must leave no half-built state: the array is empty and ARRAYS_ALLOCATED is 0.
TEST(Graph, ACountBeyondTheCapIsRefusedNotRetried)
{
    Graph g = DefaultGraph();
    g.record.POINT_COUNT = 2'000'000'000;
    EXPECT_FALSE(g.AllocateArrays());
    EXPECT_TRUE(g.Y_VALUES.empty());
    EXPECT_EQ(g.ARRAYS_ALLOCATED, 0);
}

// The default name NEW_FILE.ASC is no source, so the call also clears a stale HAS_DATA. Y_TYPE 8
// needs no other file name to count as one.
TEST(Graph, NeedsLoadingOnlyWithADataSource)
{
    Graph g = DefaultGraph();
    g.HAS_DATA = 1;
    EXPECT_EQ(g.NeedsLoading(), 0);
    EXPECT_EQ(g.HAS_DATA, 0);
    g.record.Y_TYPE = 8;
    g.RELOAD = 1;
    EXPECT_EQ(g.NeedsLoading(), 1);
}

} // namespace

namespace {

TEST(Graph, FilesPageTakesTheCountOnlyWithCountAndNeverTheErrorBars)
{
    Graph g = DefaultGraph();
    g.RELOAD = 0;
    GraphDescriptor page;
    g.GetFilesPage(page);
    page.POINT_COUNT = 50;
    page.ERROR_BARS = 1;
    EXPECT_EQ(g.FilesPageDiffers(page, 0), 0); // the count is not compared without withCount
    EXPECT_EQ(g.SetFilesPage(page, 0), 0);
    std::strcpy(page.Y_FILE, "neu.asc");
    EXPECT_EQ(g.SetFilesPage(page, 0), 1);
    EXPECT_STREQ(g.record.Y_FILE, "neu.asc");
    EXPECT_EQ(g.record.POINT_COUNT, 0);
    EXPECT_EQ(g.record.ERROR_BARS, 0);
    EXPECT_EQ(g.RELOAD, 1);
    EXPECT_EQ(g.SetFilesPage(page, 1), 1);
    EXPECT_EQ(g.record.POINT_COUNT, 50);

    // Error-bar record numbers count only while the graph has error bars.
    page.ERROR_FIRST_RECORD = 9;
    // The page has ERROR_BARS set, but the graph's own flag decides, and that is still 0.
    EXPECT_EQ(g.FilesPageDiffers(page, 1), 0);
    g.record.ERROR_BARS = 1;
    EXPECT_EQ(g.FilesPageDiffers(page, 1), 1);
}

} // namespace

// Four points need six floats. Asking again for the same length keeps the buffer and its four
// values and zeroes just the two spare ones. Five points need seven floats, so everything starts
// at zero and EQUIDISTANT_X, which described the old points, is dropped.
TEST(Graph, ArraysOfTheirLengthAreKeptWithTheSpareValuesZeroed)
{
    Graph g = DefaultGraph();
    g.record.POINT_COUNT = 4;
    ASSERT_TRUE(g.AllocateArrays());
    std::fill(g.Y_VALUES.begin(), g.Y_VALUES.end(), 7.0F);
    g.EQUIDISTANT_X = EquidistantX{};
    const float* kept = g.Y_VALUES.data();
    ASSERT_TRUE(g.AllocateArrays()); // a reload of as many points
    EXPECT_EQ(g.Y_VALUES.data(), kept);
    EXPECT_EQ(g.Y_VALUES, (std::vector<float>{7, 7, 7, 7, 0, 0}));
    EXPECT_TRUE(g.EQUIDISTANT_X.has_value());

    g.record.POINT_COUNT = 5;
    ASSERT_TRUE(g.AllocateArrays());
    EXPECT_EQ(g.Y_VALUES, std::vector<float>(7, 0.0F));
    EXPECT_FALSE(g.EQUIDISTANT_X.has_value());
}

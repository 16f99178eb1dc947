// The Z-axis and Z-legend pages of a contour plot: the z range and its ticks, the logarithmic z
// axis, the interpolation, and the colour bar's place, box and font.
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/ui/page_fixture.h"

#include <string>

namespace {

using namespace page_test;

namespace zl = record_offsets::z_legend;
// Drives the two pages as a user would and checks three results: the command requested from the
// drawing thread, the controls' state afterwards, and the values in the saved record. The
// constants are byte positions in that saved text, each the start of the Z-legend record plus a
// field's offset. Each test prepares the control block first, opens a page, changes controls and
// applies. Waiting for the drawing request is what makes the page's stored values ready to be
// read.
constexpr std::size_t kZMin = kZLegendAt + zl::kZMin;
constexpr std::size_t kZMax = kZLegendAt + zl::kZMax;
constexpr std::size_t kZMajor = kZLegendAt + zl::kZMajor;
constexpr std::size_t kZMinor = kZLegendAt + zl::kZMinor;
constexpr std::size_t kGridInterpolation = kZLegendAt + zl::kGridInterpolation;
constexpr std::size_t kZLog = kZLegendAt + zl::kZLog;
constexpr std::size_t kPosition = kZLegendAt + zl::kPosition;
constexpr std::size_t kBoxScale = kZLegendAt + zl::kBoxScale;

constexpr int kZAxisPage = 2;
constexpr int kZLegendPage = 5;

// Starts from a contour plot that has its data and no reload pending, so a flag found at 1 after
// Apply was raised by the page.
class ZLegendPages : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        pc().PLOT_KIND = kPlotContour;
        pc().CONTOUR.HAS_DATA = 1;
        pc().CONTOUR.RELOAD = 0;
        pc().DATA_CHANGED = 0;
    }
    HWND Open(int page)
    {
        OpenCoordinates(Layout::Contour, page);
        return Page(0, page);
    }
    // Taking the request also resets it, so a second Apply in the same test waits for its own
    // request and not for the earlier one.
    void ApplyAndTake(HWND page, std::int16_t command)
    {
        Press(page, ids::kCmdApplyCoordinates);
        EXPECT_EQ(WaitForRequest(), command);
    }
    ZLegendRecord& Record() { return pc().Z_LEGEND.record; }
};

TEST_F(ZLegendPages, EqualZLimitsMakeTheRangeAutomaticAndShowZeroInBoth)
{
    const HWND page = Open(kZAxisPage);
    Press(page, ids::kZAxisRangeAuto);
    // The page handles the press on its own thread, so the entries are typed into only once they
    // are seen enabled.
    ASSERT_TRUE(Until([&] { return Enabled(page, ids::kZAxisMin); }));
    // Equal limits span no range, even when they are not zero: 2.5 and 2.5 are expected to be
    // saved as 0 and 0, with the automatic switch on again.
    Type(page, ids::kZAxisMin, "2.5");
    Type(page, ids::kZAxisMax, "2.5");
    ApplyAndTake(page, kCommandReloadData);
    EXPECT_EQ(Text(page, ids::kZAxisMin), "0");
    EXPECT_EQ(Text(page, ids::kZAxisMax), "0");
    EXPECT_TRUE(Checked(page, ids::kZAxisRangeAuto));
    EXPECT_FALSE(Enabled(page, ids::kZAxisMax));
    const std::string saved = Saved();
    EXPECT_EQ(FloatAt(saved, kZMin), 0.0F);
    EXPECT_EQ(FloatAt(saved, kZMax), 0.0F);

    Press(page, ids::kZAxisRangeAuto);
    ASSERT_TRUE(Until([&] { return Enabled(page, ids::kZAxisMin); }));
    Type(page, ids::kZAxisMin, "-1");
    // An empty maximum next to -1 does not count as equal limits, so the minimum is kept and the
    // range stays manual.
    Type(page, ids::kZAxisMax, "");
    ApplyAndTake(page, kCommandReloadData);
    EXPECT_EQ(FloatAt(Saved(), kZMin), -1.0F);
    EXPECT_EQ(pc().CONTOUR.RELOAD, 0) << "a linear z axis takes a new range without new data";
}

TEST_F(ZLegendPages, AnAutomaticRangeLeavesTheLimitsTheEntriesShowUntilTheyAreUsedAgain)
{
    // The limits must be in the record before the page opens, since its entries are filled from
    // there. As -1 and 4 differ, the page starts with a manual range and the first press makes it
    // automatic.
    Record().Z_MIN = -1.0F;
    Record().Z_MAX = 4.0F;
    const HWND page = Open(kZAxisPage);
    ASSERT_EQ(Text(page, ids::kZAxisMax), "4");
    Press(page, ids::kZAxisRangeAuto);
    ASSERT_TRUE(Until([&] { return !Enabled(page, ids::kZAxisMin); }));
    ApplyAndTake(page, kCommandReloadData);
    const std::string saved = Saved();
    EXPECT_EQ(FloatAt(saved, kZMin), 0.0F);
    EXPECT_EQ(FloatAt(saved, kZMax), 0.0F);
    // Apply after Apply: the disabled entries still hold the old limits for when the user wants them.
    Press(page, ids::kCmdApplyCoordinates);
    WaitForRequest();
    EXPECT_EQ(Text(page, ids::kZAxisMin), "-1");
    EXPECT_EQ(Text(page, ids::kZAxisMax), "4");
    Press(page, ids::kZAxisRangeAuto);
    ASSERT_TRUE(Until([&] { return Enabled(page, ids::kZAxisMin); }));
    ApplyAndTake(page, kCommandReloadData);
    EXPECT_EQ(FloatAt(Saved(), kZMax), 4.0F);
}

TEST_F(ZLegendPages, ALogarithmicZAxisReadsTheDataAgain)
{
    const HWND page = Open(kZAxisPage);
    Press(page, ids::kZAxisLog);
    ApplyAndTake(page, kCommandReloadData);
    // Unlike a new range on a linear axis, which leaves RELOAD at 0, the switch to a logarithmic
    // axis must set both flags.
    EXPECT_EQ(pc().CONTOUR.RELOAD, 1);
    EXPECT_EQ(pc().DATA_CHANGED, 1);
    EXPECT_EQ(Int32At(Saved(), kZLog), 1);
}

TEST_F(ZLegendPages, TicksTheirSideTheGridAndTheInterpolationAreStoredInTheirDigits)
{
    const HWND page = Open(kZAxisPage);
    EXPECT_EQ(Text(page, ids::kZAxisInterpolation), "2D-Interpolation(X/Y)");
    Press(page, ids::kZAxisTicksAuto);
    ASSERT_TRUE(Until([&] { return Enabled(page, ids::kZAxisMajor); }));
    Type(page, ids::kZAxisMajor, "4");
    Type(page, ids::kZAxisMinor, "1");
    Press(page, ids::kZAxisOutside);
    Press(page, ids::kZAxisGrid);
    pm::ChooseListItem(Item(page, ids::kZAxisInterpolation), 3);
    ApplyAndTake(page, kCommandReloadData);
    const std::string saved = Saved();
    // The record holds one more than the entry: 4 becomes 5.0, and 1 becomes 2, stored as -2 with
    // the ticks outside.
    EXPECT_EQ(FloatAt(saved, kZMajor), 5.0F);
    EXPECT_EQ(Int32At(saved, kZMinor), -2);
    // Two settings share this number as decimal digits: list item 3 gives the tens, and the grid
    // switched off gives 0 in the units.
    EXPECT_EQ(Int16At(saved, kGridInterpolation), 30) << "no line grid, interpolation off";
    EXPECT_EQ(pc().DATA_CHANGED, 1);
}

TEST_F(ZLegendPages, TheBoxScaleAloneIsARedrawAndAPolarContourHasNoBarAboveOrBelow)
{
    HWND page = Open(kZLegendPage);
    // The spin button works in percent, so 50 is saved as 0.5.
    pm::SetSpinValue(Item(page, ids::kZLegendBoxScale), 50);
    ApplyAndTake(page, kCommandRedrawAnnotations);
    EXPECT_EQ(FloatAt(Saved(), kBoxScale), 0.5F);

    // The notebook must have ended before its pages are deleted. They are removed so that the next
    // Open builds them for the polar plot kind.
    book(0).Close(0, 1);
    ASSERT_TRUE(WaitClosed(0));
    book(0).DeletePages(book(0).PageCount());
    pc().PLOT_KIND = kPlotPolarContour;
    // The position buttons count from 0 and the record from 1, so position 4 is button +3. That
    // one is disabled for a polar contour, and the page shows button +0 instead.
    Record().POSITION = 4;
    page = Open(kZLegendPage);
    EXPECT_TRUE(Checked(page, ids::kZLegendFirstPosition)) << "shown on the right";
    EXPECT_FALSE(Enabled(page, ids::kZLegendFirstPosition + 2));
    EXPECT_FALSE(Enabled(page, ids::kZLegendFirstPosition + 3));
    EXPECT_TRUE(Enabled(page, ids::kZLegendFirstPosition + 1));
}

TEST_F(ZLegendPages, SwitchingTheBarOffAsksAndNoGivesItBack)
{
    Record().POSITION = 2;
    const HWND page = Open(kZLegendPage);
    Press(page, ids::kZLegendShown);
    ASSERT_TRUE(Until([&] { return !Enabled(page, ids::kZLegendBoxScale); }));
    // The answer is scripted before Apply because the question comes up while Apply is being
    // handled. After No the page still requests a reload, but position 2 stays in the record and
    // its button is checked again.
    script().Box("QUENDAL: Nachfrage", CP850("Legende wirklich löschen"), MBID_NO);
    ApplyAndTake(page, kCommandReloadData);
    EXPECT_TRUE(Checked(page, ids::kZLegendShown));
    EXPECT_TRUE(Checked(page, ids::kZLegendFirstPosition + 1));
    EXPECT_EQ(Int16At(Saved(), kPosition), 2);

    Press(page, ids::kZLegendShown);
    ASSERT_TRUE(Until([&] { return !Enabled(page, ids::kZLegendBoxScale); }));
    script().Box("QUENDAL: Nachfrage", CP850("Legende wirklich löschen"), MBID_YES);
    ApplyAndTake(page, kCommandReloadData);
    // Position 0 stands for no bar, which is why the four places start at 1.
    EXPECT_EQ(Int16At(Saved(), kPosition), 0);
    EXPECT_EQ(pc().COORDINATE_SYSTEM.VIEWPORT[1], 0.91F) << "the plot takes the bar's room";
}

TEST_F(ZLegendPages, AMovedBarIsDrawnAgainAlsoWhenThePageIsOnlyLeft)
{
    const HWND page = Open(kZLegendPage);
    Press(page, ids::kZLegendFirstPosition + 2);
    // Apply is not pressed here. Turning the page makes the owner window send the apply command to
    // the page being left, and the request comes from that. Button +2 is stored as position 3.
    TurnTo(0, 1);
    EXPECT_EQ(WaitForRequest(), kCommandReloadData);
    EXPECT_EQ(Record().POSITION, 3);
    EXPECT_FLOAT_EQ(pc().COORDINATE_SYSTEM.VIEWPORT[3], 0.73F) << "the plot makes room above";
}

} // namespace

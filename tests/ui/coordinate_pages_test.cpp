// The axes, display and axis-text pages of the coordinate-system notebook as a user fills them:
// what they store is read back from the saved parameter file, what they ask for from the drawing
// request, what they show from their controls.
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/ui/page_fixture.h"

#include <cfloat>
#include <cstring>
#include <string>

namespace {

using namespace page_test;

// Offsets in the saved file (tag, then the coordinate-system record).
namespace cs = record_offsets::coordinate_system;
// The helper that reads a field has to fit its width in the record: FloatAt for limits, major
// ticks and the axis ratio, Int32At for minor ticks and fonts, Int16At for scaling and grid,
// TextAt for the label.
constexpr std::size_t kXMin = kCoordinateSystemAt + cs::kXMin;
constexpr std::size_t kXMax = kCoordinateSystemAt + cs::kXMax;
constexpr std::size_t kXMajor = kCoordinateSystemAt + cs::kXMajor;
constexpr std::size_t kXMinor = kCoordinateSystemAt + cs::kXMinor;
constexpr std::size_t kYMin = kCoordinateSystemAt + cs::kYMin;
constexpr std::size_t kYMax = kCoordinateSystemAt + cs::kYMax;
constexpr std::size_t kAxisScaling = kCoordinateSystemAt + cs::kAxisScaling;
constexpr std::size_t kGrid = kCoordinateSystemAt + cs::kGrid;
constexpr std::size_t kNumbersFont = kCoordinateSystemAt + cs::kNumbersFont;
constexpr std::size_t kLabelFont = kCoordinateSystemAt + cs::kLabelFont;
constexpr std::size_t kTitleFont = kCoordinateSystemAt + cs::kTitleFont;
constexpr std::size_t kAxisRatio = kCoordinateSystemAt + cs::kAxisRatio;
constexpr std::size_t kXLabel = kCoordinateSystemAt + cs::kXLabel;

// Each test starts with one graph that has data. Tests set the model through pc() or Record(), act
// on a page, then compare the saved bytes and the controls.
class CoordinatePages : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        pc().GRAPH_COUNT = 1;
        pc().GRAPHS[0].NUMBER = 0;
        pc().GRAPHS[0].HAS_DATA = 1;
        // Cleared so that a 1 seen later comes from what the test did on the page.
        pc().DATA_CHANGED = 0;
    }
    // Presses Apply on the given page and waits for the drawing request that follows. A wrong
    // command is reported without ending the test, so the checks after it still run.
    void ApplyAndTake(HWND page, std::int16_t command)
    {
        Press(page, ids::kCmdApplyCoordinates);
        EXPECT_EQ(WaitForRequest(), command);
    }
    // A reference into the live model: a value written here reaches an open page once it is
    // refreshed.
    CoordinateSystemRecord& Record() { return pc().COORDINATE_SYSTEM.record; }
};

// ---- the axes page ----------------------------------------------------------------------------------

TEST_F(CoordinatePages, TicksAreStoredAsIntervalsWithTheSideAndShownAsTheUserTypedThem)
{
    // The user types the number of ticks between two labels, the record holds intervals, one more:
    // "0.5" is stored as 1.5 and "1" as 2. Ticks on the outside make the minor value negative, so
    // "4" becomes -5. A negative major count ends as 0 and is shown as "0".
    struct Case {
        const char* major;
        const char* minor;
        bool outside;
        float stored_major;
        std::int32_t stored_minor;
        const char* shown_major;
    };
    OpenCoordinates(Layout::Graphs);
    const HWND axes = Page(0, 1);
    for (const Case c : {Case{"0.5", "1", false, 1.5F, 2, "0.5"}, Case{"-3", "3", false, 0.0F, 4, "0"},
                         Case{"2", "4", true, 3.0F, -5, "2"}}) {
        SCOPED_TRACE(std::string(c.major) + " " + c.minor);
        // Major 0 together with minor 2 is the automatic setting, and the positive minor value
        // also puts the ticks back inside. Each round therefore starts with both boxes in a known
        // state, which matters because Press toggles them.
        Record().X_MAJOR = 0.0F;
        Record().X_MINOR = 2;
        Refresh(axes);
        ASSERT_TRUE(Checked(axes, ids::kAxesXTicksAuto));
        Press(axes, ids::kAxesXTicksAuto);
        // The field becomes enabled as a result of the press, so the test waits for that before it
        // types.
        ASSERT_TRUE(Until([&] { return Enabled(axes, ids::kAxesXMajor); }));
        Type(axes, ids::kAxesXMajor, c.major);
        Type(axes, ids::kAxesXMinor, c.minor);
        if (c.outside)
            Press(axes, ids::kAxesXOutside);
        ApplyAndTake(axes, kCommandReloadData);
        const std::string saved = Saved();
        EXPECT_EQ(FloatAt(saved, kXMajor), c.stored_major);
        EXPECT_EQ(Int32At(saved, kXMinor), c.stored_minor);
        // Refreshing fills the controls from the record again, so the texts below are converted
        // back from intervals and are not what was typed: after "-3" the field reads "0".
        Refresh(axes);
        EXPECT_EQ(Text(axes, ids::kAxesXMajor), c.shown_major);
        EXPECT_EQ(Text(axes, ids::kAxesXMinor), c.minor);
        EXPECT_EQ(Checked(axes, ids::kAxesXOutside), c.outside);
        // In the "-3" round major is stored as 0 as well, but minor is 4 and not 2, so the ticks
        // do not count as automatic.
        EXPECT_FALSE(Checked(axes, ids::kAxesXTicksAuto));
    }
}

// The three steps share one open page, and each starts from the limits the step before it left.
TEST_F(CoordinatePages, LimitsTypedAreStoredEmptyOnesFollowTheDataAndEqualOnesMakeTheRangeAutomatic)
{
    OpenCoordinates(Layout::Graphs);
    const HWND axes = Page(0, 1);
    Press(axes, ids::kAxesXRangeAuto);
    ASSERT_TRUE(Until([&] { return Enabled(axes, ids::kAxesXMin); }));
    Type(axes, ids::kAxesXMin, "0");
    Type(axes, ids::kAxesXMax, "50");
    ApplyAndTake(axes, kCommandReloadData);
    std::string saved = Saved();
    EXPECT_EQ(FloatAt(saved, kXMin), 0.0F);
    EXPECT_EQ(FloatAt(saved, kXMax), 50.0F);
    EXPECT_EQ(pc().DATA_CHANGED, 1) << "a new range is set up again";

    Type(axes, ids::kAxesXMax, "");
    ApplyAndTake(axes, kCommandReloadData);
    // FLT_MAX in the record marks a limit that follows the data; the page shows it as an empty
    // field, not as a number.
    EXPECT_EQ(FloatAt(Saved(), kXMax), FLT_MAX);
    EXPECT_EQ(Text(axes, ids::kAxesXMax), "");

    Type(axes, ids::kAxesXMin, "5");
    Type(axes, ids::kAxesXMax, "5");
    ApplyAndTake(axes, kCommandReloadData);
    saved = Saved();
    // The typed 5 is not kept: equal limits are stored as 0 and 0, which the page shows as an
    // automatic range with its fields disabled.
    EXPECT_EQ(FloatAt(saved, kXMin), 0.0F);
    EXPECT_EQ(FloatAt(saved, kXMax), 0.0F);
    EXPECT_TRUE(Checked(axes, ids::kAxesXRangeAuto));
    EXPECT_FALSE(Enabled(axes, ids::kAxesXMin));
}

TEST_F(CoordinatePages, APolarPhiStartIsBroughtIntoOneTurnAndTheEndIsAWholeTurnLater)
{
    // Whole turns are taken off: 725 - 2 * 360 = 5, with the end at 365. An exact multiple such as
    // 720 gives 360, not 0, while a negative or empty start gives 0. For "1e30" the remainder is
    // that of the nearest float, 120; the exact power of ten would leave 280.
    struct Case {
        const char* typed;
        float start;
        const char* shown_end;
    };
    pc().PLOT_KIND = kPlotPolarGraphs;
    OpenCoordinates(Layout::Graphs);
    const HWND axes = Page(0, 1);
    EXPECT_EQ(Text(axes, ids::kAxesYGroup), "Phi-Achse");
    // The end is derived from the start, so it cannot be typed.
    EXPECT_FALSE(Enabled(axes, ids::kAxesYMax));
    for (const Case c : {Case{"725", 5.0F, "365"}, Case{"720", 360.0F, "720"}, Case{"-10", 0.0F, "360"},
                         Case{"", 0.0F, "360"}, Case{"1e30", 120.0F, "480"}}) {
        SCOPED_TRACE(c.typed);
        Type(axes, ids::kAxesYMin, c.typed);
        ApplyAndTake(axes, kCommandReloadData);
        const std::string saved = Saved();
        EXPECT_EQ(FloatAt(saved, kYMin), c.start);
        EXPECT_EQ(FloatAt(saved, kYMax), c.start + 360.0F);
        EXPECT_EQ(Text(axes, ids::kAxesYMax), c.shown_end);
    }
}

TEST_F(CoordinatePages, SwitchingToPolarIsPendingUntilApplyAndSwitchesTheLegendOff)
{
    // Legend, limit and logarithmic scaling start at values other than 0, so that the zeros
    // expected below show a real reset.
    Record().LEGEND_POSITION = 6;
    Record().X_MAX = 50.0F;
    Record().AXIS_SCALING = 1;
    OpenCoordinates(Layout::Graphs);
    const HWND axes = Page(0, 1);
    Press(axes, ids::kAxesPolar);
    ASSERT_TRUE(Until([&] { return Text(axes, ids::kAxesXGroup) == "R-Achse"; }));
    // A negative plot kind marks the switch as pending; Apply makes it positive. The legend is
    // already off at this point, before Apply.
    EXPECT_EQ(pc().PLOT_KIND, -kPlotPolarGraphs);
    EXPECT_EQ(Record().LEGEND_POSITION, 0);
    EXPECT_EQ(Text(axes, ids::kAxesYGroup), "Phi-Achse");
    EXPECT_EQ(Text(axes, ids::kAxesYMax), "360");
    EXPECT_FALSE(Enabled(axes, ids::kAxesXLog));
    ApplyAndTake(axes, kCommandReloadData);
    EXPECT_EQ(pc().PLOT_KIND, kPlotPolarGraphs);
    const std::string saved = Saved();
    EXPECT_EQ(saved.substr(0, 16), "QUENDAL 2DP-FILE");
    EXPECT_EQ(FloatAt(saved, kXMax), 0.0F);
    EXPECT_EQ(Int16At(saved, kAxisScaling), 0);
    EXPECT_EQ(FloatAt(saved, kAxisRatio), 1.0F) << "a polar plot is round";
}

TEST_F(CoordinatePages, ALogarithmicAxisHasAutomaticTicksAndItsDataAreReadAgain)
{
    // A major value other than 0 makes the ticks start out as not automatic, so the tick that
    // appears later is the work of the logarithmic switch.
    Record().X_MAJOR = 4.0F;
    OpenCoordinates(Layout::Graphs);
    const HWND axes = Page(0, 1);
    ASSERT_FALSE(Checked(axes, ids::kAxesXTicksAuto));
    pc().GRAPHS[0].RELOAD = 0;
    Press(axes, ids::kAxesXLog);
    ASSERT_TRUE(Until([&] { return Checked(axes, ids::kAxesXTicksAuto) && !Enabled(axes, ids::kAxesXMajor); }));
    Press(axes, ids::kAxesXTicksAuto); // refused: it stays ticked
    ApplyAndTake(axes, kCommandReloadData);
    EXPECT_TRUE(Checked(axes, ids::kAxesXTicksAuto));
    const std::string saved = Saved();
    EXPECT_EQ(Int16At(saved, kAxisScaling), 1);
    // The 4 from the start is gone: 0 and 2 are the automatic pair.
    EXPECT_EQ(FloatAt(saved, kXMajor), 0.0F);
    EXPECT_EQ(Int32At(saved, kXMinor), 2);
    EXPECT_EQ(pc().GRAPHS[0].RELOAD, 1);
}

// ---- the display page -------------------------------------------------------------------------------

TEST_F(CoordinatePages, TheDisplayPageAsksForTheRedrawThatWhatChangedNeeds)
{
    struct Case {
        std::int16_t kind;
        bool ratio; // else the grid
        std::int16_t command;
    };
    // In a contour plot a new grid needs just the annotations drawn again, a new ratio the whole
    // plot. GRID is set back in each round but the ratio is not, so the ratio case has to stay
    // last: its 0.9 would spoil a later round that expects 0.75.
    for (const Case c : {Case{kPlotGraphs, false, kCommandRedraw}, Case{kPlotContour, false, kCommandRedrawAnnotations},
                         Case{kPlotContour, true, kCommandRedraw}}) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.ratio ? " ratio" : " grid"));
        pc().PLOT_KIND = c.kind;
        Record().GRID = 1;
        // The layout depends on the plot kind, so the notebook of the round before is closed and
        // emptied before it is opened again.
        if (book(0).IsShown()) {
            book(0).Close(0, 1);
            ASSERT_TRUE(WaitClosed(0));
            book(0).DeletePages(book(0).PageCount());
        }
        OpenCoordinates(c.kind == kPlotGraphs ? Layout::Graphs : Layout::Contour, 1);
        // The display page is the second page for graphs and the third for a contour plot.
        const int display = c.kind == kPlotGraphs ? 2 : 3;
        TurnTo(0, display);
        const HWND page = Page(0, display);
        if (c.ratio)
            pm::SetSpinValue(Item(page, ids::kDisplayAxisRatio), 90);
        else
            Press(page, ids::kDisplayFirstGrid + 4);
        ApplyAndTake(page, c.command);
        const std::string saved = Saved();
        // The setting that was not touched must come through Apply unchanged. The spin button
        // counts in hundredths: 90 is stored as 0.9.
        EXPECT_EQ(Int16At(saved, kGrid), c.ratio ? 1 : 4);
        EXPECT_EQ(FloatAt(saved, kAxisRatio), c.ratio ? 0.9F : 0.75F);
    }
}

// (A new background asks for a new graph window, which a drawing thread opens: the program's own
// tests show that one.)
TEST_F(CoordinatePages, AColourChosenOnTheDisplayPageColoursTheGraphsAndEscLeavesTheDialogFree)
{
    OpenCoordinates(Layout::Graphs, 2);
    const HWND page = Page(0, 2);
    Press(page, ids::kCmdDisplayForeground);
    ASSERT_TRUE(Until([] { return !ui_test::ShownStyleDialogs().empty(); }));
    const HWND dialog = ui_test::ShownStyleDialogs().front().dialog;
    EXPECT_EQ(WinQueryWindowString(dialog), "QUENDAL: Vordergrundfarbe");
    Press(dialog, ids::kIdColourFirst + 4);
    Press(dialog, ids::kIdColourApply);
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    // The colour goes to the graph as well as to the coordinate system.
    EXPECT_EQ(pc().GRAPHS[0].FOREGROUND_COLOUR, 4);
    EXPECT_EQ(Record().FOREGROUND_COLOUR, 4);
    EXPECT_EQ(WinQueryPresParamColour(Item(page, ids::kDisplayForegroundSwatch), PP_FOREGROUNDCOLOR, 0), 0xAF0000u);

    // Esc closes the dialog without a choice and frees the page's request for the next one.
    pm::PressKey(dialog, KC_VIRTUALKEY, 0, VK_ESC);
    ASSERT_TRUE(Until([] { return OpenStyleDialogs().empty(); }));
    // Gives a late request time to arrive, so that the 0 below means that none was made.
    ui_test::PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(TakeRequest(), 0) << "Esc asks for nothing";
    Press(page, ids::kCmdDisplayBackground);
    ASSERT_TRUE(Until([] { return !ui_test::ShownStyleDialogs().empty(); }));
    EXPECT_EQ(WinQueryWindowString(ui_test::ShownStyleDialogs().front().dialog), "QUENDAL: Hintergrundfarbe");
}

TEST_F(CoordinatePages, ARatioThePageCannotShowIsKeptWhileTheRatioCannotBeChanged)
{
    // In this layout mode the ratio control is disabled, so Apply must leave the stored 0.1 alone
    // and not replace it with what the control shows.
    pc().LAYOUT_MODE = 0;
    Record().AXIS_RATIO = 0.1F;
    OpenCoordinates(Layout::Graphs, 2);
    const HWND page = Page(0, 2);
    EXPECT_FALSE(Enabled(page, ids::kDisplayAxisRatio));
    Press(page, ids::kDisplayFirstGrid);
    ApplyAndTake(page, kCommandRedraw);
    const std::string saved = Saved();
    EXPECT_EQ(FloatAt(saved, kAxisRatio), 0.1F);
    EXPECT_EQ(Int16At(saved, kGrid), 0);
}

// ---- the axis-text page -----------------------------------------------------------------------------

TEST_F(CoordinatePages, AFontCodeTheListDoesNotOfferIsShownAndKeptUntilANameIsChosen)
{
    struct Case {
        std::int32_t stored;
        const char* shown;
    };
    // Code 6 is one the list does offer, as a comparison; 9 and -2 have no name and are shown by
    // number.
    for (const Case c : {Case{4, "Script"}, Case{9, "Font 9"}, Case{-2, "Font -2"}, Case{6, "Roman bold"}}) {
        SCOPED_TRACE(c.stored);
        Record().LABEL_FONT = c.stored;
        if (!book(0).IsShown())
            OpenCoordinates(Layout::Graphs, 3);
        const HWND page = Page(0, 3);
        Refresh(page);
        EXPECT_EQ(Text(page, ids::kTextLabelFont), c.shown);
        ApplyAndTake(page, kCommandRedraw);
        EXPECT_EQ(Int32At(Saved(), kLabelFont), c.stored);
    }
    const HWND page = Page(0, 3);
    // List positions are not font codes: position 4 stores code 3.
    pm::ChooseListItem(Item(page, ids::kTextLabelFont), 4);
    ApplyAndTake(page, kCommandRedraw);
    EXPECT_EQ(Int32At(Saved(), kLabelFont), 3) << "Italic";
    Refresh(page);
    EXPECT_EQ(WinSendDlgItemMsg(page, ids::kTextLabelFont, LM_QUERYITEMCOUNT, 0, 0), MRESULT{6});
}

TEST_F(CoordinatePages, TheAxisTextPageStoresLabelsOf99CharactersAndTheFileNameSwitchAppliesAtOnce)
{
    OpenCoordinates(Layout::Graphs, 3);
    const HWND page = Page(0, 3);
    Type(page, ids::kTextXLabel, std::string(120, 'x'));
    pm::ChooseListItem(Item(page, ids::kTextTitleFont), 1);
    // This switch asks for a redraw without Apply, and the label and title font entered before it
    // are stored along with it.
    Press(page, ids::kTextShowFileName);
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    const std::string saved = Saved();
    // The field has 100 bytes: 99 characters and the terminating zero. The other 21 typed are
    // dropped.
    EXPECT_EQ(TextAt(saved, kXLabel, 100), std::string(99, 'x'));
    EXPECT_EQ(Int32At(saved, kTitleFont), 5) << "Sans Serif bold";
    EXPECT_EQ(Int16At(saved, kCoordinateSystemAt + cs::kShowFileName), 1);
}

TEST_F(CoordinatePages, InAContourPlotTheNumbersFontAlsoLabelsTheColourBar)
{
    pc().PLOT_KIND = kPlotContour;
    OpenCoordinates(Layout::Contour, 4);
    const HWND page = Page(0, 4);
    pm::ChooseListItem(Item(page, ids::kTextNumbersFont), 3);
    ApplyAndTake(page, kCommandRedrawAnnotations);
    // One choice sets two records: position 3, code 6, goes to the colour bar's record as well as
    // to the coordinate system.
    EXPECT_EQ(pc().Z_LEGEND.record.NUMBERS_FONT, 6);
    EXPECT_EQ(Int32At(Saved(), kNumbersFont), 6);
}

TEST_F(CoordinatePages, APolarPlotLabelsPhiAndRAndOffersNoYDecimals)
{
    pc().PLOT_KIND = kPlotPolarGraphs;
    OpenCoordinates(Layout::Graphs, 3);
    const HWND page = Page(0, 3);
    // On this page the X group is Phi and the Y group R, the reverse of the axes page, yet the X
    // decimals belong to the R axis.
    EXPECT_EQ(Text(page, ids::kAxesXGroup), "Phi:");
    EXPECT_EQ(Text(page, ids::kAxesYGroup), "R:");
    EXPECT_EQ(Text(page, ids::kTextXDecimalsLabel), "Max. Anzahl Dezimalst. R-Achse:");
    EXPECT_FALSE(Enabled(page, ids::kTextYDecimals));
    EXPECT_FALSE(Enabled(page, ids::kTextShowFileName));
}

} // namespace

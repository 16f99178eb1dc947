// The text and vector pages of the annotation notebook: what they store, when their Apply arms a
// placement with the mouse, and how pairs are added up to thirty.
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/ui/page_fixture.h"

#include <cstring>
#include <string>

namespace {

using namespace page_test;

// Drives the text and vector pages through their window controls and checks the plot model behind
// them. A test prepares records or opens the notebook, types and presses, applies, and then
// compares pc() with the controls. ApplyAndTake presses the page's own button and expects a redraw
// request, while ApplyFrom passes another cause, such as leaving the page. Where a press changes
// other controls, Until waits for that change before the next step relies on it.
class AnnotationPages : public PagesTest {
protected:
    // GRAPH_COUNT is cleared after the base set-up, so the zero holds whatever that step left
    // there.
    void SetUp() override
    {
        PagesTest::SetUp();
        pc().GRAPH_COUNT = 0;
    }
    HWND TextPage() { return Page(2, 1); }
    HWND VectorPage() { return Page(2, 2); }
    // The expectation does not stop the test, so a wrong request is reported together with the
    // checks that follow.
    void ApplyAndTake(HWND page)
    {
        Press(page, ids::kCmdApplyAnnotations);
        EXPECT_EQ(WaitForRequest(), kCommandRedrawAnnotations);
    }
    bool Minimised()
    {
        SWP frame{};
        WinQueryWindowPos(book(2).Frame(), &frame);
        return (frame.fl & SWP_MINIMIZE) != 0;
    }
    // Both accessors return references into the model, so a test can prepare a record before the
    // page opens and read it again after Apply.
    AddText& FirstText() { return pc().TEXTS[0]; }
    ::Vector& FirstVector() { return pc().VECTORS[0]; }
};

TEST_F(AnnotationPages, ANewTextIsPlacedWithTheMouseAfterTheUsersApply)
{
    OpenAnnotations();
    EXPECT_TRUE(Checked(TextPage(), ids::kTextPagePlace)) << "a text that was never drawn is placed";
    EXPECT_FALSE(Enabled(TextPage(), ids::kTextPagePlace));
    Type(TextPage(), ids::kTextPageText, "Hallo");
    ApplyAndTake(TextPage());
    EXPECT_EQ(pc().UI_STATE, kUiPlacingText);
    EXPECT_EQ(FirstText().REPOSITION, 1);
    EXPECT_EQ(FirstText().ACTIVE, 1);
    EXPECT_EQ(pc().ANNOTATION_COUNT, 1);
    EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
    EXPECT_TRUE(Minimised());
    // Once applied, the forced tick is gone and the box is free for the user to set.
    EXPECT_TRUE(Enabled(TextPage(), ids::kTextPagePlace));
    EXPECT_FALSE(Checked(TextPage(), ids::kTextPagePlace));
}

TEST_F(AnnotationPages, AnEmptyTextArmsNothingAndIsNoLongerDrawn)
{
    // Starts from an active text, so that emptying it is seen to take ACTIVE from 1 to 0.
    std::strcpy(FirstText().record.TEXT, "alt");
    FirstText().ACTIVE = 1;
    pc().ANNOTATION_COUNT = 1;
    OpenAnnotations();
    EXPECT_EQ(Text(TextPage(), ids::kTextPageText), "alt");
    Type(TextPage(), ids::kTextPageText, "");
    ApplyAndTake(TextPage());
    EXPECT_EQ(pc().UI_STATE, kUiIdle);
    EXPECT_EQ(FirstText().ACTIVE, 0);
    EXPECT_TRUE(Enabled(TextPage(), ids::kTextPagePlace));
    EXPECT_FALSE(Checked(TextPage(), ids::kTextPagePlace));

    // Typed again, the text has no place: it is placed whatever the box says.
    Type(TextPage(), ids::kTextPageText, "neu");
    ApplyAndTake(TextPage());
    EXPECT_EQ(pc().UI_STATE, kUiPlacingText);
    EXPECT_EQ(FirstText().ACTIVE, 1);
}

TEST_F(AnnotationPages, SpinsShowTheNumberAValueWasStoredFrom)
{
    FirstText().ACTIVE = 1;
    OpenAnnotations();
    pm::SetSpinValue(Item(TextPage(), ids::kTextPageSize), 12);
    pm::SetSpinValue(Item(TextPage(), ids::kTextPageAngle), -45);
    pm::SetSpinValue(Item(TextPage(), ids::kTextPageLineSpacing), 14);
    Press(TextPage(), ids::kTextPageBox);
    ASSERT_TRUE(Until([&] { return Enabled(TextPage(), ids::kTextPageBoxLength); }));
    pm::SetSpinValue(Item(TextPage(), ids::kTextPageBoxLength), 150);
    ApplyAndTake(TextPage());
    const AddTextRecord& r = FirstText().record;
    // The size is stored in eighteenths, so 12 becomes about 0.667; spacing and box length are
    // stored in hundredths, so 14 becomes about 0.14. The expected values repeat the float
    // arithmetic, which lets them be compared exactly.
    EXPECT_EQ(r.FONT_SIZE, 12.0F / 18.0F);
    EXPECT_EQ(r.ANGLE, -45.0F);
    EXPECT_EQ(r.LINE_SPACING, 14 * 0.01F);
    EXPECT_EQ(r.BOX_LENGTH, 150 * 0.01F);
    EXPECT_EQ(r.BOX, 1);
    // 0.14 has no exact float, yet the spin must come back to 14 when the page is filled from the
    // record.
    Refresh(TextPage());
    EXPECT_EQ(Spin(TextPage(), ids::kTextPageSize), 12);
    EXPECT_EQ(Spin(TextPage(), ids::kTextPageLineSpacing), 14);
    EXPECT_EQ(Spin(TextPage(), ids::kTextPageBoxLength), 150);
}

TEST_F(AnnotationPages, AnAngleFromAFileShowsItsCeilingAndApplyStoresWhatIsShown)
{
    struct Case {
        float stored;
        LONG shown;
    };
    FirstText().ACTIVE = 1;
    OpenAnnotations();
    // The ceiling goes towards the larger number, so -10.5 shows as -10 and not -11. The -45
    // checks that a whole angle stays as it is.
    for (const Case c : {Case{10.2F, 11}, Case{-10.5F, -10}, Case{-45.0F, -45}, Case{89.5F, 90}}) {
        SCOPED_TRACE(c.stored);
        // Written behind the back of the open page, so the refresh has to fetch it.
        FirstText().record.ANGLE = c.stored;
        Refresh(TextPage());
        EXPECT_EQ(Spin(TextPage(), ids::kTextPageAngle), c.shown);
        ApplyAndTake(TextPage());
        EXPECT_EQ(FirstText().record.ANGLE, static_cast<float>(c.shown));
    }
}

TEST_F(AnnotationPages, ApplyingFromElsewhereStoresButPlacesNothing)
{
    OpenAnnotations();
    Type(TextPage(), ids::kTextPageText, "Maximum");
    Press(TextPage(), ids::kCmdTextPageColour);
    ASSERT_TRUE(Until([] { return !ui_test::ShownStyleDialogs().empty(); }));
    EXPECT_EQ(WinQueryWindowString(ui_test::ShownStyleDialogs().front().dialog), "QUENDAL: Beschriftungsfarbe");

    ApplyFrom(TextPage(), 2, ids::kApplyFromOtherNotebook);
    EXPECT_STREQ(FirstText().record.TEXT, "Maximum");
    EXPECT_EQ(FirstText().REPOSITION, 0) << "no drawing waits for a click that nobody asked for";
    EXPECT_EQ(pc().UI_STATE, kUiIdle);
    EXPECT_FALSE(OpenStyleDialogs().empty()) << "the colour dialog stays";
    // Zero stands for no request: unlike the page's own button, this path asks for no redraw.
    EXPECT_EQ(TakeRequest(), 0);

    ApplyFrom(TextPage(), 2, ids::kApplyPageLeft);
    EXPECT_TRUE(Until([] { return OpenStyleDialogs().empty(); })) << "leaving the page closes it";
    EXPECT_EQ(FirstText().REPOSITION, 0);
}

TEST_F(AnnotationPages, WhileTheLegendIsPlacedAnApplyFromElsewhereClearsThePlacementBox)
{
    FirstText().ACTIVE = 1;
    OpenAnnotations();
    Press(TextPage(), ids::kTextPagePlace);
    ASSERT_TRUE(Until([&] { return Checked(TextPage(), ids::kTextPagePlace); }));
    // Set after the tick, so the apply finds the box ticked while the mouse already serves the
    // legend. The tick is dropped and the text does not wait for a click.
    pc().UI_STATE = kUiPlacingLegend;
    ApplyFrom(TextPage(), 2, ids::kApplyFromOtherNotebook);
    EXPECT_FALSE(Checked(TextPage(), ids::kTextPagePlace));
    EXPECT_EQ(FirstText().REPOSITION, 0);
}

TEST_F(AnnotationPages, ANewVectorIsSwitchedOnAndPlacedWithTwoClicks)
{
    OpenAnnotations(1, 2);
    const HWND page = VectorPage();
    EXPECT_FALSE(Enabled(page, ids::kVectorPageWidth));
    Press(page, ids::kVectorPageShow);
    ASSERT_TRUE(Until([&] { return Enabled(page, ids::kVectorPageWidth); }));
    EXPECT_TRUE(Checked(page, ids::kVectorPagePlace));
    // A vector that was never placed leaves no choice: placing is forced and moving is barred.
    EXPECT_FALSE(Enabled(page, ids::kVectorPagePlace));
    EXPECT_FALSE(Enabled(page, ids::kVectorPageMove));
    // The head buttons have consecutive ids, and HEAD stores the offset from the first, here 2.
    Press(page, ids::kVectorPageFirstHead + 2);
    pm::SetSpinValue(Item(page, ids::kVectorPageWidth), 7);
    ApplyAndTake(page);
    EXPECT_EQ(pc().UI_STATE, kUiPlacingNewVector);
    EXPECT_EQ(FirstVector().PLACEMENT, 1);
    EXPECT_EQ(FirstVector().record.SHOW, 1);
    EXPECT_EQ(FirstVector().record.HEAD, 2);
    EXPECT_EQ(FirstVector().record.LINE_WIDTH, 7);
    EXPECT_EQ(pc().ANNOTATION_COUNT, 1);
    EXPECT_TRUE(Minimised());
}

TEST_F(AnnotationPages, ANewVectorSwitchedOnAndLeftStaysHidden)
{
    OpenAnnotations(1, 2);
    Press(VectorPage(), ids::kVectorPageShow);
    ASSERT_TRUE(Until([&] { return Checked(VectorPage(), ids::kVectorPagePlace); }));
    // Leaves the vector page without pressing Apply. SHOW stays 0, as the vector has not been
    // given a position yet.
    TurnTo(2, 1);
    EXPECT_EQ(FirstVector().record.SHOW, 0);
    EXPECT_EQ(FirstVector().PLACEMENT, 0);
    EXPECT_EQ(pc().UI_STATE, kUiIdle);
}

TEST_F(AnnotationPages, PlacingAnewAndMovingAreAPairOfWhichOneAtMostIsTicked)
{
    // A vector that is already shown starts with the placing box clear, in contrast to a new one.
    FirstVector().record.SHOW = 1;
    OpenAnnotations(1, 2);
    const HWND page = VectorPage();
    EXPECT_FALSE(Checked(page, ids::kVectorPagePlace));
    Press(page, ids::kVectorPagePlace);
    ASSERT_TRUE(Until([&] { return Checked(page, ids::kVectorPagePlace); }));
    Press(page, ids::kVectorPageMove);
    ASSERT_TRUE(Until([&] { return !Checked(page, ids::kVectorPagePlace); }));
    EXPECT_TRUE(Checked(page, ids::kVectorPageMove));
    // Pressing the ticked box clears it without ticking the other, so both can be off; Apply then
    // starts no placement.
    Press(page, ids::kVectorPageMove);
    ASSERT_TRUE(Until([&] { return !Checked(page, ids::kVectorPageMove); }));
    ApplyAndTake(page);
    EXPECT_EQ(pc().UI_STATE, kUiIdle) << "the second click cleared the move";

    Press(page, ids::kVectorPageMove);
    ApplyAndTake(page);
    EXPECT_EQ(pc().UI_STATE, kUiMovingVector);
    // PLACEMENT tells the two kinds apart: 1 for placing anew, 2 for moving.
    EXPECT_EQ(FirstVector().PLACEMENT, 2);
}

TEST_F(AnnotationPages, PairsAreAddedUpToThirty)
{
    // A pair has two pages, so 29 pairs fill 58 and the thirtieth brings the count to 60.
    OpenAnnotations(29, 1);
    // Index 29 belongs to the thirtieth pair. It gets leftovers after the notebook is open, so
    // that the reset by the add command shows.
    std::strcpy(pc().TEXTS[29].record.TEXT, "alt");
    pc().TEXTS[29].record.FONT = 5;
    Press(TextPage(), ids::kCmdAddAnnotationPair);
    ASSERT_TRUE(Until([&] { return book(2).PageCount() == 60; }));
    EXPECT_STREQ(pc().TEXTS[29].record.TEXT, "") << "the new pair starts with the defaults";
    EXPECT_EQ(pc().TEXTS[29].record.FONT, 2);
    EXPECT_EQ(pc().ANNOTATION_COUNT, 0) << "a pair counts once it is applied";
    const HWND control = WinWindowFromID(book(2).Client(), ids::kNotebookControl);
    const auto last =
        static_cast<ULONG>(LONGFROMMR(WinSendMsg(control, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_LAST, 0))));
    // The answer is compared with the length of the expected label, 9 characters.
    EXPECT_EQ(WinSendMsg(control, BKM_QUERYTABTEXT, MPFROMLONG(last), 0), MRESULT{std::strlen("Vektor 30")});

    // The script learns of the box before the press that raises it. The refused pair must leave
    // the page count at 60.
    script().Box("QUENDAL Information", CP850("maximale Anzahl von Zusatzbeschriftungen"), MBID_OK);
    Press(TextPage(), ids::kCmdAddAnnotationPair);
    ASSERT_TRUE(Until([&] { return script().Asked().size() == 1; }));
    EXPECT_EQ(book(2).PageCount(), 60);
}

TEST_F(AnnotationPages, AnAppliedTextIsSavedWithItsTag)
{
    FirstText().ACTIVE = 1;
    std::strcpy(FirstText().record.TEXT, "alt");
    OpenAnnotations();
    Type(TextPage(), ids::kTextPageText, CP850("Größe").c_str());
    pm::ChooseListItem(Item(TextPage(), ids::kTextPageFont), 3);
    ApplyAndTake(TextPage());
    const std::string saved = Saved();
    // The text section follows the coordinate system record directly: a tag of 12 characters, the
    // record, then the vector's tag of 14. Field offsets count from the end of the first tag.
    const std::size_t tag = kCoordinateSystemAt + record_offsets::kCoordinateSystemBytes;
    EXPECT_EQ(saved.substr(tag, 12), "QUENDAL TEXT");
    // Entry 3 of the list is stored as 6, so a list position is not the font number in the file.
    EXPECT_EQ(Int32At(saved, tag + 12 + record_offsets::text::kFont), 6) << "Roman bold";
    // The file keeps code page 850, in which this word takes 5 bytes, one for each letter.
    EXPECT_EQ(TextAt(saved, tag + 12 + record_offsets::text::kText, 500), CP850("Größe").c_str());
    EXPECT_EQ(saved.substr(tag + 12 + record_offsets::kTextBytes, 14), "QUENDAL VECTOR");
}

} // namespace

// The style dialogs as a page uses them: the first choice shown from the record, Apply and OK
// writing through the request and making the page apply, Cancel (button, Esc, close button)
// freeing the request, one dialog per request, and several open at once from three notebooks.
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/common/page_tables.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_pictures.h"
#include "tests/ui/test_pages.h"
#include "tests/ui/ui_fixture.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ui_test::Pump;
using ui_test::UiTest;

// Puts a style page into notebook 1 and works the dialogs that its buttons open. The page keeps
// its own copy of the graph's values; a dialog changes that copy, and OK or Apply makes the page
// store it in pc() and leave a redraw request. Tests therefore set Graph() before Open, act on the
// dialog, and then compare Graph() and TakeRequest(). Some tests skip the page and call
// OpenStyleDialog with a local value and request, which they must close themselves.
class StyleDialogs : public UiTest {
protected:
    // The base SetUp comes first because pc() and book() belong to that fixture. The page has to
    // be in the notebook before a test calls Open(1).
    void SetUp() override
    {
        UiTest::SetUp();
        const NoteBookPage pages[] = {test_pages::Style(pc())};
        ASSERT_EQ(book(1).AddPages(pages, 1), 1);
        pc().GRAPHS[0].NUMBER = 0;
        DrawingIdle();
    }
    HWND Page(int notebook = 1) { return book(notebook).PageWindow(0); }
    // Clicks the page's button and waits for the dialog it opens; 0 when none opens in `limit`.
    HWND OpenFrom(USHORT button, int notebook = 1, std::chrono::milliseconds limit = 5s)
    {
        // Remembers the dialogs already open, so that a click which opens nothing new yields 0 and
        // not the handle of an older dialog.
        std::vector<HWND> before;
        for (const ShownStyleDialog& open : OpenStyleDialogs())
            before.push_back(open.dialog);
        pm::Click(WinWindowFromID(Page(notebook), button));
        HWND dialog = 0;
        Pump(
            [&] {
                // A dialog counts when this page owns it and it was not there before the click;
                // dialogs of other notebooks are passed over.
                for (const ShownStyleDialog& open : OpenStyleDialogs())
                    if (open.owner == Page(notebook) &&
                        std::find(before.begin(), before.end(), open.dialog) == before.end())
                        dialog = open.dialog;
                return dialog != 0;
            },
            limit);
        return dialog;
    }
    struct Selection {
        USHORT row, column;
        bool flag;
    };
    // The value set answers with the row in the low word and the column in the high word, both
    // counted from 1. A caller whose dialog has no check box passes 0 for flag_box and ignores the
    // flag.
    Selection SelectionOf(HWND dialog, ULONG value_set, ULONG flag_box)
    {
        const MRESULT cell = WinSendDlgItemMsg(dialog, value_set, VM_QUERYSELECTEDITEM, 0, 0);
        return {SHORT1FROMMP(cell), SHORT2FROMMP(cell), WinSendDlgItemMsg(dialog, flag_box, BM_QUERYCHECK, 0, 0) != 0};
    }
    void Press(HWND dialog, USHORT button) { pm::Click(WinWindowFromID(dialog, button)); }
    bool WaitGone(HWND dialog)
    {
        return Pump([&] { return !WinIsWindow(0, dialog); });
    }
    HPOINTER PictureOn(ULONG control)
    {
        return static_cast<HPOINTER>(WinSendDlgItemMsg(Page(), control, SM_QUERYHANDLE, 0, 0));
    }
    GraphDescriptor& Graph() { return pc().GRAPHS[0].record; }
};

// 103 is symbol 3 with 100 added for numbering. Symbols count from 0, so symbol 3 sits in row 1,
// column 4, and the page's picture afterwards is SymbolPicture(3).
TEST_F(StyleDialogs, TheSymbolDialogShowsTheNumberedSymbolAndOkStoresItUnchanged)
{
    Graph().SYMBOL = 103;
    Open(1);
    const HWND dialog = OpenFrom(ids::kCmdStyleSymbol);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(WinQueryWindowString(dialog), "QUENDAL: Symbolstil");
    const Selection shown = SelectionOf(dialog, ids::kIdSymbolValueSet, ids::kIdSymbolNumbering);
    EXPECT_EQ(shown.row, 1);
    EXPECT_EQ(shown.column, 4);
    EXPECT_TRUE(shown.flag);
    // Without this change the record would hold 103 whether or not OK stored anything.
    Graph().SYMBOL = 7; // the page's own copy still holds 103
    Press(dialog, ids::kIdSymbolOk);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(Graph().SYMBOL, 103);
    EXPECT_EQ(PictureOn(ids::kGraphSymbolPicture), WinLoadPointer(HWND_DESKTOP, 0, style_pictures::SymbolPicture(3)));
    EXPECT_EQ(TakeRequest(), kCommandRedraw) << "the page applied at once";
    EXPECT_NE(OpenFrom(ids::kCmdStyleSymbol), 0u) << "OK freed the request";
}

// Counted from 0 in rows of five, row 4 holds symbols 15 and 16 in its first two columns. Column 3
// would be symbol 17, which does not exist, so columns 3 to 5 must all store 16.
TEST_F(StyleDialogs, AnEmptyCellOfTheLastRowStoresTheLastSymbol)
{
    Graph().SYMBOL = 5;
    Open(1);
    for (USHORT column : {3, 4, 5}) {
        SCOPED_TRACE(column);
        // After the first pass the page's copy holds 16; the refresh loads the 5 that was put back
        // into the record.
        WinSendMsg(Page(), ids::kMsgRefreshPage, 0, 0); // shows symbol 5
        const HWND dialog = OpenFrom(ids::kCmdStyleSymbol);
        ASSERT_NE(dialog, 0u);
        pm::ChooseValue(WinWindowFromID(dialog, ids::kIdSymbolValueSet), 4, column);
        Press(dialog, ids::kIdSymbolOk);
        ASSERT_TRUE(WaitGone(dialog));
        EXPECT_EQ(Graph().SYMBOL, 16);
        // Takes the redraw request away so that it is not left over for the next pass.
        TakeRequest();
        Graph().SYMBOL = 5; // the page is idle until it is sent something
    }
}

// 12 is line style 2 with 10 added for a spline. Line styles count from 1, so style 2 is row 1,
// column 2; clicking the checked spline box turns it off and 2 is stored.
TEST_F(StyleDialogs, TheLineDialogOffersSplinesForGraphLinesOnly)
{
    Graph().LINE_STYLE = 12;
    Open(1);
    const HWND dialog = OpenFrom(ids::kCmdStyleLine);
    ASSERT_NE(dialog, 0u);
    const Selection shown = SelectionOf(dialog, ids::kIdLineValueSet, ids::kIdLineSpline);
    EXPECT_EQ(shown.row, 1);
    EXPECT_EQ(shown.column, 2);
    EXPECT_TRUE(shown.flag);
    EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(dialog, ids::kIdLineSpline)));
    Press(dialog, ids::kIdLineSpline);
    Press(dialog, ids::kIdLineOk);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(Graph().LINE_STYLE, 2);

    // A contour page's line picture: no splines; style 3 sits in row 1, column 3.
    constexpr ULONG kContourLinePicture = 2012;
    // Value and request are locals the open dialog refers to, so CloseStyleDialog has to come
    // before they go out of scope.
    std::int16_t contour_style = 3;
    StyleRequest request;
    const HWND contour =
        OpenStyleDialog(StyleDialog::LineStyle, owner(), request, &contour_style, kContourLinePicture, 0);
    ASSERT_NE(contour, 0u);
    EXPECT_FALSE(WinIsWindowEnabled(WinWindowFromID(contour, ids::kIdLineSpline)));
    const Selection contour_shown = SelectionOf(contour, ids::kIdLineValueSet, ids::kIdLineSpline);
    EXPECT_EQ(contour_shown.row, 1);
    EXPECT_EQ(contour_shown.column, 3);
    // The window is checked right after this call, without WaitGone: closing through the request
    // destroys the dialog before it returns.
    CloseStyleDialog(request);
    EXPECT_FALSE(WinIsWindow(0, contour));
    EXPECT_EQ(request.open, 0);
}

// Patterns count from 1 in rows of four: pattern 5 is (5 - 1) / 4 = 1 full row further on, thus
// row 2, column 1. The values 0, -7 and 9999 lie outside the table and must select its last cell,
// row 2, column 4.
TEST_F(StyleDialogs, ThePatternDialogShowsTheBarPatternAndRecordValuesOutsideTheTableStayBounded)
{
    struct Case {
        std::int16_t symbol;
        USHORT row, column;
    };
    for (const Case c : {Case{5, 2, 1}, Case{1, 1, 1}, Case{0, 2, 4}, Case{-7, 2, 4}, Case{9999, 2, 4}}) {
        SCOPED_TRACE(c.symbol);
        std::int16_t value = c.symbol;
        StyleRequest request;
        const HWND dialog = OpenStyleDialog(StyleDialog::FillPattern, owner(), request, &value, 1607, 0);
        ASSERT_NE(dialog, 0u);
        const Selection shown = SelectionOf(dialog, ids::kIdPatternValueSet, 0);
        EXPECT_EQ(shown.row, c.row);
        EXPECT_EQ(shown.column, c.column);
        CloseStyleDialog(request);
    }
    // For symbols outside the table the test asks for no particular cell, just for a row from 1 to
    // 4.
    for (const std::int16_t symbol : {std::int16_t{-5}, std::int16_t{199}, std::int16_t{32000}}) {
        std::int16_t value = symbol;
        StyleRequest request;
        const HWND dialog = OpenStyleDialog(StyleDialog::Symbol, owner(), request, &value, 1607, 0);
        const Selection shown = SelectionOf(dialog, ids::kIdSymbolValueSet, ids::kIdSymbolNumbering);
        EXPECT_GE(shown.row, 1);
        EXPECT_LE(shown.row, 4);
        CloseStyleDialog(request);
    }
}

TEST_F(StyleDialogs, ColourApplyKeepsTheDialogOpenAndCancelKeepsWhatWasApplied)
{
    Graph().COLOUR = 9;
    Open(1);
    const HWND dialog = OpenFrom(ids::kCmdStyleColour);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(WinQueryWindowString(dialog), "QUENDAL: Farbe des Graphen");
    // A colour button's id is kIdColourFirst plus the colour number, so colour 9 must be the
    // checked one.
    EXPECT_EQ(WinSendDlgItemMsg(dialog, ids::kIdColourFirst + 9, BM_QUERYCHECK, 0, 0), 1u);
    SWP notebook, beside;
    ASSERT_TRUE(WinQueryWindowPos(book(1).Frame(), &notebook) && WinQueryWindowPos(dialog, &beside));
    EXPECT_GT(beside.x, notebook.x + notebook.cx) << "the dialog opens beside the page's notebook";
    // Window positions count from the bottom left, so y + cy is the upper edge: dialog and
    // notebook are aligned at the top.
    EXPECT_EQ(beside.y + beside.cy, notebook.y + notebook.cy);
    pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + 4));
    Press(dialog, ids::kIdColourApply);
    // Apply leaves the dialog open, so there is no closing to wait for; the arrival of the request
    // shows that the page has stored the colour.
    EXPECT_EQ(WaitForRequest(), kCommandRedraw);
    EXPECT_EQ(Graph().COLOUR, 4);
    EXPECT_TRUE(WinIsWindow(0, dialog));
    EXPECT_EQ(WinQueryPresParamColour(WinWindowFromID(Page(), ids::kStyleColourSwatch), PP_FOREGROUNDCOLOR, 1),
              page_tables::ProgramColourRgb(4));
    // No dialog is expected here, so the wait is cut to 300 ms instead of the usual five seconds.
    EXPECT_EQ(OpenFrom(ids::kCmdStyleColour, 1, 300ms), 0u) << "a second colour dialog is not opened";
    EXPECT_EQ(OpenStyleDialogs().size(), 1u);
    // Colour 12 is picked but never applied; Cancel must drop it, keep the 4 applied before and
    // leave no request.
    pm::Click(WinWindowFromID(dialog, ids::kIdColourFirst + 12));
    Press(dialog, ids::kIdColourCancel);
    ASSERT_TRUE(WaitGone(dialog));
    EXPECT_EQ(Graph().COLOUR, 4);
    EXPECT_EQ(TakeRequest(), 0);
}

TEST_F(StyleDialogs, EscAndTheCloseButtonCancelAndFreeTheRequest)
{
    Open(1);
    enum class Way { Esc, CloseButton };
    for (const Way way : {Way::Esc, Way::CloseButton}) {
        // The second pass needs the request that Esc freed, and the call after the loop needs the
        // one freed by the close button.
        const HWND dialog = OpenFrom(ids::kCmdStyleLine);
        ASSERT_NE(dialog, 0u);
        if (way == Way::Esc)
            pm::PressKey(dialog, KC_VIRTUALKEY, 0, VK_ESC);
        else
            pm::CloseByUser(dialog);
        ASSERT_TRUE(WaitGone(dialog));
        EXPECT_TRUE(OpenStyleDialogs().empty());
    }
    EXPECT_NE(OpenFrom(ids::kCmdStyleLine), 0u) << "the page opens its dialog again";
    EXPECT_EQ(TakeRequest(), 0) << "nothing was applied";
}

TEST_F(StyleDialogs, ThreeColourDialogsFromThreeNotebooksEachWriteTheirOwnField)
{
    const NoteBookPage display = test_pages::Display(pc());
    const NoteBookPage text = test_pages::Text(pc());
    ASSERT_EQ(book(0).AddPages(&display, 1), 1);
    ASSERT_EQ(book(2).AddPages(&text, 1), 1);
    Open(0);
    Open(1);
    Open(2);
    // The braces evaluate from left to right, so the dialogs open one after the other and each
    // call already sees the earlier ones as open.
    const std::array<HWND, 3> dialogs = {OpenFrom(ids::kCmdDisplayForeground, 0), OpenFrom(ids::kCmdStyleColour, 1),
                                         OpenFrom(ids::kCmdTextPageColour, 2)};
    ASSERT_EQ(OpenStyleDialogs().size(), 3u);
    const std::array<int, 3> colours = {4, 11, 13};
    // All three colours are picked before the first OK, so that a choice shared between the
    // dialogs would end up in the wrong field.
    for (std::size_t k = 0; k < 3; ++k) {
        ASSERT_NE(dialogs[k], 0u);
        pm::Click(WinWindowFromID(dialogs[k], ids::kIdColourFirst + static_cast<ULONG>(colours[k])));
    }
    for (std::size_t k = 0; k < 3; ++k) {
        Press(dialogs[k], ids::kIdColourOk);
        ASSERT_TRUE(WaitGone(dialogs[k]));
        TakeRequest();
    }
    EXPECT_EQ(pc().COORDINATE_SYSTEM.record.FOREGROUND_COLOUR, 4);
    EXPECT_EQ(Graph().COLOUR, 11);
    EXPECT_EQ(pc().TEXTS[0].record.TEXT_COLOUR, 13);
}

// Closes the notebook while the dialog is still open; once the notebook is gone the dialog must be
// gone too.
TEST_F(StyleDialogs, ADialogGoesWithThePageThatOpenedIt)
{
    Open(1);
    const HWND dialog = OpenFrom(ids::kCmdStyleSymbol);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(book(1).Close(1, 1), 1);
    ASSERT_TRUE(WaitClosed(1));
    EXPECT_FALSE(WinIsWindow(0, dialog));
    EXPECT_TRUE(OpenStyleDialogs().empty());
    // The page's state is static in test_pages.cpp, so this opening uses the same request again
    // and works only if it counts as free.
    Open(1);
    EXPECT_NE(OpenFrom(ids::kCmdStyleSymbol), 0u);
}

} // namespace

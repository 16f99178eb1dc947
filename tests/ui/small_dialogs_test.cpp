// About, new file and scale window as the user works them: each holds the dialog lock while it is
// open and gives it back however it closes; what it decides shows in the plot it makes.
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

namespace {

// Works the program through its own menus and reads the outcome from pc_. A test starts the
// program, chooses a command, waits with Opened until the dialog exists, clicks or types through
// the pm helpers and then waits with Closed. Opened returns 0 when its wait ends without a dialog,
// so callers compare the handle with 0 before using it. Message boxes and file dialogs are
// answered by script_, and the answer has to be queued before the click or command that raises
// them.
class SmallDialogs : public ProgramFixture {
protected:
    HWND Item(HWND dialog, ULONG id) { return WinWindowFromID(dialog, id); }
    HWND Opened(ULONG id)
    {
        RunUntil([&] { return OpenDialog(id) != 0; });
        return OpenDialog(id);
    }
    // Reads the lock after the wait, so a dialog that disappears but leaves LOCK_STATE set gives
    // false, just as one that stays open does.
    bool Closed(ULONG id)
    {
        return RunUntil([&] { return OpenDialog(id) == 0; }) && pc_->LOCK_STATE == kLockFree;
    }
};

TEST_F(SmallDialogs, AboutShowsTheVersionAndOkOrEscCloseIt)
{
    Start();
    // OK first, then Esc; the second pass also proves that About opens again after it was closed.
    for (bool escape : {false, true}) {
        ChooseMenu(ids::kCmdAbout);
        const HWND about = Opened(ids::kDlgAbout);
        ASSERT_NE(about, 0u);
        EXPECT_EQ(pc_->LOCK_STATE, kLockDialog);
        EXPECT_EQ(WinQueryWindowString(Item(about, ids::kAboutVersion)), "Version 1.2 #86");
        if (escape) {
            pm::PressKey(about, KC_VIRTUALKEY, 0, VK_ESC);
        } else {
            Picture(about, "about");
            pm::Click(Item(about, ids::kAboutOk));
        }
        EXPECT_TRUE(Closed(ids::kDlgAbout));
    }
}

TEST_F(SmallDialogs, NewFileDialogMakesThePlotItsChoicesName)
{
    Start();
    // The clicks are made in the order given; graphs goes into the spin button, graphCount is what
    // the plot must have afterwards.
    struct Case {
        std::vector<ULONG> clicks;
        LONG graphs;
        std::int16_t plotKind;
        int graphCount;
    };
    // The first row clicks nothing and so pins the preselected kind. The last clicks contour and
    // then polar, which together must give kPlotPolarContour.
    const std::vector<Case> cases = {
        {{}, 3, kPlotGraphs, 3},
        {{ids::kNewPolar}, 5, kPlotPolarGraphs, 5},
        {{ids::kNewContour}, 1, kPlotContour, 1},
        {{ids::kNewContour, ids::kNewPolar}, 1, kPlotPolarContour, 1},
    };
    for (const Case& c : cases) {
        ChooseMenu(ids::kCmdNew);
        const HWND dialog = Opened(ids::kDlgNewFile);
        ASSERT_NE(dialog, 0u);
        for (ULONG id : c.clicks)
            pm::Click(Item(dialog, id));
        pm::SetSpinValue(Item(dialog, ids::kNewGraphCount), c.graphs);
        // Lets the clicks take effect before the enabled state is read.
        RunPending();
        if (c.clicks == std::vector<ULONG>{ids::kNewContour, ids::kNewPolar}) {
            EXPECT_FALSE(WinIsWindowEnabled(Item(dialog, ids::kNewGraphCount)));
            Picture(dialog, "new_file_contour");
        }
        pm::Click(Item(dialog, ids::kNewOk));
        ASSERT_TRUE(Closed(ids::kDlgNewFile));
        // The dialog being gone does not mean that the plot has been made, so kind and count are
        // waited for instead of compared at once.
        ASSERT_TRUE(RunUntil([&] { return pc_->PLOT_KIND == c.plotKind && pc_->GRAPH_COUNT == c.graphCount; }))
            << "kind " << pc_->PLOT_KIND << " graphs " << pc_->GRAPH_COUNT;
        EXPECT_STREQ(pc_->PARAMETER_FILE, kNoParameterFile);
        ASSERT_TRUE(WaitForDrawing());
        // A new file is unsaved: the next one asks first.
        script_->Box("QUENDAL: Warnung", "Wollen Sie trotzdem ein neues Parameterfile erstellen?", MBID_YES);
    }
    // "Vorlage laden" turns the kind choices off and asks for the template.
    ChooseMenu(ids::kCmdNew);
    const HWND dialog = Opened(ids::kDlgNewFile);
    pm::Click(Item(dialog, ids::kNewFromTemplate));
    RunPending();
    for (ULONG id : {ids::kNewGraphs, ids::kNewContour, ids::kNewGraphCount, ids::kNewCountLabel})
        EXPECT_FALSE(WinIsWindowEnabled(Item(dialog, id))) << id;
    Picture(dialog, "new_file_template");
    // Queued before OK, because that click brings up the file dialog.
    script_->FileCancelled("Vorlage laden");
    pm::Click(Item(dialog, ids::kNewOk));
    EXPECT_TRUE(Closed(ids::kDlgNewFile));
    // Four passes of the loop queued one warning each, the last being answered by the menu choice
    // above; with the cancelled file dialog that makes five questions.
    EXPECT_TRUE(RunUntil([&] { return script_->Asked().size() == 5; }));
    EXPECT_EQ(pc_->PLOT_KIND, kPlotPolarContour); // the template was not chosen: nothing changed
}

TEST_F(SmallDialogs, ScaleWindowTakesOnlySizesAWindowCanHave)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "s.bpr", 1));
    // The width before any attempt; a refused size must leave it alone.
    const std::int32_t width = pc_->WINDOW_CX;
    struct Case {
        const char* width;
        const char* height;
    };
    // A zero, a number that is too large and a word that is no number.
    for (const Case& c : {Case{"0", "300"}, Case{"20000", "100"}, Case{"breit", "100"}}) {
        ChoosePopup(ids::kCmdScaleWindow);
        const HWND dialog = Opened(ids::kDlgScaleWindow);
        ASSERT_NE(dialog, 0u);
        // The width field is disabled until the choice of an own size is clicked, so that click
        // and RunPending must precede the typing.
        EXPECT_FALSE(WinIsWindowEnabled(Item(dialog, ids::kScaleWidth)));
        pm::Click(Item(dialog, ids::kScaleOwn));
        RunPending();
        pm::TypeText(Item(dialog, ids::kScaleWidth), c.width);
        pm::TypeText(Item(dialog, ids::kScaleHeight), c.height);
        script_->Box("QUENDAL Information", CP850("Ungültige Größeneingabe!"), MBID_OK);
        pm::Click(Item(dialog, ids::kScaleOk));
        // A refused size still closes the dialog; the user has to open it again for another try.
        EXPECT_TRUE(Closed(ids::kDlgScaleWindow));
        EXPECT_EQ(pc_->WINDOW_CX, width) << c.width;
    }
    // A size chosen once is the one a later confirmation takes.
    ChoosePopup(ids::kCmdScaleWindow);
    HWND dialog = Opened(ids::kDlgScaleWindow);
    pm::Click(Item(dialog, ids::kScale400));
    RunPending();
    Picture(dialog, "scale_window");
    pm::Click(Item(dialog, ids::kScaleOk));
    ASSERT_TRUE(Closed(ids::kDlgScaleWindow));
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->WINDOW_CX, 400);
    EXPECT_EQ(pc_->WINDOW_CY, 300);
    ChoosePopup(ids::kCmdScaleWindow);
    dialog = Opened(ids::kDlgScaleWindow);
    // The reopened dialog must come up with the 400 button already checked, which shows that the
    // confirmed choice was remembered.
    EXPECT_EQ(WinSendDlgItemMsg(dialog, ids::kScale400, BM_QUERYCHECK, 0, 0), 1u);
    pm::PressKey(dialog, KC_VIRTUALKEY, 0, VK_ESC);
    EXPECT_TRUE(Closed(ids::kDlgScaleWindow));
}

} // namespace

// The three notebooks as the control dialog opens them: their pages for the plot's kind and shape,
// where they open, what a page's OK and a page change do, and reopening while a thread ends.
#include <filesystem>
#include <fstream>

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"
#include "tests/engine_objects/text_format_fixture.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

namespace {

// Drives the notebooks through the control dialog's menus and popup and checks page counts,
// titles, places and the state kept in `pc_`. These constants index both `pc_->NOTEBOOKS` and
// `pc_->NOTEBOOK_PAGE`, where -1 stands for a closed notebook. Each notebook runs on its own
// thread, so the helpers poll with `RunUntil` instead of reading once. A test calls `Start()`,
// loads or makes a file, chooses a command and waits for `Shown()` before it touches a frame or
// page. Answers to boxes and file dialogs are put into `script_` before the command that raises
// them.
constexpr int kCoordinates = 0;
constexpr int kGraphs = 1;
constexpr int kAnnotations = 2;

class ControlNotebooks : public ProgramFixture {
protected:
    NoteBook& Book(int notebook) { return *pc_->NOTEBOOKS[notebook]; }
    // The notebook's thread has placed and titled its frame, the last it does before it serves the user.
    bool Shown(int notebook)
    {
        // The frame is fetched anew on each poll, since its handle may still be 0 at first. The
        // title is part of the condition because it is set last: without it a test could read a
        // place or title that is not final.
        return RunUntil([&] {
            const HWND frame = Book(notebook).Frame();
            return Book(notebook).IsShown() && frame != 0 && !WinQueryWindowString(frame).empty();
        });
    }
    bool Gone(int notebook)
    {
        // Both halves are needed: the page number can drop to -1 while the thread is still ending,
        // as the reopening test below uses.
        return RunUntil([&] { return !Book(notebook).IsShown() && pc_->NOTEBOOK_PAGE[notebook] == -1; });
    }
    // Call it only after `Shown()`, as it needs an existing frame with its final place.
    SWP FrameOf(int notebook)
    {
        SWP swp;
        WinQueryWindowPos(Book(notebook).Frame(), &swp);
        return swp;
    }
    HWND Control(int notebook) { return WinWindowFromID(Book(notebook).Client(), ids::kNotebookControl); }
    // The window of page `index` (0-based) once the notebook's thread has loaded it; 0 if it never does.
    HWND LoadedPage(int notebook, int index)
    {
        // The outcome of the wait is dropped on purpose: after a timeout the next line returns 0,
        // which the callers check.
        RunUntil([&] { return Book(notebook).PageWindow(index) != 0; });
        return Book(notebook).PageWindow(index);
    }
    // The user turns notebook `notebook` to its page `index` (0-based).
    void TurnTo(int notebook, int index)
    {
        // Page ids are the notebook control's own, so an index is turned into an id by walking:
        // index 2 is the first page followed by two steps of `BKA_NEXT`, and index 0 skips the
        // loop. The index must be below `PageCount()`.
        ULONG id = static_cast<ULONG>(WinSendMsg(Control(notebook), BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int k = 0; k < index; ++k)
            id = static_cast<ULONG>(WinSendMsg(Control(notebook), BKM_QUERYPAGEID, id, MPFROM2SHORT(BKA_NEXT, 0)));
        pm::TurnPage(Control(notebook), id);
        // The program records the page change itself, so this waits for its record and not just
        // for the control to turn.
        ASSERT_TRUE(RunUntil([&] { return pc_->NOTEBOOK_PAGE[notebook] == index; }));
    }
    // Makes a new graph file through the dialog and waits for the model, the drawing and the graph
    // notebook, which opens without a command of its own. If changes are unsaved, the answer to
    // the warning must be scripted beforehand.
    void NewGraphs(int graphs)
    {
        ChooseMenu(ids::kCmdNew);
        ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgNewFile) != 0; }));
        const HWND dialog = OpenDialog(ids::kDlgNewFile);
        pm::SetSpinValue(WinWindowFromID(dialog, ids::kNewGraphCount), graphs);
        pm::Click(WinWindowFromID(dialog, ids::kNewOk));
        ASSERT_TRUE(RunUntil([&] { return pc_->GRAPH_COUNT == graphs && DrawingDone(); }));
        ASSERT_TRUE(Shown(kGraphs));
    }
    // `pairs` sets the size of the annotations notebook, two pages a pair: 2 pairs give 4 pages, 3
    // give 6.
    std::string Drawable(const std::string& name, int graphs, int pairs = 1)
    {
        return plot_files::WriteDrawablePlot(folder_.path().string(), name, graphs, pairs);
    }
};

TEST_F(ControlNotebooks, NewGraphFilesGiveTheGraphNotebookFourPagesAGraph)
{
    Start();
    struct Case {
        int graphs;
        int pages;
    };
    // The page count is 1 + 4 * graphs: 2 graphs give 9, 5 give 21. The second case of 2 shows
    // that surplus pages are removed again, not only added.
    for (const Case& c : {Case{2, 9}, Case{5, 21}, Case{2, 9}}) {
        // The warning comes only when there are unsaved changes, which the file made in the round
        // before leaves behind.
        if (pc_->PARAMETERS_CHANGED != 0)
            script_->Box("QUENDAL: Warnung", "trotzdem ein neues Parameterfile erstellen?", MBID_YES);
        NewGraphs(c.graphs);
        EXPECT_EQ(Book(kGraphs).PageCount(), c.pages) << c.graphs;
        // A new graph file opens at the files page of graph 1.
        EXPECT_EQ(pc_->NOTEBOOK_PAGE[kGraphs], 2);
        EXPECT_EQ(WinQueryWindowString(Book(kGraphs).Frame()), "neues Parameterfile: Graph(en)");
    }
    Picture(Book(kGraphs).Frame(), "graph_notebook_new_file");
}

TEST_F(ControlNotebooks, AContourFileTakesFivePagesAndFourAndGivesThemBack)
{
    Start();
    ChooseMenu(ids::kCmdNew);
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgNewFile) != 0; }));
    HWND dialog = OpenDialog(ids::kDlgNewFile);
    // The kind must be chosen before OK, which closes the dialog with whatever is set.
    pm::Click(WinWindowFromID(dialog, ids::kNewContour));
    pm::Click(WinWindowFromID(dialog, ids::kNewOk));
    ASSERT_TRUE(RunUntil([&] { return pc_->PLOT_KIND == kPlotContour && DrawingDone(); }));
    ASSERT_TRUE(Shown(kGraphs));
    EXPECT_EQ(Book(kGraphs).PageCount(), 4);
    EXPECT_EQ(Book(kCoordinates).PageCount(), 5);
    EXPECT_EQ(WinQueryWindowString(Book(kGraphs).Frame()), "neues Parameterfile: 3D-Kontur");
    Picture(Book(kGraphs).Frame(), "contour_notebook_new_file");

    // The new contour file is unsaved, so the load asks first.
    script_->Box("QUENDAL Warnung", "trotzdem ein neues Parameterfile laden?", MBID_YES);
    LoadFromMenu(Drawable("zurueck.bpr", 3));
    // Back to a graph plot: the fifth coordinate page is gone, and three graphs give 1 + 4 * 3 =
    // 13 pages.
    EXPECT_EQ(Book(kCoordinates).PageCount(), 4);
    EXPECT_EQ(Book(kGraphs).PageCount(), 13);
    EXPECT_FALSE(Book(kGraphs).IsShown()); // a load closes the notebooks
}

TEST_F(ControlNotebooks, NotebooksCascadeAndCarryTheFileInTheirTitles)
{
    Start();
    LoadFromMenu(Drawable("Kaskade.bpr", 2, 3));
    EXPECT_EQ(Book(kAnnotations).PageCount(), 6);
    ChooseMenu(ids::kCmdGraphs);
    ASSERT_TRUE(Shown(kGraphs));
    EXPECT_EQ(pc_->UI_STATE, kUiNotebooksOpen);
    ChooseMenu(ids::kCmdAnnotations);
    ASSERT_TRUE(Shown(kAnnotations));
    ChooseMenu(ids::kCmdCoordinateSystem);
    ASSERT_TRUE(Shown(kCoordinates));
    // The places follow the order of opening, not the notebook's index: graphs first, annotations
    // second, coordinates third at twice the second one's offset.
    EXPECT_EQ(FrameOf(kGraphs).x, 2);
    EXPECT_EQ(FrameOf(kAnnotations).x, 100);
    EXPECT_EQ(FrameOf(kAnnotations).y, 75);
    EXPECT_EQ(FrameOf(kCoordinates).x, 200);
    EXPECT_EQ(FrameOf(kCoordinates).y, 150);
    EXPECT_EQ(WinQueryWindowString(Book(kCoordinates).Frame()), "Kaskade.bpr: Koordinatensystem");
    EXPECT_EQ(WinQueryWindowString(Book(kAnnotations).Frame()), "Kaskade.bpr: Zusatzbeschriftung");
    Picture(Book(kCoordinates).Frame(), "coordinate_notebook");
    Picture(Book(kAnnotations).Frame(), "annotation_notebook");
    // A second command brings an open notebook back, at the legend page for "Legende".
    ChooseMenu(ids::kCmdLegend);
    EXPECT_TRUE(RunUntil([&] { return pc_->NOTEBOOK_PAGE[kCoordinates] == 3; }));
    // The program ends with notebooks open: their threads end with it.
    ChooseMenu(ids::kCmdExit);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(RunUntil([&] { return !Book(k).IsShown(); })) << k;
}

// The drawing thread gives the notebooks their pages while it reads the file: a notebook asked for
// meanwhile opens once the pages are there.
TEST_F(ControlNotebooks, ANotebookAskedForDuringALoadOpensWithTheLoadedPages)
{
    Start();
    script_->File("Parameterfile laden", Drawable("drei.bpr", 3, 2));
    // No wait stands between these three commands, so that the notebooks are asked for while the
    // load may still be reading.
    ChooseMenu(ids::kCmdLoad);
    ChooseMenu(ids::kCmdGraphs);
    ChooseMenu(ids::kCmdAnnotations);
    ASSERT_TRUE(Shown(kGraphs));
    ASSERT_TRUE(Shown(kAnnotations));
    EXPECT_EQ(pc_->GRAPH_COUNT, 3);
    EXPECT_EQ(Book(kGraphs).PageCount(), 13);
    EXPECT_EQ(Book(kAnnotations).PageCount(), 4);
}

TEST_F(ControlNotebooks, PageChangesFollowTheCurrentGraphAndOkClosesTheNotebook)
{
    Start();
    LoadFromMenu(Drawable("zwei.bpr", 2));
    ChooseMenu(ids::kCmdGraphs);
    ASSERT_TRUE(Shown(kGraphs));
    EXPECT_EQ(pc_->NOTEBOOK_PAGE[kGraphs], 0);
    // Page 0 comes before the graphs' groups of four, so the graph is (index - 1) / 4: page 6
    // gives 1, page 2 gives 0.
    TurnTo(kGraphs, 6); // the files page of graph 2
    EXPECT_EQ(pc_->CURRENT_GRAPH, 1);
    TurnTo(kGraphs, 2);
    EXPECT_EQ(pc_->CURRENT_GRAPH, 0);
    const HWND page = LoadedPage(kGraphs, 2);
    ASSERT_NE(page, 0u);
    pm::Click(WinWindowFromID(page, ids::kCmdOkGraphs));
    ASSERT_TRUE(Gone(kGraphs));
    EXPECT_TRUE(RunUntil([&] { return pc_->UI_STATE == kUiIdle; }));
    EXPECT_TRUE(WaitForDrawing());
}

// Esc on any page closes its notebook, whatever kind of plot the pages are for.
TEST_F(ControlNotebooks, EscOnAnyPageClosesItsNotebook)
{
    Start();
    // Esc closes the notebook, so each round opens it again and turns to the next page. The count
    // is taken once, up front, and must not be 0, or the loop would pass without testing a page.
    const auto escOnEachPage = [&](int notebook, ULONG command) {
        const int pages = Book(notebook).PageCount();
        ASSERT_GT(pages, 0);
        for (int index = 0; index < pages; ++index) {
            SCOPED_TRACE("notebook " + std::to_string(notebook) + ", page " + std::to_string(index));
            ChooseMenu(command);
            ASSERT_TRUE(Shown(notebook));
            TurnTo(notebook, index);
            const HWND page = LoadedPage(notebook, index);
            ASSERT_NE(page, 0u);
            pm::PressKey(page, KC_VIRTUALKEY, 0, VK_ESC);
            ASSERT_TRUE(Gone(notebook));
        }
    };
    LoadFromMenu(Drawable("esc.bpr", 1));
    escOnEachPage(kGraphs, ids::kCmdGraphs);
    escOnEachPage(kCoordinates, ids::kCmdCoordinateSystem);
    escOnEachPage(kAnnotations, ids::kCmdAnnotations);

    ChooseMenu(ids::kCmdNew);
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgNewFile) != 0; }));
    const HWND dialog = OpenDialog(ids::kDlgNewFile);
    pm::Click(WinWindowFromID(dialog, ids::kNewContour));
    pm::Click(WinWindowFromID(dialog, ids::kNewOk));
    ASSERT_TRUE(RunUntil([&] { return pc_->PLOT_KIND == kPlotContour && DrawingDone(); }));
    // The contour kind has its own pages, so the graph and coordinate notebooks are gone through
    // again.
    escOnEachPage(kGraphs, ids::kCmdGraphs);
    escOnEachPage(kCoordinates, ids::kCmdCoordinateSystem);
}

TEST_F(ControlNotebooks, ANotebookReopenedWhileItsThreadEndsStaysOpen)
{
    Start();
    LoadFromMenu(Drawable("wieder.bpr", 1));
    ChooseMenu(ids::kCmdCoordinateSystem);
    ASSERT_TRUE(Shown(kCoordinates));
    const HWND page = LoadedPage(kCoordinates, 0);
    ASSERT_NE(page, 0u);
    // OK closes; the user opens it again before the old thread has ended.
    pm::Click(WinWindowFromID(page, ids::kCmdOkCoordinates));
    // Waits for the page number alone and not for `Gone()`, which would also let the notebook
    // finish closing and so miss the moment under test.
    ASSERT_TRUE(RunUntil([&] { return pc_->NOTEBOOK_PAGE[kCoordinates] == -1; }));
    pm::ChooseMenuItem(WinMenuOfFrame(MenuFrame()), ids::kCmdCoordinateSystem);
    ASSERT_TRUE(RunUntil([&] { return Book(kCoordinates).IsShown() && pc_->NOTEBOOK_PAGE[kCoordinates] == 0; }));
    ASSERT_TRUE(WaitForDrawing());
    // The condition is never true, so this serves messages for the whole limit. Were the old
    // thread's end taken for the new one's, the page and state checked below would be reset by
    // then.
    RunUntil([] { return false; }, 300); // the old thread's end has long been reported
    EXPECT_TRUE(Book(kCoordinates).IsShown());
    EXPECT_EQ(pc_->NOTEBOOK_PAGE[kCoordinates], 0);
    EXPECT_EQ(pc_->UI_STATE, kUiNotebooksOpen);
}

TEST_F(ControlNotebooks, ATextFormatFileIsSavedAsBinaryBeforeANotebookOpens)
{
    std::ofstream(File("alt.prt")) << text_fixture::Header({}) << text_fixture::Block({}) << "----\n";
    std::ofstream(File("y.asc")) << "1 2\n2 4\n3 6\n";
    Start();
    LoadFromMenu(File("alt.prt"));
    // Without this flag the command would open the notebook directly and the two scripted answers
    // would stay unused.
    ASSERT_EQ(pc_->TEXT_FORMAT_FILE, 1);
    // Answered in this order: Yes to the hint, then the name to save under. They follow the load's
    // own file dialog, which makes the save dialog entry 2 of `Asked()`.
    script_->Box("QUENDAL: Hinweis", CP850("nur korrekt mit binären Parameterfiles (*.bpr)"), MBID_YES)
        .File("Parameterfile speichern", File("alt.bpr"));
    ChooseMenu(ids::kCmdCoordinateSystem);
    ASSERT_TRUE(Shown(kCoordinates));
    EXPECT_EQ(FileBytes(File("alt.bpr")).substr(0, 16), "QUENDAL BIN-FILE");
    EXPECT_STREQ(pc_->PARAMETER_FILE, "alt.bpr");
    EXPECT_EQ(pc_->TEXT_FORMAT_FILE, 0);
    // The proposal was the file's name with ".bpr".
    EXPECT_TRUE(script_->Asked()[2].text.ends_with("/alt.bpr"));
}

TEST_F(ControlNotebooks, WithoutTheLayoutModeTheAnnotationsNotebookCloses)
{
    Start();
    LoadFromMenu(Drawable("layout.bpr", 1));
    ChooseMenu(ids::kCmdAnnotations);
    ASSERT_TRUE(Shown(kAnnotations));
    ChooseMenu(ids::kCmdFitToWindow);
    // Only the closing is waited for. The page and state are read straight after it, so they must
    // be reset by the time the notebook no longer counts as shown.
    EXPECT_TRUE(RunUntil([&] { return !Book(kAnnotations).IsShown(); }));
    EXPECT_EQ(pc_->NOTEBOOK_PAGE[kAnnotations], -1);
    EXPECT_EQ(pc_->UI_STATE, kUiIdle);
}

TEST_F(ControlNotebooks, ThePopupMenuOpensTheNotebooksAndNamesTheKind)
{
    Start();
    LoadFromMenu(Drawable("popup.bpr", 1));
    // One popup command opens two notebooks, so both are waited for.
    ChoosePopup(ids::kPopCoordinateSystemAndGraphs);
    EXPECT_TRUE(Shown(kCoordinates));
    EXPECT_TRUE(Shown(kGraphs));
    const HWND popup = WinWindowFromID(::ControlDialog(), ids::kMenuPopup);
    char text[64] = {};
    // The buffer's size travels with the item id and limits the copied text. The "~" in the result
    // marks the item's mnemonic letter.
    WinSendMsg(popup, MM_QUERYITEMTEXT, MPFROM2SHORT(ids::kPopLegend, sizeof text), MPFROMP(text));
    EXPECT_STREQ(text, "~Legende");
    // Text-format files are the only ones the parameters are read again for.
    EXPECT_NE(WinSendMsg(popup, MM_QUERYITEMATTR, MPFROM2SHORT(ids::kCmdReloadParameters, TRUE), MIA_DISABLED), 0u);
    // The query returns the masked attribute bits, so 0 means the item is enabled.
    EXPECT_EQ(WinSendMsg(popup, MM_QUERYITEMATTR, MPFROM2SHORT(ids::kPopSave, TRUE), MIA_DISABLED), 0u);
}

} // namespace

// The page protocol on a page built with the kit: what the user sets reaches the parameter file,
// Apply makes the other open notebooks store and asks for the redraw, a page change and another
// notebook's Apply only store, and OK closes the notebook, which opens again at once.
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/record_offsets.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/test_pages.h"
#include "tests/ui/ui_fixture.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ui_test::Pump;
using ui_test::UiTest;

// Drives the display page in notebook 0 through Apply, OK and a busy drawing, and checks both what
// is stored and who is told. Notebooks 1 and 2 hold recording pages, whose logged WM_COMMAND
// messages show whether an Apply was passed on. EditPage plays the user, Saved reads the values
// back from a parameter file, and AppliesTo reads the logs. SetUp adds the pages but opens
// nothing: each test opens the notebooks it needs.
class PageProtocol : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        const NoteBookPage display[] = {test_pages::Display(pc()), test_pages::Recording("~Text", BKA_MAJOR, pc())};
        ASSERT_EQ(book(0).AddPages(display, 2), 1);
        for (int notebook : {1, 2}) {
            const NoteBookPage page = test_pages::Recording("Seite", BKA_MAJOR, pc());
            ASSERT_EQ(book(notebook).AddPages(&page, 1), 1);
        }
        DrawingIdle();
    }
    HWND Page() { return book(0).PageWindow(0); }
    HWND Item(ULONG id) { return WinWindowFromID(Page(), id); }
    // What a user does on the display page: aspect ratio 50 %, grid 2, zero lines 2.
    void EditPage()
    {
        pm::SetSpinValue(Item(ids::kDisplayAxisRatio), 50);
        // The grid buttons count from 0, so the id plus 2 stands for the stored value 2.
        pm::Click(Item(ids::kDisplayFirstGrid + 2));
        pm::Click(Item(ids::kDisplayFirstZeroLines + 2));
        ASSERT_TRUE(Pump([&] { return WinSendMsg(Item(ids::kDisplayFirstGrid + 2), BM_QUERYCHECK, 0, 0) == 1; }));
    }
    std::vector<test_pages::PageEvent> AppliesTo(int notebook)
    {
        const HWND page = book(notebook).PageWindow(0);
        // A closed notebook has no page window and counts as having received nothing.
        return page != 0 ? test_pages::EventsOf(page, WM_COMMAND) : std::vector<test_pages::PageEvent>{};
    }
};

// The coordinate system record of a parameter file, as the bytes stand in the file.
struct SavedCoordinates {
    float axis_ratio;
    std::int16_t grid;
    std::int16_t zero_lines;
};

// Goes by way of a file rather than the record in memory, so a test sees that the values really
// reach the disk, at their places in the format.
SavedCoordinates Saved(PlotControl& pc, const TemporaryFolder& folder)
{
    const std::string path = folder / "display.bpr";
    EXPECT_EQ(QUENDAL_CONVERT_PARAMETER_FILE(&pc, path.c_str()), 0);
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SavedCoordinates saved{};
    namespace cs = record_offsets::coordinate_system;
    constexpr std::size_t kAt = record_offsets::kCoordinateSystemAt;
    EXPECT_GE(bytes.size(), kAt + cs::kZeroLines + 2);
    // The EXPECT above reports a short file but does not stop; this keeps the copies within the
    // bytes read, and the caller gets zeros.
    if (bytes.size() >= kAt + cs::kZeroLines + 2) {
        // Copied bytewise, as a place in the file need not be aligned for a float.
        std::memcpy(&saved.axis_ratio, bytes.data() + kAt + cs::kAxisRatio, 4);
        std::memcpy(&saved.grid, bytes.data() + kAt + cs::kGrid, 2);
        std::memcpy(&saved.zero_lines, bytes.data() + kAt + cs::kZeroLines, 2);
    }
    return saved;
}

TEST_F(PageProtocol, ApplyStoresWhatTheUserSetAndOnlyTheButtonAsksTheOthersAndARedraw)
{
    struct Case {
        const char* who;
        MPARAM mp2;
        bool others_store;
        std::int16_t redraw;
    };
    // Just the button's Apply is passed on and asks for a drawing. One sent because the page is
    // left, or by another notebook, stores and stops there; otherwise notebooks would keep setting
    // each other off.
    const Case cases[] = {
        {"page left", ids::kApplyPageLeft, false, 0},
        {"another notebook", ids::kApplyFromOtherNotebook, false, 0},
        {"the button", 0, true, kCommandRedraw},
    };
    TemporaryFolder folder;
    Open(1);
    Open(2);
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        test_pages::ClearEvents();
        // Set to other values than EditPage chooses, so that 0.5 and 2 in the file must come from
        // this round and not from the one before.
        pc().COORDINATE_SYSTEM.record.AXIS_RATIO = 0.75F;
        pc().COORDINATE_SYSTEM.record.GRID = 1;
        pc().PARAMETERS_CHANGED = 0;
        // The page has to show the reset record before the edit, or it would still hold the last
        // round's settings.
        WinSendMsg(Page(), ids::kMsgRefreshPage, 0, 0);
        EditPage();
        // The button's Apply ends in a drawing request; the others are sent and done on return.
        if (c.mp2 == 0) {
            pm::Click(Item(ids::kCmdApplyCoordinates));
            EXPECT_EQ(WaitForRequest(), c.redraw);
        } else {
            WinSendMsg(Page(), WM_COMMAND, MPFROMSHORT(ids::kCmdApplyCoordinates), c.mp2);
            EXPECT_EQ(TakeRequest(), c.redraw);
        }
        EXPECT_EQ(pc().PARAMETERS_CHANGED, 1);
        const SavedCoordinates saved = Saved(pc(), folder);
        EXPECT_EQ(saved.axis_ratio, 0.5F);
        EXPECT_EQ(saved.grid, 2);
        EXPECT_EQ(saved.zero_lines, 2);
        // ASSERT, because the lines below take the first element.
        ASSERT_EQ(AppliesTo(1).size(), c.others_store ? 1u : 0u);
        ASSERT_EQ(AppliesTo(2).size(), c.others_store ? 1u : 0u);
        if (c.others_store) {
            // Each notebook gets the Apply command of its own kind, with mp2 marking it as coming
            // from another notebook.
            EXPECT_EQ(AppliesTo(1)[0].id, ids::kCmdApplyGraphs);
            EXPECT_EQ(AppliesTo(1)[0].mp2, ids::kApplyFromOtherNotebook);
            EXPECT_EQ(AppliesTo(2)[0].id, ids::kCmdApplyAnnotations);
        }
    }
}

TEST_F(PageProtocol, AnotherNotebooksApplyReachesOpenNotebooksAndTheExportDialog)
{
    Open(1);
    Open(0);
    const NoteBookPage stand_in = test_pages::Recording("Export", BKA_MAJOR, pc());
    // A recording page loaded as a plain dialog plays the export dialog, so its log shows the
    // refresh.
    const HWND export_dialog = WinLoadDlg(HWND_DESKTOP, 0, stand_in.procedure, 0, stand_in.dialog_id, &pc());
    // Both are set: the lock state says which dialog is open, and MODELESS_DIALOG holds its
    // window.
    pc().LOCK_STATE = kLockExportDialog;
    pc().MODELESS_DIALOG = export_dialog;
    pm::Click(Item(ids::kCmdApplyCoordinates));
    ASSERT_TRUE(Pump([&] { return !test_pages::EventsOf(export_dialog, ids::kMsgRefreshPage).empty(); }));
    EXPECT_EQ(AppliesTo(1).size(), 1u);
    EXPECT_TRUE(AppliesTo(2).empty()) << "notebook 2 is closed";
    EXPECT_EQ(TakeRequest(), kCommandRedraw);
    // Cleared before the window is destroyed, so that the block does not keep a dead handle.
    pc().LOCK_STATE = kLockFree;
    pc().MODELESS_DIALOG = 0;
    WinDestroyWindow(export_dialog);
}

TEST_F(PageProtocol, OkClosesTheNotebookThroughTheControlDialogAndItOpensAgainAtOnce)
{
    Open(0);
    EditPage();
    // Taken before the click, so the two seconds cover closing and opening again together.
    const auto pressed = std::chrono::steady_clock::now();
    pm::Click(Item(ids::kCmdOkCoordinates));
    ASSERT_TRUE(Pump([&] { return !EventsOf(ids::kMsgCloseNotebook).empty(); }));
    EXPECT_EQ(EventsOf(ids::kMsgCloseNotebook)[0].mp1, 0u);
    EXPECT_EQ(pc().COORDINATE_SYSTEM.record.GRID, 2);
    // As the control dialog reopens: the notebook refuses until its thread has ended.
    ASSERT_TRUE(Pump([&] { return book(0).Show(1) == 1; }, 2s));
    // Show can succeed before the page window exists, so the window is waited for separately.
    ASSERT_TRUE(Pump([&] { return book(0).PageWindow(0) != 0; }, 2s));
    EXPECT_LT(std::chrono::steady_clock::now() - pressed, 2s);
    EXPECT_EQ(TakeRequest(), kCommandRedraw);
    EXPECT_EQ(WinSendMsg(Item(ids::kDisplayFirstGrid + 2), BM_QUERYCHECK, 0, 0), 1u) << "the page shows the record";
}

TEST_F(PageProtocol, ABusyDrawingAsksWhetherToTryAgainAndSaysWhenTheUserGivesUp)
{
    Open(0);
    // The answers are laid down before the click that brings up the boxes. No to the question of
    // trying again leads to the second box, which tells the user about the parameters.
    script()
        .Box("QUENDAL: Nachfrage", CP850("Der vorhergehende Zeichenprozess ist noch nicht beendet!"), MBID_NO)
        .Box("QUENDAL Information", CP850("Die Parameter im Dialog entsprechen"), MBID_OK);
    SetEventSemPosted(pc().COMMAND_SEM); // a drawing runs
    pm::Click(Item(ids::kCmdApplyCoordinates));
    // Both boxes must have come up; the first alone would not show that giving up is reported.
    ASSERT_TRUE(Pump([&] { return script().Asked().size() == 2; }));
}

} // namespace

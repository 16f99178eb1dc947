// The notebook module: its limits and refusals, showing, page changes, tab sizes, closing and
// reopening, and the target lock.
#include "platform/pm/dialog.h"
#include "platform/pm/gpi.h"
#include "platform/pm/testing.h"
#include "quendal/ui/notebooks/notebook_messages.h"
#include "quendal/ui/notebooks/notebook_module.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/test_pages.h"
#include "tests/ui/ui_fixture.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test_pages::PageEvent;
using ui_test::Pump;
using ui_test::UiTest;
namespace messages = notebook_messages;

// Fixture for the tests on the shared notebooks of UiTest. It owns the tab texts, because a page
// record is given only a bare character pointer; the texts must outlive the notebooks' use of
// them, so they stay until the test ends.
class Notebooks : public UiTest {
protected:
    std::vector<NoteBookPage> Pages(int count, USHORT style = BKA_MAJOR)
    {
        std::vector<NoteBookPage> pages;
        for (int k = 0; k < count; ++k) {
            // Each text gets its own heap string. A short text like "Seite 1" can lie inside the
            // string object itself, so strings held directly in the vector would move as it grows
            // and leave earlier records with dangling pointers.
            tabs_.push_back(std::make_unique<std::string>("Seite " + std::to_string(k + 1)));
            pages.push_back(test_pages::Recording(tabs_.back()->c_str(), style, pc()));
        }
        return pages;
    }
    void Add(int notebook, int count, USHORT style = BKA_MAJOR)
    {
        const std::vector<NoteBookPage> pages = Pages(count, style);
        ASSERT_EQ(book(notebook).AddPages(pages.data(), count), 1);
    }
    HWND Control(int notebook) { return WinWindowFromID(book(notebook).Client(), ids::kNotebookControl); }
    // The notebook control's page ids in page order.
    std::vector<ULONG> PageIds(int notebook)
    {
        // The walk starts with the first page and asks for the page after each id found. An id of
        // 0 ends it, so a notebook without pages gives an empty list.
        std::vector<ULONG> ids;
        for (MRESULT id = WinSendMsg(Control(notebook), BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_FIRST, 0)); id != 0;
             id = WinSendMsg(Control(notebook), BKM_QUERYPAGEID, id, MPFROM2SHORT(BKA_NEXT, 0)))
            ids.push_back(static_cast<ULONG>(id));
        return ids;
    }
    // `index` counts from 0, and at() throws if the control has no such page. The wait is needed
    // because a page's window is made only when the page is turned to; for a page already loaded
    // it ends at once.
    void TurnByUser(int notebook, int index)
    {
        pm::TurnPage(Control(notebook), PageIds(notebook).at(static_cast<std::size_t>(index)));
        ASSERT_TRUE(Pump([&] { return book(notebook).PageWindow(index) != 0; }));
    }

private:
    std::vector<std::unique_ptr<std::string>> tabs_;
};

TEST_F(Notebooks, AcceptPagesUpToTheLimitAndRefuseBeyondWithTheirMessages)
{
    script()
        .Box("", messages::kTooManyPages, MBID_OK)
        .Box("", messages::kDeleteTooMany, MBID_OK)
        .Box("", messages::kNoPages, MBID_OK);
    // A full notebook is still accepted; the one page after that is refused and the count stays at
    // 150.
    Add(0, MAX_NR_OF_PAGES);
    EXPECT_EQ(book(0).PageCount(), 150);
    const std::vector<NoteBookPage> one_more = Pages(1);
    EXPECT_EQ(book(0).AddPages(one_more.data(), 1), 0);
    EXPECT_EQ(book(0).PageCount(), 150);

    Add(1, 5);
    // Deleting 6 of 5 pages is refused as a whole and removes none, while deleting 2 leaves 3.
    EXPECT_EQ(book(1).DeletePages(6), 0);
    EXPECT_EQ(book(1).PageCount(), 5);
    EXPECT_EQ(book(1).DeletePages(2), 1);
    EXPECT_EQ(book(1).PageCount(), 3);

    EXPECT_EQ(book(2).Show(1), 0);
    EXPECT_FALSE(book(2).IsShown());
    for (int page : {0, 151, 4})
        EXPECT_EQ(book(1).TurnToPage(page), 0u) << page; // out of range, beyond the count, not shown
    // The three boxes belong to the refused add, delete and show. The TurnToPage calls above fail
    // by their return value alone.
    EXPECT_EQ(script().Asked().size(), 3u);
}

TEST_F(Notebooks, ANotebookMadeWithTooManyPagesSaysSoOnceAndHasNone)
{
    script().Box("", messages::kTooManyPages, MBID_OK);
    const std::vector<NoteBookPage> pages = Pages(MAX_NR_OF_PAGES + 1);
    NoteBook made(owner(), pages.data(), MAX_NR_OF_PAGES + 1);
    // The pages are not cut down to the limit: with 151 offered, none is taken, yet the owner is
    // still set.
    EXPECT_EQ(made.PageCount(), 0);
    EXPECT_EQ(made.Owner(), owner());
    EXPECT_EQ(script().Asked().size(), 1u);
}

TEST_F(Notebooks, AnEleventhNotebookIsRefusedAndStaysUnusable)
{
    std::vector<std::unique_ptr<NoteBook>> more;
    // The fixture's own notebooks use up places too, so only the difference to the limit is
    // created here.
    while (more.size() + kNotebookCount < MAX_NR_OF_NOTEBOOKS)
        more.push_back(std::make_unique<NoteBook>());
    // Five answers are enough for the constructor and the four refused calls below; Index and
    // PageCount are plain queries.
    for (int k = 0; k < 5; ++k)
        script().Box("", messages::kTooManyNotebooks, MBID_OK);
    NoteBook eleventh;
    EXPECT_EQ(eleventh.Index(), -1);
    const std::vector<NoteBookPage> pages = Pages(1);
    EXPECT_EQ(eleventh.AddPages(pages.data(), 1), 0);
    EXPECT_EQ(eleventh.DeletePages(0), 0);
    EXPECT_EQ(eleventh.Show(1), 0);
    EXPECT_EQ(eleventh.SetTitleAndFrame("Titel", {}, 0), 0u);
    EXPECT_EQ(eleventh.PageCount(), 0);
}

TEST_F(Notebooks, ShowLoadsTheStartPageWithTheCreationParameterAndPlacesTheFrame)
{
    Add(0, 3);
    // Start pages count from 1 and PageWindow from 0, so start page 2 is window index 1.
    Open(0, 2);
    const HWND second = book(0).PageWindow(1);
    ASSERT_NE(second, 0u);
    const std::vector<PageEvent> init = test_pages::EventsOf(second, WM_INITDLG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].mp2, MPFROMP(&pc()));
    EXPECT_NE(book(0).PageWindow(0), 0u) << "the first page is shown on the way";
    EXPECT_EQ(book(0).PageWindow(2), 0u) << "pages load when they are turned to";
    EXPECT_EQ(WinQueryWindowString(book(0).Frame()), "QUENDAL: Koordinatensystem");
    EXPECT_EQ(book(0).Show(1), 0) << "a shown notebook is not shown again";

    // Page area plus the room for tabs and buttons, at a screen factor of 1.
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(book(0).Frame(), &swp));
    const double f = book(0).ScreenFactor();
    EXPECT_EQ(swp.x, 2);
    // The width is rounded up and the height down. At factor 1 that gives 213 by 211 dialog units;
    // at 1.25 the margins 36.25 and 48.75 would become 37 and 48, so 221 by 220.
    EXPECT_EQ(swp.cx, (184 + static_cast<LONG>(std::ceil(f * 29))) * pm::kDialogUnitX);
    EXPECT_EQ(swp.cy, (172 + static_cast<LONG>(std::floor(f * 39))) * pm::kDialogUnitY);

    // A start page beyond the count shows the first page.
    Add(1, 2);
    Open(1, 7);
    EXPECT_NE(book(1).PageWindow(0), 0u);
    EXPECT_EQ(book(1).PageWindow(1), 0u);
}

TEST(NotebookFrame, TheMarginFactorGrowsOnBothSidesOfAScreenOf1024Pixels)
{
    struct Case {
        LONG width;
        double factor;
    };
    // The factor is the larger of the width and 1024 divided by the smaller: 1280 / 1024 = 1.25,
    // but 1024 / 800 = 1.28. A width of 0 gives 1.0 instead of a division by zero.
    for (const Case c : {Case{1024, 1.0}, Case{1280, 1.25}, Case{800, 1.28}, Case{640, 1.6}, Case{0, 1.0}})
        EXPECT_DOUBLE_EQ(NoteBook::ScreenFactorOf(c.width), c.factor) << c.width;
}

TEST_F(Notebooks, TurningPagesTellsTheOwnerTheOldAndTheNewIndex)
{
    Add(0, 8);
    Open(0);
    EXPECT_TRUE(EventsOf(ids::kMsgPageChanged).empty()) << "the first page is no change";
    TurnByUser(0, 2);
    TurnByUser(0, 5);
    ASSERT_TRUE(Pump([&] { return EventsOf(ids::kMsgPageChanged).size() == 2; }));
    const ui_test::OwnerEvent last = EventsOf(ids::kMsgPageChanged).back();
    EXPECT_EQ(last.mp1, 0u);
    // The new index is in the high word and the old one in the low word: the last turn went from 2
    // to 5. The first parameter is the notebook's index.
    EXPECT_EQ(last.mp2, 0x00050002u);
    // The owner made the page left store and refreshed the page turned to.
    const std::vector<PageEvent> applies = test_pages::EventsOf(book(0).PageWindow(2), WM_COMMAND);
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(applies[0].id, ids::kCmdApplyCoordinates);
    EXPECT_EQ(applies[0].mp2, ids::kApplyPageLeft);
    EXPECT_EQ(test_pages::EventsOf(book(0).PageWindow(5), ids::kMsgRefreshPage).size(), 1u);
    // TurnToPage counts from 1, so this goes to index 1. A turn made by the program is reported to
    // the owner just like the user's.
    EXPECT_EQ(book(0).TurnToPage(2), 1u);
    EXPECT_TRUE(Pump([&] { return EventsOf(ids::kMsgPageChanged).size() == 3; }));
}

TEST_F(Notebooks, APageMarkedToSkipPassesTheUserOnToTheNextMinorPage)
{
    const std::vector<NoteBookPage> pages = {
        test_pages::Recording("~Allgemein", BKA_MAJOR, pc()),
        test_pages::Recording("Graph 1", BKA_MAJOR, pc(), 1),
        test_pages::Recording("~Files", BKA_MINOR, pc()),
    };
    ASSERT_EQ(book(1).AddPages(pages.data(), 3), 1);
    Open(1);
    TurnByUser(1, 2);
    EXPECT_EQ(book(1).PageWindow(1), 0u) << "a skipped page is never loaded";
    EXPECT_EQ(WinSendMsg(Control(1), BKM_QUERYTOPPAGEID, 0, 0), PageIds(1)[2]);
}

TEST_F(Notebooks, TabsAreAsWideAsTheirWidestTextWithoutItsMnemonic)
{
    const std::vector<NoteBookPage> pages = {
        test_pages::Recording("~Allgemein", BKA_MAJOR, pc()),
        test_pages::Recording("~Files", BKA_MINOR, pc()),
        test_pages::Recording("D~arstellung", BKA_MINOR, pc()),
    };
    ASSERT_EQ(book(1).AddPages(pages.data(), 3), 1);
    book(1).SetTabbedStyle(false);
    Open(1);
    const HPS ps = WinGetPS(Control(1));
    // Measures a text in the control's own presentation space; the x of TXTBOX_CONCAT is where a
    // following text would begin.
    auto width = [&](const char* text) {
        POINTL box[TXTBOX_COUNT];
        GpiQueryTextBox(ps, static_cast<LONG>(std::strlen(text)), text, TXTBOX_COUNT, box);
        return box[TXTBOX_CONCAT].x;
    };
    // Only major tabs count here: the minor "Darstellung" has no influence, and the mnemonic's '~'
    // is not measured.
    EXPECT_EQ(book(1).MajorTabWidth(), width("Allgemein") + 10);
    // The classic style makes the frame wider by the major tabs.
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(book(1).Frame(), &swp));
    const double f = book(1).ScreenFactor();
    EXPECT_EQ(swp.cx, (184 + static_cast<LONG>(std::ceil(f * 29))) * pm::kDialogUnitX + width("Allgemein"));
    WinReleasePS(ps);
}

TEST_F(Notebooks, AddingAndDeletingPagesWhileShownChangesTheControlAndEndsLoadedPages)
{
    Add(2, 2);
    Open(2);
    // These pages go into a control that already exists, so its ids must grow from 2 to 4.
    Add(2, 2, BKA_MINOR);
    EXPECT_EQ(PageIds(2).size(), 4u);
    TurnByUser(2, 3);
    const HWND last = book(2).PageWindow(3);
    // Pages are deleted from the end, so the loaded page at index 3 is among them. Its window must
    // be gone, and it must have received WM_DESTROY exactly once.
    EXPECT_EQ(book(2).DeletePages(2), 1);
    EXPECT_EQ(PageIds(2).size(), 2u);
    EXPECT_FALSE(WinIsWindow(0, last));
    EXPECT_EQ(test_pages::EventsOf(last, WM_DESTROY).size(), 1u);
}

// An owner in a thread of its own that serves nothing until it is let go: a notebook thread that
// tells it that it has ended waits in that send, so it is sure to run until then.
class HeldOwner {
public:
    HeldOwner()
        : thread_([this] {
              // A PM window belongs to the thread that creates it, so queue and window are made,
              // served and destroyed in this thread.
              const HMQ queue = WinCreateMsgQueue(0, 0);
              window_ = ui_test::CreateOwnerWindow();
              made_.set_value();
              // No messages are fetched during this wait, so a send from another thread to the
              // window stays blocked until LetGo.
              let_go_.get_future().wait();
              QMSG message;
              while (WinGetMsg(0, &message, 0, 0, 0))
                  WinDispatchMsg(0, &message);
              WinDestroyWindow(window_);
              WinDestroyMsgQueue(queue);
          })
    {
        // Window() may be read only after the thread has stored the handle; the promise guarantees
        // this order.
        made_.get_future().wait();
    }
    // The order matters: without LetGo the thread would never reach its message loop, and without
    // WM_QUIT the loop would never end, so join would hang in either case.
    ~HeldOwner()
    {
        LetGo();
        WinPostMsg(window_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HeldOwner(const HeldOwner&) = delete;
    HeldOwner& operator=(const HeldOwner&) = delete;
    HWND Window() const { return window_; }
    void LetGo()
    {
        // The test and the destructor both call this, and a second set_value on the same promise
        // would throw.
        if (!let_go_done_.exchange(true))
            let_go_.set_value();
    }

private:
    HWND window_ = 0;
    std::promise<void> made_;
    std::promise<void> let_go_;
    std::atomic<bool> let_go_done_{false};
    // Declared last so that the promises and the flag exist before the thread starts to use them.
    std::thread thread_;
};

TEST_F(Notebooks, AClosedNotebookTellsItsOwnerAndCanBeShownOnceItsThreadHasEnded)
{
    Add(0, 2);
    Open(0);
    const HWND page = book(0).PageWindow(0);
    {
        HeldOwner held;
        // The owner must be exchanged before Close, so that the notice of the end goes to the
        // window that does not answer yet.
        book(0).SetOwner(held.Window());
        EXPECT_EQ(book(0).Close(1, 0), 1);
        // Until the old thread is gone the notebook refuses to show, as the control dialog expects.
        EXPECT_EQ(book(0).Show(1), 0);
        // WaitClosed could not succeed before this, since the notebook's thread is still waiting
        // in its send.
        held.LetGo();
        ASSERT_TRUE(WaitClosed(0));
    }
    book(0).SetOwner(owner());
    ASSERT_EQ(EventsOf(ids::kMsgNotebookEnded).size(), 1u);
    EXPECT_EQ(EventsOf(ids::kMsgNotebookEnded)[0].mp1, 0u);
    EXPECT_FALSE(WinIsWindow(0, page));
    EXPECT_EQ(book(0).PageWindow(0), 0u);
    Open(0);
    EXPECT_EQ(book(0).Close(0, 1), 1);
    EXPECT_FALSE(book(0).IsShown());
    // Gives a notice sent by mistake time to arrive; an immediate count would prove nothing.
    ui_test::PumpFor(100ms);
    EXPECT_EQ(EventsOf(ids::kMsgNotebookEnded).size(), 1u) << "notify 0 tells nobody";
}

TEST_F(Notebooks, TheTargetLockHeldTooLongRefusesAndReports)
{
    Add(1, 1);
    Open(1);
    script().Box("QUENDAL: Graph(en)", messages::kTargetLockBusy, MBID_OK);
    ASSERT_TRUE(notebook_module::EnterTargetLock(9));
    const auto started = std::chrono::steady_clock::now();
    const std::vector<NoteBookPage> pages = Pages(1);
    EXPECT_EQ(book(1).AddPages(pages.data(), 1), 0);
    // The add keeps trying for at least 44 * 60 ms = 2.64 s before it gives up. The lock counts as
    // held even for the thread that entered it, so the refusal shows up within one thread.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 44 * 60ms);
    notebook_module::LeaveTargetLock();
    // The refused add has changed neither the notebook's own count nor the control.
    EXPECT_EQ(book(1).PageCount(), 1);
    EXPECT_EQ(PageIds(1).size(), 1u);
}

TEST_F(Notebooks, AWindowThatCannotBeMadeGivesTheLockBackAndEndsTheThread)
{
    Add(0, 1);
    Add(1, 1);
    notebook_module::RefuseWindowsForTesting(true);
    // Show still reports success, because the window fails only later, in the notebook's thread;
    // the end of that thread and its notice to the owner are the visible signs.
    EXPECT_EQ(book(0).Show(1), 1);
    ASSERT_TRUE(WaitClosed(0));
    notebook_module::RefuseWindowsForTesting(false);
    ASSERT_TRUE(Pump([&] { return !EventsOf(ids::kMsgNotebookEnded).empty(); }));
    // The next notebook is not kept waiting for the flag.
    Open(1);
    // Entering succeeds only if the failed start and the normal one have both given the lock back.
    EXPECT_TRUE(notebook_module::EnterTargetLock(9));
    notebook_module::LeaveTargetLock();
}

} // namespace

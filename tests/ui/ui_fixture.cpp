// The user-interface test fixture.
#include "tests/ui/ui_fixture.h"

#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "platform/pm/testing.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/style_resources.h"
#include "tests/common/wait_until.h"
#include "tests/ui/test_pages.h"

#include <string>

namespace ui_test {

namespace {

// Stands in for the control dialog and the drawing thread, so that a test can drive the notebooks
// by itself. Pump is the hub: it drains the test thread's queue until a condition holds, and
// meanwhile OwnerProc records what the notebooks send and answers it through g_control. SetUp
// needs the window class registered before the owner window is created, and the owner before the
// notebooks can be given it. A page's drawing request is taken by polling COMMAND_SEM, reading
// COMMAND and then resetting both.
constexpr char kOwnerClass[] = "TestControlDialog";
constexpr ULONG kPumpMarker = WM_USER + 777;

std::mutex g_events_mutex;
std::vector<OwnerEvent> g_events;
// OwnerProc and the pump are plain functions without access to the fixture, so they reach the
// control block here. It is set before the owner window exists and cleared before the block is
// freed.
PlotControl* g_control = nullptr;

void Record(ULONG msg, MPARAM mp1, MPARAM mp2)
{
    std::lock_guard lock(g_events_mutex);
    g_events.push_back({msg, mp1, mp2});
}

HWND PageWindowOf(int notebook, int page)
{
    NoteBook* book = g_control->NOTEBOOKS[notebook];
    return book != nullptr ? book->PageWindow(page) : 0;
}

// What the control dialog does with the notebooks' messages: the page left stores its values,
// the page turned to is refreshed, a page's OK closes its notebook.
MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    const int notebook = static_cast<int>(LONGFROMMP(mp1));
    switch (msg) {
    case ids::kMsgPageChanged: {
        Record(msg, mp1, mp2);
        const int left = SHORT1FROMMP(mp2), entered = SHORT2FROMMP(mp2);
        // Page index -1 means the notebook has no current page, so nothing is applied. Equal
        // indices mean no page was left: Open(0, 1) stores 0 first, and a message with 0 for both
        // only refreshes.
        if (g_control->NOTEBOOK_PAGE[notebook] != -1 && left != entered)
            if (const HWND page = PageWindowOf(notebook, left))
                WinSendMsg(page, WM_COMMAND, MPFROMSHORT(page_protocol::CommandsOf(notebook).apply),
                           ids::kApplyPageLeft);
        g_control->NOTEBOOK_PAGE[notebook] = entered;
        // WinSendMsg returns after the page has handled the message, so the page left has stored
        // its values before this one is refreshed from them.
        if (const HWND page = PageWindowOf(notebook, entered))
            WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
        return 0;
    }
    case ids::kMsgCloseNotebook:
        Record(msg, mp1, mp2);
        g_control->NOTEBOOKS[notebook]->Close(1, 0);
        g_control->NOTEBOOK_PAGE[notebook] = -1;
        return 0;
    case ids::kMsgNotebookEnded:
        Record(msg, mp1, mp2);
        g_control->NOTEBOOK_PAGE[notebook] = -1;
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void PumpOnce()
{
    // The marker queues behind what is already waiting, so the loop handles that backlog and then
    // stops. Without it WinGetMsg would block on an empty queue and the caller's condition would
    // not be checked again.
    WinPostMsg(NULLHANDLE, kPumpMarker, 0, 0);
    QMSG message;
    while (WinGetMsg(0, &message, 0, 0, 0) && message.msg != kPumpMarker)
        WinDispatchMsg(0, &message);
    WinWaitServing(5);
}

// Every notebook thread waits for input: what it was handling when the condition held is done.
bool NotebooksWaitForInput()
{
    if (g_control == nullptr)
        return true;
    for (NoteBook* book : g_control->NOTEBOOKS)
        if (book != nullptr)
            for (int page = 0; page < book->PageCount(); ++page)
                if (const HWND window = book->PageWindow(page); window != 0) {
                    if (!pm::WaitsForInput(window))
                        return false;
                    break; // one page stands for its notebook's thread
                }
    return true;
}

} // namespace

bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    // Both waits share one deadline: with a limit of 5 s and a condition met after 4 s, 1 s is
    // left for the notebook threads to settle. Only the first wait decides the result.
    const auto deadline = wait_until::Clock::now() + limit;
    if (!wait_until::Until(done, deadline, PumpOnce))
        return false;
    // A handler on a notebook thread may still be going through its controls: let it finish. A
    // thread that stays busy (a wait outside the layer) is not waited for beyond the limit.
    wait_until::Until(NotebooksWaitForInput, deadline, PumpOnce);
    return true;
}

void PumpFor(std::chrono::milliseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    // The condition is the elapsed time itself, so the limit must be longer than the span: 200 ms
    // runs with a limit of 1200 ms.
    Pump([&] { return std::chrono::steady_clock::now() >= until; }, span + 1s);
}

HWND ShownPopup(HWND owner, ULONG id)
{
    HWND popup = 0;
    // The window is looked up anew in each round because the handle may change while waiting. The
    // time-out result is dropped, so the return line checks again and turns a popup that exists
    // but is hidden into 0.
    Pump([&] { return (popup = WinWindowFromID(owner, id)) != 0 && WinIsWindowVisible(popup); });
    return popup != 0 && WinIsWindowVisible(popup) ? popup : 0;
}

std::vector<ShownStyleDialog> ShownStyleDialogs()
{
    std::vector<ShownStyleDialog> shown = OpenStyleDialogs();
    std::erase_if(shown, [](const ShownStyleDialog& open) { return !WinIsWindowVisible(open.dialog); });
    return shown;
}

HWND CreateOwnerWindow()
{
    return WinCreateWindow(HWND_OBJECT, kOwnerClass, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
}

void UiTest::SetUp()
{
    control_ = std::make_unique<PlotControl>();
    g_control = control_.get();
    {
        std::lock_guard lock(g_events_mutex);
        // The list outlives the fixture object, so events of the previous test would otherwise be
        // counted in this one.
        g_events.clear();
    }
    OpenLayer(0);
    InstallHost(*control_);
    style_resources::Register();
    test_pages::Register(*control_);
    WinRegisterClass(0, kOwnerClass, OwnerProc, 0, 4);
    owner_ = CreateOwnerWindow();
    notebooks_.emplace(*control_);
    notebooks_->SetOwner(owner_);
}

void UiTest::TearDown()
{
    // The notebooks go first, while their owner window, the host and the layer still exist. The
    // control block they refer to is freed last.
    notebooks_.reset();
    ReportLeftoverAnswers();
    WinDestroyWindow(owner_);
    RemoveHost();
    CloseLayer();
    g_control = nullptr;
    control_.reset();
}

void UiTest::Open(int notebook, int start_page)
{
    static constexpr const char* kTitles[] = {"QUENDAL: Koordinatensystem", "QUENDAL: Graph(en)",
                                              "QUENDAL: Beschriftungen/Vektoren"};
    book(notebook).SetTitleAndFrame(kTitles[notebook], {2 + 100 * notebook, 2 + 75 * notebook, 184, 172},
                                    FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER | FCF_TASKLIST);
    // Pages count from 1 in the parameter and from 0 in the control block, so start page 1 is
    // stored as 0. It is set before Show so that OwnerProc already finds a current page.
    pc().NOTEBOOK_PAGE[notebook] = start_page - 1;
    // Show is called again in each pump round until it returns 1, for at most 2 s.
    ASSERT_TRUE(Pump([&] { return book(notebook).Show(start_page) == 1; }, 2s));
    // A start page beyond the last one waits for the first page instead: start page 7 in a
    // notebook of 6 waits for index 0.
    const int page = start_page <= book(notebook).PageCount() ? start_page - 1 : 0;
    ASSERT_TRUE(Pump([&] { return book(notebook).PageWindow(page) != 0; }));
}

bool UiTest::WaitClosed(int notebook, std::chrono::milliseconds limit)
{
    return Pump([&] { return !book(notebook).IsShown(); }, limit);
}

std::vector<OwnerEvent> UiTest::Events() const
{
    std::lock_guard lock(g_events_mutex);
    return g_events;
}

std::vector<OwnerEvent> UiTest::EventsOf(ULONG msg) const
{
    std::vector<OwnerEvent> found;
    for (const OwnerEvent& e : Events())
        if (e.msg == msg)
            found.push_back(e);
    return found;
}

void UiTest::DrawingIdle()
{
    SetEventSemReset(pc().COMMAND_SEM);
    pc().COMMAND = kCommandNone;
}

std::int16_t UiTest::TakeRequest()
{
    // A zero timeout only polls. COMMAND is read after the semaphore was found posted, and
    // DrawingIdle then resets both so that the same request is not taken twice.
    if (DosWaitEventSem(pc().COMMAND_SEM, 0) != NO_ERROR)
        return 0;
    const std::int16_t command = pc().COMMAND;
    DrawingIdle();
    return command;
}

std::int16_t UiTest::WaitForRequest()
{
    // A time-out is recorded as a failure but does not end the test; TakeRequest then gives 0 if
    // there is still no request.
    EXPECT_TRUE(Pump([&] { return DosWaitEventSem(pc().COMMAND_SEM, 0) == NO_ERROR; })) << "no drawing was requested";
    return TakeRequest();
}

} // namespace ui_test

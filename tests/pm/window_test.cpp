/*
 * Checks windows, dialogs, timers and pointers of the PM layer through its own API calls. The
 * window procedures are plain functions or lambdas without captures, so they report through
 * globals, which outlive a test; the tests clear the message list and the tick counter before they
 * rely on them. PumpFor() plays the message loop, and posted messages reach a procedure of the
 * test's thread only while it runs. A test that makes windows creates a message queue first and
 * destroys it last; the pointer test makes none and listens through a RecordingPresenter.
 */
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "tests/common/wait_until.h"
#include "tests/pm/recording_presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr ULONG kTickingTemplate = 4400;
constexpr ULONG kTimerId = 5;
constexpr ULONG kCloseNow = 900;

std::vector<ULONG> g_messages;
// Atomic, because TickingProc may run on a thread other than the one that reads them.
std::atomic<int> g_ticks{0};
std::atomic<std::thread::id> g_destroyed_on{};

// Serves this thread's queue for the given time, in rounds that each empty the queue and then wait
// briefly.
void PumpFor(std::chrono::milliseconds span)
{
    const auto serve = [] {
        // WinGetMsg waits on an empty queue, so each round posts a marker and ends when that comes
        // back; what was queued before it is dispatched first.
        WinPostMsg(NULLHANDLE, WM_USER + 98, 0, 0);
        QMSG msg;
        while (WinGetMsg(0, &msg, 0, 0, 0) && msg.msg != WM_USER + 98)
            WinDispatchMsg(0, &msg);
        WinWaitServing(5);
    };
    // Nothing is waited for: the messages are served until the span has passed.
    wait_until::Until([] { return false; }, span, serve);
}

TEST(Windows, AWindowProcedureAnsweringCreateWithTrueAbortsTheCreation)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    WinRegisterClass(
        1, "Refusing",
        [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            g_messages.push_back(msg);
            return msg == WM_CREATE ? TRUE : WinDefWindowProc(hwnd, msg, mp1, mp2);
        },
        0, 4);
    g_messages.clear();
    EXPECT_EQ(WinCreateWindow(HWND_OBJECT, "Refusing", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr), 0u);
    EXPECT_EQ(g_messages, (std::vector<ULONG>{WM_CREATE, WM_DESTROY}));
    // A refusing client takes its frame with it.
    ULONG flags = FCF_TITLEBAR;
    HWND client = 1;
    EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Refusing", "Buch", 0, 0, 10000, &client), 0u);
    WinDestroyMsgQueue(hmq);
}

// A modeless dialog that ticks and, on its command, dismisses and destroys itself.
MRESULT TickingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: WinStartTimer(1, hwnd, kTimerId, 10); return 0;
    case WM_TIMER: ++g_ticks; return 0;
    case WM_DESTROY: g_destroyed_on = std::this_thread::get_id(); return 0;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == kCloseNow) {
            // Dismissing only hides a modeless dialog; the window itself lives on until
            // WinDestroyWindow.
            WinDismissDlg(hwnd, DID_OK);
            WinDestroyWindow(hwnd);
        }
        return 0;
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void RegisterTickingTemplate()
{
    pm::RegisterDialogTemplate(kTickingTemplate, pm::DialogTemplate{"Monitor", FCF_TITLEBAR, 0, 0, 50, 20, {}, 0});
}

TEST(Windows, ADismissedModelessDialogDestroyedByItselfTicksNoMore)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    RegisterTickingTemplate();
    const HWND dialog = WinLoadDlg(HWND_DESKTOP, 0, TickingProc, 0, kTickingTemplate, nullptr);
    ASSERT_NE(dialog, 0u);
    g_ticks = 0;
    // Sixty milliseconds leave room for about six ticks of the 10 ms timer; one is enough to pass,
    // since a busy machine may serve fewer.
    PumpFor(std::chrono::milliseconds(60));
    EXPECT_GT(g_ticks.load(), 0);
    // Posted, not sent: TickingProc destroys the dialog only in the next PumpFor().
    WinPostMsg(dialog, WM_COMMAND, kCloseNow, 0);
    PumpFor(std::chrono::milliseconds(20));
    EXPECT_FALSE(WinIsWindow(0, dialog));
    const int ticks = g_ticks;
    PumpFor(std::chrono::milliseconds(60));
    EXPECT_EQ(g_ticks.load(), ticks);
    WinDestroyMsgQueue(hmq);
}

TEST(Windows, AWindowOfAnotherThreadIsDestroyedOnItsOwnThread)
{
    RegisterTickingTemplate();
    std::atomic<HWND> dialog{0};
    std::atomic<bool> loaded{false};
    std::atomic<bool> stop{false};
    std::thread::id owner_thread;
    std::thread owner([&] {
        HMQ q = WinCreateMsgQueue(1, 0);
        dialog = WinLoadDlg(HWND_DESKTOP, 0, TickingProc, 0, kTickingTemplate, nullptr);
        // Set after dialog, so the waiting test thread sees the finished handle once its loop
        // ends.
        loaded = true;
        // The owner gets no messages here; WinWaitServing lets it carry out calls from other
        // threads, such as the destruction below.
        while (!stop)
            WinWaitServing(5);
        WinDestroyMsgQueue(q);
    });
    // Taken before the join, after which get_id() would give an empty id.
    owner_thread = owner.get_id();
    HMQ hmq = WinCreateMsgQueue(1, 0);
    while (!loaded)
        std::this_thread::yield();
    EXPECT_NE(dialog.load(), 0u);
    // Has to return only after the owner has handled WM_DESTROY, since the checks follow at once.
    EXPECT_TRUE(WinDestroyWindow(dialog));
    EXPECT_FALSE(WinIsWindow(0, dialog));
    EXPECT_EQ(g_destroyed_on.load(), owner_thread);
    stop = true;
    owner.join();
    WinDestroyMsgQueue(hmq);
}

TEST(Windows, MinimisingAndRestoringAFrameTellsItsClientOncePerChange)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    WinRegisterClass(
        1, "MinMaxClient",
        [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            // Keeps the flags from the SWP, not the message number, to tell minimising from
            // restoring.
            if (msg == WM_MINMAXFRAME)
                g_messages.push_back(PVOIDFROMMP<SWP>(mp1)->fl);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        },
        0, 4);
    ULONG flags = FCF_TITLEBAR | FCF_MINBUTTON;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "MinMaxClient", "Graph", 0, 0, 1, &client);
    g_messages.clear();
    WinSetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_MINIMIZE);
    WinSetWindowPos(frame, HWND_BOTTOM, 0, 0, 0, 0, SWP_MINIMIZE); // already minimised
    // Passing false undoes the minimising, which has to reach the client as SWP_RESTORE.
    pm::MinimizeByUser(frame, false);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(g_messages, (std::vector<ULONG>{SWP_MINIMIZE, SWP_RESTORE}));
    SWP swp;
    WinQueryWindowPos(frame, &swp);
    EXPECT_FALSE(swp.fl & SWP_MINIMIZE);
    EXPECT_TRUE(swp.fl & SWP_SHOW);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
}

TEST(Windows, MouseMovesNotYetServedAreMergedIntoTheLatest)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    WinRegisterClass(
        1, "MouseClient",
        [](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            // Packs the message into the upper half and the x position into the lower 16 bits, so
            // one number checks both.
            if (msg == WM_MOUSEMOVE || msg == WM_BUTTON1DBLCLK)
                g_messages.push_back(msg << 16 | SHORT1FROMMP(mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        },
        0, 4);
    const HWND hwnd = WinCreateWindow(HWND_OBJECT, "MouseClient", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    g_messages.clear();
    for (LONG x = 1; x <= 5; ++x)
        pm::MoveMouse(hwnd, x, 7);
    pm::DoubleClickAt(hwnd, 1, 5, 7);
    // Must not be merged with the moves before the double click: the expected list keeps 5, the
    // click, then 9.
    pm::MoveMouse(hwnd, 9, 7);
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(g_messages,
              (std::vector<ULONG>{WM_MOUSEMOVE << 16 | 5, WM_BUTTON1DBLCLK << 16 | 5, WM_MOUSEMOVE << 16 | 9}));
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
}

TEST(Windows, ALockedPointerStaysUntilItsTimeIsUp)
{
    pm_test::RecordingPresenter presenter;
    const HPOINTER busy = WinLoadPointer(HWND_DESKTOP, 0, 303);
    const HPOINTER cross = WinLoadPointer(HWND_DESKTOP, 0, 144);
    ASSERT_NE(busy, 0u);
    ASSERT_NE(cross, 0u);
    EXPECT_EQ(pm::PointerShapeOf(busy), pm::PointerShape::Wait);
    EXPECT_EQ(pm::PointerShapeOf(WinLoadPointer(HWND_DESKTOP, 0, 304)), pm::PointerShape::Busy);
    EXPECT_EQ(pm::PointerShapeOf(cross), pm::PointerShape::Cross);
    WinLockPointerUpdate(HWND_DESKTOP, busy, 50);
    WinSetPointer(HWND_DESKTOP, cross); // the graph window's own pointer waits
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), busy);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    WinSetPointer(HWND_DESKTOP, cross);
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), cross);
    // Of the two calls that set the cross, only one may show up here.
    EXPECT_EQ(presenter.Calls(), (std::vector<std::string>{"locked " + std::to_string(busy) + " for 50",
                                                           "pointer " + std::to_string(cross)}));
}

} // namespace

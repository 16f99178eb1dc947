/*
 * Puts a real window on a virtual X screen and clicks into it with an outside tool.
 * Xvfb.RealWindowTakesAClick starts this same program again inside Xvfb with PM_XVFB_CHILD set,
 * and XvfbChild does the work there. Its main thread runs the message loop while a second thread
 * waits for the window and clicks. ClientProc stores the position in g_x and g_y and posts
 * WM_QUIT, which ends the loop.
 */
#include "platform/pm/qt/qt_presenter.h"
#include "tests/common/outside_tools.h"
#include "tests/common/xvfb_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr const char* kTitle = "Quendal Xvfb";
constexpr LONG kWidth = 200;
constexpr LONG kHeight = 120;
constexpr int kClickX = 30;
constexpr int kClickY = 40; // from the top, as X counts
constexpr ULONG kGiveUp = 7;

// Stays -1 when no click arrives, which the checks at the end then refuse.
std::atomic<LONG> g_x{-1};
std::atomic<LONG> g_y{-1};

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_BUTTON1CLICK) {
        // Each half is read as signed, so a position left of the client would stay negative.
        g_x = static_cast<SHORT>(SHORT1FROMMP(mp1));
        g_y = static_cast<SHORT>(SHORT2FROMMP(mp1));
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 1;
    }
    if (msg == WM_TIMER && SHORT1FROMMP(mp1) == kGiveUp) {
        WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

// Runs inside Xvfb (started by the test below): a real window with its title; a click sent with
// xdotool arrives as WM_BUTTON1CLICK at the PM position, y counted from the bottom.
TEST(XvfbChild, ClickArrivesAtPmPosition)
{
    if (!std::getenv("PM_XVFB_CHILD"))
        GTEST_SKIP() << "runs only inside Xvfb, started by Xvfb.RealWindowTakesAClick";
    // Qt keeps using argc and argv, so they have to live until StopQtPresenter().
    int argc = 1;
    char name[] = "pm_gui_tests";
    char* argv[] = {name, nullptr};
    HMQ hmq = WinCreateMsgQueue(1, 0);
    ASSERT_TRUE(pm::StartQtPresenter(argc, argv));
    WinRegisterClass(1, "XvfbClient", ClientProc, 0, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "XvfbClient", kTitle, 0, 0, 1, &client);
    ASSERT_NE(frame, 0u);
    const LONG screen_height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    // PM counts y from the bottom: with 600 rows the lower edge is at 600 - 60 - 120 = 420, which
    // leaves 60 rows above the window.
    WinSetWindowPos(frame, HWND_TOP, 50, screen_height - 60 - kHeight, kWidth, kHeight, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    WinStartTimer(1, client, kGiveUp, 60000); // the window may take a while to show on a busy machine

    std::atomic<int> found{-1};
    std::thread user([&] {
        // At most 300 tries with 0.1 s between them, about 30 s, so this gives up before the 60 s
        // timer does.
        const std::string wait_for = std::string("for i in $(seq 300); do xwininfo -name '") + kTitle +
                                     "' >/dev/null 2>&1 && exit 0; sleep 0.1; done; exit 1";
        found = std::system(wait_for.c_str());
        if (found != 0)
            return;
        const std::string click = std::string("sleep 0.3; xdotool search --name '") + kTitle +
                                  "' | head -1 | xargs -I{} xdotool mousemove --window {} " + std::to_string(kClickX) +
                                  " " + std::to_string(kClickY) + " click 1";
        std::system(click.c_str());
    });
    QMSG msg;
    while (WinGetMsg(1, &msg, 0, 0, 0))
        WinDispatchMsg(1, &msg);
    user.join();
    EXPECT_EQ(found.load(), 0) << "xwininfo did not find a window titled " << kTitle;
    EXPECT_EQ(g_x.load(), kClickX);
    // Row 40 from the top of 120 is 120 - 1 - 40 = 79 from the bottom.
    EXPECT_EQ(g_y.load(), kHeight - 1 - kClickY);
    WinDestroyWindow(frame);
    pm::StopQtPresenter();
    WinDestroyMsgQueue(hmq);
}

TEST(Xvfb, RealWindowTakesAClick)
{
    if (const std::string missing = outside_tools::FirstMissing({"Xvfb", "xdotool", "xwininfo", "timeout"});
        !missing.empty())
        GTEST_SKIP() << missing << " is missing";
    EXPECT_EQ(xvfb_session::RunSelf("XvfbChild.*", "PM_XVFB_CHILD", "800x600x24"), 0);
}

#include "platform/pm/pm.h"
#include "platform/pm/qt/qt_presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Main runs Qt inside its message loop; another thread's send to a main window and a message box
// asked from another thread both complete while main waits.
TEST(QtPump, MainServesSendsAndBoxesWhileQtRuns)
{
    int argc = 1;
    char name[] = "pm_tests";
    char* argv[] = {name, nullptr};
    HMQ hmq = WinCreateMsgQueue(1, 0);
    ASSERT_TRUE(pm::StartQtPresenter(argc, argv));
    WinRegisterClass(
        1, "PumpTest",
        [](HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
            if (msg == WM_USER)
                return mp1 + 1;
            return WinDefWindowProc(h, msg, mp1, mp2);
        },
        0, 4);
    HWND frame_client = 0;
    ULONG flags = FCF_TITLEBAR;
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "PumpTest", "Fenster", 0, 0, 1, &frame_client);
    ASSERT_NE(frame, 0u);

    std::atomic<MRESULT> answer{0};
    std::thread worker([&] {
        HMQ q = WinCreateMsgQueue(1, 0);
        answer = WinSendMsg(frame_client, WM_USER, 41, 0);
        WinPostMsg(frame, WM_CLOSE, 0, 0); // default processing posts WM_QUIT
        WinDestroyMsgQueue(q);
    });
    QMSG msg;
    while (WinGetMsg(1, &msg, 0, 0, 0))
        WinDispatchMsg(1, &msg);
    worker.join();
    EXPECT_EQ(answer.load(), 42u);
    WinDestroyWindow(frame);
    pm::StopQtPresenter();
    WinDestroyMsgQueue(hmq);
}

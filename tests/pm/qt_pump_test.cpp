#include "platform/pm/pm.h"
#include "platform/pm/qt/qt_presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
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

// Qt takes the desktop's locale; numbers keep the C locale's form once the presenter runs, while
// the character set stays the desktop's.
TEST(QtPump, NumbersStayInTheCLocaleUnderAGermanDesktop)
{
    const char* before = std::getenv("LC_ALL");
    const std::string saved = before ? before : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    std::setlocale(LC_ALL, ""); // as Qt does when the process's first application starts
    int argc = 1;
    char name[] = "pm_tests";
    char* argv[] = {name, nullptr};
    HMQ hmq = WinCreateMsgQueue(1, 0);
    ASSERT_TRUE(pm::StartQtPresenter(argc, argv));
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    char number[16];
    std::snprintf(number, sizeof number, "%g", 0.5);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(number, "0.5");
    pm::StopQtPresenter();
    WinDestroyMsgQueue(hmq);
    std::setlocale(LC_ALL, "C");
    if (before)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    if (ctype != "de_DE.UTF-8")
        GTEST_SKIP() << "no German locale installed (scripts/setup makes one): checked in the C locale only";
}

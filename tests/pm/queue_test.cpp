/*
 * Checks that a thread waiting inside a PM or semaphore call still answers messages sent to its
 * windows, and that timers, closing and message boxes behave without a presenter. A window is
 * served by the thread that created it, so the helper threads first make a queue, then the window,
 * and then publish its handle through an atomic. The test's thread waits for that handle before it
 * sends.
 */
#include "platform/os2/event_semaphores.h"
#include "platform/pm/pm.h"
#include "platform/pm/presenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr ULONG kAsk = WM_USER + 1;
constexpr ULONG kAnswerBack = WM_USER + 2;

std::atomic<HWND> g_main_window{0};
std::atomic<HWND> g_worker_window{0};

MRESULT MainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == kAnswerBack)
        return mp1 + 1;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The worker's window answers a send by sending back to the main thread's window first.
MRESULT WorkerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // The main thread is itself waiting in its send to this window, yet it has to run MainProc for
    // this inner one. With 4 it returns 5, and the outer answer is 5 * 10 = 50.
    if (msg == kAsk)
        return WinSendMsg(g_main_window, kAnswerBack, mp1, 0) * 10;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

struct ThreadWithQueue {
    std::thread thread;
    std::atomic<bool> ready{false};
    std::atomic<bool> stop{false};
};

// Call it in the thread that is to serve the window, after that thread has its queue.
HWND MakeWindow(const char* cls, PFNWP proc)
{
    WinRegisterClass(1, cls, proc, 0, 4);
    return WinCreateWindow(HWND_OBJECT, cls, "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
}

} // namespace

TEST(Queue, SendToThreadThatSendsBackCompletes)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    g_main_window = MakeWindow("MainTest", MainProc);
    std::thread worker([] {
        HMQ q = WinCreateMsgQueue(1, 0);
        g_worker_window = MakeWindow("WorkerTest", WorkerProc);
        QMSG msg;
        while (WinGetMsg(1, &msg, 0, 0, 0))
            WinDispatchMsg(1, &msg);
        WinDestroyWindow(g_worker_window);
        WinDestroyMsgQueue(q);
    });
    // The handle is 0 until the worker has made its window.
    while (!g_worker_window)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(WinSendMsg(g_worker_window, kAsk, 4, 0), 50u);
    // WinGetMsg returns false on WM_QUIT, which ends the worker's loop.
    EXPECT_TRUE(WinPostMsg(g_worker_window, WM_QUIT, 0, 0));
    worker.join();
    EXPECT_FALSE(WinPostMsg(g_worker_window, kAsk, 0, 0)) << "the window went with its thread";
    WinDestroyWindow(g_main_window);
    WinDestroyMsgQueue(hmq);
}

TEST(Queue, SendToThreadInPollingWaitCompletes)
{
    std::atomic<bool> done{false};
    std::atomic<HWND> window{0};
    std::thread poller([&] {
        HMQ q = WinCreateMsgQueue(1, 0);
        window = MakeWindow("PollTest",
                            [](HWND, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT { return msg == kAsk ? mp1 * 2 : 0; });
        // There is no message loop here, so the send below can only be answered from within
        // DosSleep.
        while (!done)
            DosSleep(30); // a polling loop of the program: sleeps through the queue
        WinDestroyMsgQueue(q);
    });
    while (!window)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(WinSendMsg(window, kAsk, 21, 0), 42u);
    done = true;
    poller.join();
}

TEST(Queue, ASemaphoreWaitServesSendsAndEndsAtThePost)
{
    HEV posted = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &posted, 0, FALSE), NO_ERROR);
    std::atomic<HWND> window{0};
    // 99 stands for no result yet and is checked while the wait is still on.
    std::atomic<APIRET> result{99};
    std::thread waiter([&] {
        HMQ q = WinCreateMsgQueue(1, 0);
        window = MakeWindow("SemaphoreWaitTest",
                            [](HWND, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT { return msg == kAsk ? mp1 * 2 : 0; });
        // A minute is far longer than the test needs, so NO_ERROR shows that the post ended the
        // wait.
        result = DosWaitEventSemServing(posted, 60000);
        WinDestroyMsgQueue(q);
    });
    while (!window)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(WinSendMsg(window, kAsk, 21, 0), 42u) << "served by the waiting thread";
    EXPECT_EQ(result, 99u) << "still waiting";
    EXPECT_EQ(DosPostEventSem(posted), NO_ERROR);
    waiter.join();
    EXPECT_EQ(result, NO_ERROR);

    // From here this thread waits itself, and so gets a queue of its own.
    HMQ q = WinCreateMsgQueue(1, 0);
    ULONG count = 0;
    // The semaphore stays posted after the wait. Without the reset the next wait would succeed at
    // once instead of timing out.
    EXPECT_EQ(DosResetEventSem(posted, &count), NO_ERROR);
    EXPECT_EQ(DosWaitEventSemServing(posted, 30), ERROR_TIMEOUT);
    EXPECT_EQ(DosWaitEventSemServing(0x7FFF0000u, 30), ERROR_INVALID_HANDLE);
    WinDestroyMsgQueue(q);
    EXPECT_EQ(DosCloseEventSem(posted), NO_ERROR);
}

TEST(Queue, CloseEndsTheLoopAndTimersDoNotPileUp)
{
    HMQ hmq = WinCreateMsgQueue(1, 0);
    // Static because the window procedure is a plain function pointer and its lambda cannot
    // capture. Set to 0 separately so that a repeated run starts afresh.
    static int ticks = 0;
    ticks = 0;
    HWND hwnd = MakeWindow("TimerTest", [](HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) -> MRESULT {
        if (msg == WM_TIMER) {
            ++ticks;
            std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a slow handler
            if (ticks == 3)
                WinPostMsg(h, WM_CLOSE, 0, 0);
            return 0;
        }
        return WinDefWindowProc(h, msg, mp1, mp2);
    });
    // The timer is due every 5 ms but its handler takes 50, so about ten periods pass in one call.
    // If they queued up, more WM_TIMER messages would come before the close posted at tick 3, and
    // the counts would exceed 3.
    ASSERT_EQ(WinStartTimer(1, hwnd, 7, 5), 7u);
    QMSG msg;
    int timer_messages = 0;
    while (WinGetMsg(1, &msg, 0, 0, 0)) {
        timer_messages += msg.msg == WM_TIMER;
        WinDispatchMsg(1, &msg);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer_messages, 3);
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
}

TEST(MessageBox, WithoutPresenterAnswersTheDefaultButton)
{
    // With nobody to show the box, the call must return at once with the default: the first
    // button, or the second with MB_DEFBUTTON2.
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Titel", 0, MB_YESNO), MBID_YES);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Titel", 0, MB_YESNO | MB_DEFBUTTON2), MBID_NO);
    EXPECT_EQ(WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "Text", "Titel", 0, MB_OK), MBID_OK);
}

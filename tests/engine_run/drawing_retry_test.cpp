// The request of the notebook pages while the drawing is busy: the question, and the wait after a
// "yes" that sleeps until the job ends and serves what the drawing thread sends meanwhile.
#include <gtest/gtest.h>

#include <time.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/os2/event_semaphores.h"
#include "platform/pm/pm.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "tests/common/recording_host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr ULONG kAsk = WM_USER + 7;

std::chrono::milliseconds ThreadCpuTime()
{
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::milliseconds(used.tv_sec * 1000 + used.tv_nsec / 1000000);
}

// The drawing thread as it ends a job: its command done, its semaphore reset, the job announced.
void EndTheJob(PlotControl& pc)
{
    pc.COMMAND = kCommandNone;
    SetEventSemReset(pc.COMMAND_SEM);
    NewThreadJobEnded(pc);
}

} // namespace

TEST(DrawingRetry, WaitsForTheDrawingThreadInsteadOfAskingAtFullSpeed)
{
    auto pc = std::make_unique<PlotControl>();
    RecordingHost host; // every question is answered yes
    // COMMAND_SEM is posted, as while a job runs; the "thread" becomes idle after a while.
    std::thread drawing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pc->COMMAND = kCommandNone;
        SetEventSemReset(pc->COMMAND_SEM);
    });
    QUENDAL_REQUEST_DRAWING_RETRY(pc.get(), kCommandRedraw, kDesktopWindow);
    drawing.join();
    EXPECT_EQ(pc->COMMAND, kCommandRedraw);
    EXPECT_LE(host.Count("Box"), 2) << "one question per wait for the drawing thread";
    EXPECT_GE(host.Count("Box"), 1);
}

// The drawing thread sends to a window of the asking thread before its job ends. The wait after
// the "yes" serves that send, sleeps meanwhile, and the job's end ends it at once; a wait that
// served nothing would run out and ask again, and the second answer gives up.
TEST(DrawingRetry, TheWaitServesSendsAndEndsWhenTheJobEnds)
{
    auto pc = std::make_unique<PlotControl>();
    RecordingHost host;
    host.AnswerBoxes({kAnswerYes, kAnswerNo});
    const HMQ queue = WinCreateMsgQueue(0, 0);
    WinRegisterClass(
        0, "RetryWaitTest", [](HWND, ULONG msg, MPARAM, MPARAM) -> MRESULT { return msg == kAsk; }, 0, 0);
    const HWND window =
        WinCreateWindow(HWND_OBJECT, "RetryWaitTest", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(window, 0u);

    std::atomic<Clock::rep> ended{0};
    std::atomic<MRESULT> answer{0};
    std::thread drawing([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        answer = WinSendMsg(window, kAsk, 0, 0);
        ended = Clock::now().time_since_epoch().count();
        EndTheJob(*pc);
    });
    const auto cpuBefore = ThreadCpuTime();
    QUENDAL_REQUEST_DRAWING_RETRY(pc.get(), kCommandRedraw, kDesktopWindow);
    const Clock::time_point returned = Clock::now();
    const auto cpu = ThreadCpuTime() - cpuBefore;
    // A send still waiting for this thread gets 0 when its queue goes.
    WinDestroyWindow(window);
    WinDestroyMsgQueue(queue);
    drawing.join();

    EXPECT_EQ(host.Count("Box"), 1) << "asked once, then waited for the job";
    EXPECT_EQ(pc->COMMAND, kCommandRedraw) << "the request was made after the wait";
    EXPECT_EQ(answer.load(), 1u) << "the send was served while the request waited";
    // The wait would run out 600 ms after the job's end; the end itself ends it.
    EXPECT_LT(returned - Clock::time_point(Clock::duration(ended.load())), std::chrono::milliseconds(400));
    EXPECT_LT(cpu, std::chrono::milliseconds(100)) << "the waiting request slept";
}

// Threads with ids, the wait for their end, and the process-wide critical section.
#include "platform/os2/threads.h"

#include <atomic>

#include "platform/os2/event_semaphores.h"
#include "tests/platform/test_support.h"

namespace {

// Shared by the test and its thread. The semaphore is created before the thread starts, and
// seen_id is atomic because one thread writes it and the other reads it.
struct Job {
    HEV release = 0;
    std::atomic<TID> seen_id{0};
};

void RunJob(std::uintptr_t argument)
{
    // The Job lives on the test's stack, so the test has to wait for this thread before it
    // returns.
    auto* job = reinterpret_cast<Job*>(argument);
    job->seen_id = DosQueryThreadId();
    EXPECT_EQ(DosWaitEventSem(job->release, SEM_INDEFINITE_WAIT), NO_ERROR);
}

} // namespace

TEST(Threads, PointerArgumentIdAndWaitWithOrWithoutBlocking)
{
    Job job;
    ASSERT_EQ(DosCreateEventSem(nullptr, &job.release, 0, FALSE), NO_ERROR);
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(&tid, RunJob, reinterpret_cast<std::uintptr_t>(&job), CREATE_READY, 0x8000), NO_ERROR);
    EXPECT_GT(tid, 1u);
    EXPECT_EQ(DosQueryThreadId(), 1u);
    // The thread cannot have ended yet: it blocks on the semaphore, which is posted on the next
    // line.
    EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    EXPECT_EQ(DosPostEventSem(job.release), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(job.seen_id.load(), tid);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_NOWAIT), ERROR_INVALID_THREADID) << "an ended thread's id is gone";
    TID nobody = 12345;
    EXPECT_EQ(DosWaitThread(&nobody, DCWW_WAIT), ERROR_INVALID_THREADID);
    EXPECT_EQ(DosCloseEventSem(job.release), NO_ERROR);
}

TEST(Threads, NoWaitPollSeesTheEndOfManyThreads)
{
    // Static, because a lambda passed as a plain function pointer cannot capture. The reset keeps
    // a repeated run in the same process from starting at 80.
    static std::atomic<int> finished{0};
    finished = 0;
    std::vector<TID> ids(80);
    for (auto& id : ids)
        ASSERT_EQ(DosCreateThread(
                      &id, [](std::uintptr_t) { ++finished; }, 0, 0, 0x8000),
                  NO_ERROR);
    for (auto& id : ids) {
        int polls = 0;
        // Gives up after about 1000 polls of 1 ms, so a thread whose end is never noticed fails
        // the test instead of hanging it.
        while (DosWaitThread(&id, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED && polls++ < 1000)
            DosSleep(1);
        // A poll that saw the end has already used up the id, so ERROR_INVALID_THREADID is as good
        // as NO_ERROR here.
        EXPECT_NE(DosWaitThread(&id, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
    }
    EXPECT_EQ(finished.load(), 80);
}

TEST(Threads, CriticalSectionExcludesOtherThreadsAndNests)
{
    static std::atomic<bool> entered{false};
    entered = false;
    ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
    ASSERT_EQ(DosEnterCritSec(), NO_ERROR);
    TID tid = 0;
    ASSERT_EQ(DosCreateThread(
                  &tid,
                  [](std::uintptr_t) {
                      DosEnterCritSec();
                      entered = true;
                      EXPECT_EQ(DosExitCritSec(), NO_ERROR);
                  },
                  0, 0, 0),
              NO_ERROR);
    // Time for the new thread to reach its own DosEnterCritSec and block there.
    DosSleep(50);
    EXPECT_FALSE(entered.load());
    EXPECT_EQ(DosExitCritSec(), NO_ERROR);
    DosSleep(20);
    EXPECT_FALSE(entered.load()) << "one exit of two leaves it held";
    EXPECT_EQ(DosExitCritSec(), NO_ERROR);
    EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_TRUE(entered.load());
    // Two enters and two exits balance on this thread, so a third exit has nothing to undo.
    EXPECT_EQ(DosExitCritSec(), ERROR_CRITSEC_UNDERFLOW);
}

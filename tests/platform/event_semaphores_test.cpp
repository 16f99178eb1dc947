// Event semaphores: states, waits with time-outs, names and the hand-shake between two processes.
#include "platform/os2/event_semaphores.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/mman.h>

#include "platform/os2/object_names.h"
#include "platform/os2/threads.h"
#include "tests/platform/test_support.h"

namespace {

std::string SemaphoreName(const std::string& stem) { return "\\SEM32\\" + UniqueName(stem); }

// The sequence of calls of one semaphore and what each must answer.
void ExpectStateSequence(HEV hev)
{
    ULONG count = 99;
    EXPECT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(DosResetEventSem(hev, &count), ERROR_ALREADY_RESET);
    EXPECT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), ERROR_ALREADY_POSTED);
    EXPECT_EQ(DosWaitEventSem(hev, 0), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(hev, 100), NO_ERROR); // a wait does not consume the posted state
    EXPECT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(DosResetEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(count, 0u);
}

// In a child forked before the parent creates the name, so it opens it as another program would.
APIRET OpenWhenCreated(const std::string& name, HEV* hev)
{
    APIRET result = ERROR_SEM_NOT_FOUND;
    for (int attempt = 0; attempt < 500 && result == ERROR_SEM_NOT_FOUND; ++attempt) {
        result = DosOpenEventSem(name.c_str(), hev);
        if (result == ERROR_SEM_NOT_FOUND)
            DosSleep(10);
    }
    return result;
}

} // namespace

TEST(EventSemaphore, AnonymousAndNamedFollowThePostedResetStates)
{
    HEV anonymous = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &anonymous, 0, FALSE), NO_ERROR);
    ExpectStateSequence(anonymous);
    EXPECT_EQ(DosCloseEventSem(anonymous), NO_ERROR);

    const std::string name = SemaphoreName("STATES");
    HEV named = 0;
    ASSERT_EQ(DosCreateEventSem(name.c_str(), &named, DC_SEM_SHARED, FALSE), NO_ERROR);
    ExpectStateSequence(named);
    EXPECT_EQ(DosCloseEventSem(named), NO_ERROR);
}

TEST(EventSemaphore, TimedWaitEndsAfterItsTimeAndPostWakesAWaiter)
{
    HEV hev = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(DosWaitEventSem(hev, 60), ERROR_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(55));

    std::thread poster([hev] {
        DosSleep(50);
        EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    });
    EXPECT_EQ(DosWaitEventSem(hev, SEM_INDEFINITE_WAIT), NO_ERROR);
    poster.join();
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSemaphore, PostWakesWaitersEvenWhenResetAtOnce)
{
    HEV hev = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    std::atomic<APIRET> woken{ERROR_INVALID_FUNCTION};
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        started = true;
        woken = DosWaitEventSem(hev, 20000);
        done = true;
    });
    while (!started)
        DosSleep(1);
    // Pulses (a post and at once a reset): the first one after the waiter is inside its wait
    // must release it; a waiter that only looks at the state would need luck, many pulses.
    int pulses = 0;
    while (!done && pulses < 200) {
        DosSleep(50);
        ULONG count = 0;
        EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
        EXPECT_EQ(DosResetEventSem(hev, &count), NO_ERROR);
        ++pulses;
    }
    waiter.join();
    EXPECT_EQ(woken.load(), NO_ERROR);
    EXPECT_LE(pulses, 10);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSemaphore, BadHandlesAndNames)
{
    ULONG count = 0;
    EXPECT_EQ(DosPostEventSem(0xDEAD), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosQueryEventSem(0xDEAD, &count), ERROR_INVALID_HANDLE);
    EXPECT_EQ(DosCloseEventSem(0xDEAD), ERROR_INVALID_HANDLE);
    HEV hev = 0;
    for (const char* bad : {"SEM32\\X", "\\SEM32\\", "\\SEM32\\a/b", "\\PIPE\\X"}) {
        EXPECT_EQ(DosCreateEventSem(bad, &hev, 0, FALSE), ERROR_INVALID_NAME) << bad;
        EXPECT_EQ(DosOpenEventSem(bad, &hev), ERROR_INVALID_NAME) << bad;
    }
    EXPECT_EQ(DosOpenEventSem(SemaphoreName("MISSING").c_str(), &hev), ERROR_SEM_NOT_FOUND);
}

TEST(EventSemaphore, NameIsTakenUntilItsCreatorClosesIt)
{
    const std::string name = SemaphoreName("lower_case");
    HEV created = 0;
    ASSERT_EQ(DosCreateEventSem(name.c_str(), &created, 0, TRUE), NO_ERROR);
    HEV second = 0;
    EXPECT_EQ(DosCreateEventSem(name.c_str(), &second, 0, TRUE), ERROR_DUPLICATE_NAME);

    // Names are compared without regard to case, like the system's own.
    std::string upper = name;
    for (auto& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    HEV opened = 0;
    ASSERT_EQ(DosOpenEventSem(upper.c_str(), &opened), NO_ERROR);
    EXPECT_EQ(opened, created);
    EXPECT_EQ(DosCloseEventSem(opened), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(created, 0), NO_ERROR); // still open once more

    const pid_t child =
        RunInChild([&] { return DosCreateEventSem(name.c_str(), &second, 0, TRUE) == ERROR_DUPLICATE_NAME ? 0 : 1; });
    EXPECT_EQ(WaitForChild(child), 0);

    EXPECT_EQ(DosCloseEventSem(created), NO_ERROR);
    EXPECT_EQ(DosOpenEventSem(name.c_str(), &opened), ERROR_SEM_NOT_FOUND);
}

// A creator that ended without removing its name (killed) leaves the name leading to the old
// semaphore; once the name is removed the holder hears so, and when a creator makes it anew, that
// it leads elsewhere: closed and opened again, the handle is on the new semaphore.
TEST(EventSemaphore, AHolderHearsWhenTheNameIsRemovedOrMadeAnew)
{
    const std::string name = SemaphoreName("PRODUCER");
    const auto created = [&](bool posted) {
        return RunInChild([&] {
            HEV mine = 0;
            return DosCreateEventSem(name.c_str(), &mine, 0, posted) == NO_ERROR ? 0 : 1; // leaves without closing
        });
    };
    ASSERT_EQ(WaitForChild(created(true)), 0);
    HEV held = 0;
    ASSERT_EQ(DosOpenEventSem(name.c_str(), &held), NO_ERROR);
    EXPECT_EQ(DosCheckEventSemName(held), NO_ERROR);
    const std::string shm = *os2::SemaphoreShmName(name);
    ASSERT_EQ(shm_unlink(shm.c_str()), 0);
    EXPECT_EQ(DosCheckEventSemName(held), ERROR_SEM_NOT_FOUND);
    EXPECT_EQ(DosWaitEventSem(held, 0), NO_ERROR) << "the handle still works on the old semaphore";

    ASSERT_EQ(WaitForChild(created(false)), 0);
    EXPECT_EQ(DosCheckEventSemName(held), ERROR_DUPLICATE_NAME);
    EXPECT_EQ(DosCloseEventSem(held), NO_ERROR);
    ASSERT_EQ(DosOpenEventSem(name.c_str(), &held), NO_ERROR);
    EXPECT_EQ(DosCheckEventSemName(held), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(held, 0), ERROR_TIMEOUT) << "the new one was created reset";
    EXPECT_EQ(DosCloseEventSem(held), NO_ERROR);
    shm_unlink(shm.c_str());

    HEV anonymous = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &anonymous, 0, FALSE), NO_ERROR);
    EXPECT_EQ(DosCheckEventSemName(anonymous), ERROR_INVALID_NAME);
    EXPECT_EQ(DosCloseEventSem(anonymous), NO_ERROR);
    EXPECT_EQ(DosCheckEventSemName(anonymous), ERROR_INVALID_HANDLE);
}

TEST(EventSemaphore, StatesAndWakeUpsCrossProcesses)
{
    const std::string name = SemaphoreName("CROSS");
    // The child waits for the parent's post, resets it, and posts the semaphore back after the
    // parent has seen the reset state.
    const pid_t child = RunInChild([&] {
        HEV mine = 0;
        if (OpenWhenCreated(name, &mine) != NO_ERROR)
            return 1;
        if (DosWaitEventSem(mine, 10000) != NO_ERROR)
            return 2;
        ULONG count = 0;
        if (DosResetEventSem(mine, &count) != NO_ERROR || count != 1)
            return 3;
        DosSleep(200);
        return DosPostEventSem(mine) == NO_ERROR ? 0 : 4;
    });
    HEV hev = 0;
    ASSERT_EQ(DosCreateEventSem(name.c_str(), &hev, 0, FALSE), NO_ERROR);
    DosSleep(100);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    ULONG count = 1;
    for (int attempt = 0; attempt < 100 && count != 0; ++attempt) {
        DosSleep(10);
        EXPECT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    }
    EXPECT_EQ(count, 0u) << "the child's reset is seen here";
    EXPECT_EQ(DosWaitEventSem(hev, 10000), NO_ERROR) << "the child's post wakes this wait";
    EXPECT_EQ(WaitForChild(child), 0);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSemaphore, WaiterKilledInAnotherProcessLeavesItUsable)
{
    const std::string name = SemaphoreName("KILLED");
    const pid_t child = RunInChild([&] {
        HEV mine = 0;
        OpenWhenCreated(name, &mine);
        (void)DosWaitEventSem(mine, SEM_INDEFINITE_WAIT); // killed while it waits
        return 0;
    });
    HEV hev = 0;
    ASSERT_EQ(DosCreateEventSem(name.c_str(), &hev, 0, FALSE), NO_ERROR);
    DosSleep(200);
    kill(child, SIGKILL);
    EXPECT_EQ(WaitForChild(child), -SIGKILL);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    EXPECT_EQ(DosWaitEventSem(hev, 0), NO_ERROR);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSemaphore, WakersRunAfterEveryPostUntilRemoved)
{
    HEV hev = 0;
    ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
    int calls = 0;
    ULONG waker = 0;
    ASSERT_EQ(DosAddEventSemWaker(
                  hev, [&] { ++calls; }, &waker),
              NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), ERROR_ALREADY_POSTED);
    EXPECT_EQ(calls, 2) << "a post to a posted semaphore wakes too";
    ULONG count = 0;
    EXPECT_EQ(DosResetEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(calls, 2) << "a reset wakes nobody";
    ASSERT_EQ(DosRemoveEventSemWaker(hev, waker), NO_ERROR);
    EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(DosRemoveEventSemWaker(hev, waker), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAddEventSemWaker(hev, nullptr, &waker), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosAddEventSemWaker(
                  0x7FFF0000u, [] {}, &waker),
              ERROR_INVALID_HANDLE);
    // A thread without a window queue waits as DosWaitEventSem does.
    EXPECT_EQ(DosWaitEventSemServing(hev, 0), NO_ERROR);
    EXPECT_EQ(DosResetEventSem(hev, &count), NO_ERROR);
    EXPECT_EQ(DosWaitEventSemServing(hev, 20), ERROR_TIMEOUT);
    EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

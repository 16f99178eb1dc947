// The settings lock: one holder at a time across objects and processes, freed when its holder dies.
#include "platform/os2/settings_lock.h"

#include <csignal>

#include "platform/os2/threads.h"
#include "tests/platform/test_support.h"

// Take does not nest: the holder's own second Take is refused with the same code as a rival's.
// Release by an object that holds nothing gives ERROR_ALREADY_POSTED, both before the first Take
// and after the last Release.
TEST(SettingsLock, OneHolderAtATimeWithinAProcess)
{
    TemporaryFolder folder;
    SettingsLock first(folder / "quendal.ini.lock");
    SettingsLock second(folder / "quendal.ini.lock");
    EXPECT_EQ(first.Release(), ERROR_ALREADY_POSTED);
    EXPECT_EQ(first.Take(), NO_ERROR);
    EXPECT_EQ(first.Take(), ERROR_ALREADY_RESET);
    EXPECT_EQ(second.Take(), ERROR_ALREADY_RESET);
    EXPECT_EQ(first.Release(), NO_ERROR);
    EXPECT_EQ(second.Take(), NO_ERROR);
    EXPECT_EQ(first.Take(), ERROR_ALREADY_RESET);
    EXPECT_EQ(second.Release(), NO_ERROR);
    EXPECT_EQ(second.Release(), ERROR_ALREADY_POSTED);
}

TEST(SettingsLock, AMissingFolderIsAnErrorNotABusyLock)
{
    TemporaryFolder folder;
    // The folder "missing" is not created, so Take has to fail with a code that callers can tell
    // from "someone else holds it".
    SettingsLock lock(folder / "missing/quendal.ini.lock");
    const APIRET result = lock.Take();
    EXPECT_NE(result, NO_ERROR);
    EXPECT_NE(result, ERROR_ALREADY_RESET);
}

TEST(SettingsLock, TakenAgainAfterItsHolderInAnotherProcessWasKilled)
{
    TemporaryFolder folder;
    const std::string path = folder / "quendal.ini.lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = RunInChild([&] {
        SettingsLock lock(path);
        if (lock.Take() != NO_ERROR)
            return 1;
        const char taken = 't';
        // The byte tells the parent that the lock is held. Without it the parent's first Take
        // could run before the child's and succeed.
        [[maybe_unused]] auto written = write(ready[1], &taken, 1);
        for (;;)
            DosSleep(1000);
    });
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    close(ready[1]);

    SettingsLock mine(path);
    EXPECT_EQ(mine.Take(), ERROR_ALREADY_RESET);
    kill(holder, SIGKILL);
    // Waiting until the child is reaped makes sure it has ended before the next Take. It never
    // called Release.
    EXPECT_EQ(WaitForChild(holder), -SIGKILL);
    EXPECT_EQ(mine.Take(), NO_ERROR);
    EXPECT_EQ(mine.Release(), NO_ERROR);
}

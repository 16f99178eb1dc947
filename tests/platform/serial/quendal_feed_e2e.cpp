// quendal-feed as a whole program: the block it publishes, the trigger hand-shake and its clean-up.
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "platform/os2/os2.h"
#include "tests/platform/test_support.h"

namespace {

const std::string kFeed = std::string(QUENDAL_BUILD_DIR) + "/bin/quendal-feed";

ULONG StartFeed(const std::vector<std::string>& arguments)
{
    ULONG session = 0;
    EXPECT_EQ(DosStartSession({kFeed, arguments}, &session), NO_ERROR);
    return session;
}

int ExitCodeOf(ULONG session)
{
    SessionEnd end;
    if (WaitForSession(session, 60000, &end) != NO_ERROR || !end.exited)
        return -1;
    return end.exit_code;
}

// Polls `condition` every 10 ms for up to 30 s.
template <typename Condition>
bool Eventually(Condition condition)
{
    for (int i = 0; i < 3000; ++i) {
        if (condition())
            return true;
        DosSleep(10);
    }
    return condition();
}

float FloatAt(const void* block, std::size_t index)
{
    float value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(block) + 4 * index, 4);
    return value;
}

bool BlockExists()
{
    void* block = nullptr;
    if (DosGetNamedSharedMem(&block, "\\SHAREMEM\\QUENDAL_SHM", PAG_READ) != NO_ERROR)
        return false;
    EXPECT_EQ(DosFreeMem(block), NO_ERROR);
    return true;
}

} // namespace

// One test for the whole program, since the names are fixed and only one producer may hold them.
TEST(QuendalFeed, RefusesBadInputPublishesAnnouncesWaitsForEachAcknowledgementAndCleansUp)
{
    TemporaryFolder folder;
    // Bad input is refused before anything is created.
    std::ofstream(folder / "ragged.txt") << "1 2\n3\n";
    std::ofstream(folder / "words.txt") << "1 2\n3 abc\n";
    ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--trigger", "10", "1"},
        {"--repeat", "-1", "1"},
        {"1,nan"},
        {"1,1e39"},
        {"--bogus", "1"},
        {"--file", folder / "missing.txt"},
        {"--file", folder / "ragged.txt"},
        {"--file", folder / "words.txt"},
        // Only an ordinary file is a table: a FIFO would wait for a writer, a device never end.
        {"--file", folder / "pipe.txt"},
        {"--file", "/dev/zero"},
        {"--file", folder.path().string()},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(ExitCodeOf(StartFeed(arguments)), 1) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_FALSE(BlockExists());
    }
    EXPECT_EQ(ExitCodeOf(StartFeed({"--help"})), 0);

    std::ofstream(folder / "table.txt") << "# x y\n1 10\n2, 20\n\n3;30\n";
    const ULONG session =
        StartFeed({"--trigger", "7", "--repeat", "2", "--wait", "10000", "--file", folder / "table.txt", "-1.5,2e3"});
    HEV trigger = 0;
    ASSERT_TRUE(Eventually([&] { return DosOpenEventSem("\\SEM32\\QUENDAL_TRIGGER7", &trigger) == NO_ERROR; }));

    for (int round = 0; round < 2; ++round) {
        // The producer announces by resetting; the monitor's wait without waiting then times out.
        ASSERT_TRUE(Eventually([&] { return DosWaitEventSem(trigger, 0) == ERROR_TIMEOUT; })) << round;
        void* block = nullptr;
        ASSERT_EQ(DosGetNamedSharedMem(&block, "\\SHAREMEM\\QUENDAL_SHM", PAG_READ), NO_ERROR);
        ULONG64 size = 0;
        ASSERT_EQ(DosQueryMemSize(block, &size), NO_ERROR);
        const float expected[] = {3, 3, 1, 2, 3, 3, 10, 20, 30, 2, -1.5f, 2000};
        ASSERT_EQ(size, sizeof expected);
        for (std::size_t i = 0; i < std::size(expected); ++i)
            EXPECT_EQ(FloatAt(block, i), expected[i]) << "index " << i;
        EXPECT_EQ(DosFreeMem(block), NO_ERROR);
        EXPECT_EQ(DosPostEventSem(trigger), NO_ERROR); // the acknowledgement
    }
    EXPECT_EQ(ExitCodeOf(session), 0);
    EXPECT_EQ(DosCloseEventSem(trigger), NO_ERROR);
    HEV gone = 0;
    EXPECT_EQ(DosOpenEventSem("\\SEM32\\QUENDAL_TRIGGER7", &gone), ERROR_SEM_NOT_FOUND);
    EXPECT_FALSE(BlockExists());

    // Without an acknowledgement the producer gives up after its wait and still cleans up.
    EXPECT_EQ(ExitCodeOf(StartFeed({"-t", "8", "-w", "100", "1,2"})), 3);
    EXPECT_FALSE(BlockExists());

    // A block that exists already is not taken over.
    void* taken = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&taken, "\\SHAREMEM\\QUENDAL_SHM", 4, PAG_READ | PAG_WRITE), NO_ERROR);
    EXPECT_EQ(ExitCodeOf(StartFeed({"-t", "8", "-w", "100", "1"})), 2);
    EXPECT_EQ(DosFreeMem(taken), NO_ERROR);
}

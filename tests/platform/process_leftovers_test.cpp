// What goes with the process: its named objects however it ends short of SIGKILL, and the
// programs it started, whose whole process groups the ending signals end and wait for first.
#include "platform/os2/process_leftovers.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/object_names.h"
#include "platform/os2/pipe.h"
#include "platform/os2/session.h"
#include "platform/os2/shared_memory.h"
#include "tests/platform/test_support.h"

namespace fs = std::filesystem;

namespace {

// The ways a process ends that leave it time to clean up: 0 is exit(), as PLplot's abort ends.
constexpr int kEndings[] = {0, SIGTERM, SIGINT, SIGHUP};

std::string EndingName(int signal) { return signal == 0 ? "exit" : strsignal(signal); }

// Ends the calling child as `signal` would, or through exit(3).
[[noreturn]] void End(int signal)
{
    if (signal != 0)
        raise(signal);
    std::exit(3);
}

bool EndedAs(int status, int signal)
{
    return signal == 0 ? WIFEXITED(status) && WEXITSTATUS(status) == 3
                       : WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// What `ps` says of a process: running (any state but a zombie), or gone.
bool Running(pid_t pid)
{
    char command[64];
    std::snprintf(command, sizeof command, "ps -o stat= -p %d", static_cast<int>(pid));
    FILE* ps = popen(command, "r");
    if (ps == nullptr)
        return true;
    char state[16] = "";
    const bool listed = std::fgets(state, sizeof state, ps) != nullptr;
    pclose(ps);
    return listed && state[0] != 'Z';
}

// Waits (bounded) until the file holds something; its first line.
std::string FirstLineOnceWritten(const fs::path& file)
{
    std::string line;
    for (int i = 0; i < 1000 && line.empty(); ++i) {
        std::ifstream(file) >> line;
        if (line.empty())
            usleep(10000);
    }
    return line;
}

} // namespace

// The named objects of the kernel layer (shared memory, event semaphores, pipe sockets) go with
// the process whichever way it ends: `ls /dev/shm` and the socket folder show none of them.
TEST(ProcessLeftovers, NamedObjectsGoHoweverTheProcessEnds)
{
    for (const int ending : kEndings) {
        const std::string block = "\\SHAREMEM\\" + UniqueName("LEFTOVER_BLOCK");
        const std::string semaphore = "\\SEM32\\" + UniqueName("LEFTOVER_SEM");
        const std::string pipe = "\\PIPE\\" + UniqueName("LEFTOVER_PIPE");
        const fs::path blockFile = "/dev/shm" + *os2::SharedMemoryShmName(block);
        const fs::path semaphoreFile = "/dev/shm" + *os2::SemaphoreShmName(semaphore);
        std::string socket;
        ASSERT_EQ(os2::PipeSocketPath(pipe, &socket), NO_ERROR);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            os2::RemoveLeftoversOnExitAndSignals();
            void* base = nullptr;
            HEV hev = 0;
            os2::PipeListener listener;
            const bool made = DosAllocSharedMem(&base, block.c_str(), 4096, PAG_READ | PAG_WRITE) == NO_ERROR &&
                              DosCreateEventSem(semaphore.c_str(), &hev, DC_SEM_SHARED, FALSE) == NO_ERROR &&
                              listener.Listen(pipe) == NO_ERROR;
            const char answer = made ? 'y' : 'n';
            (void)!write(ready[1], &answer, 1);
            End(ending);
        }
        close(ready[1]);
        char answer = 0;
        ASSERT_EQ(read(ready[0], &answer, 1), 1);
        close(ready[0]);
        EXPECT_EQ(answer, 'y') << EndingName(ending);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(EndedAs(status, ending)) << EndingName(ending);
        EXPECT_FALSE(fs::exists(blockFile)) << EndingName(ending);
        EXPECT_FALSE(fs::exists(semaphoreFile)) << EndingName(ending);
        EXPECT_FALSE(fs::exists(socket)) << EndingName(ending);
    }
}

// A forked child that exits (a test's child, or a child between fork and exec) leaves what its
// parent made alone.
TEST(ProcessLeftovers, AChildsExitLeavesTheParentsNames)
{
    const std::string block = "\\SHAREMEM\\" + UniqueName("PARENT_BLOCK");
    void* base = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&base, block.c_str(), 4096, PAG_READ | PAG_WRITE), NO_ERROR);
    const pid_t child = RunInChild([] {
        os2::RemoveLeftoversNow();
        std::exit(0);
        return 0;
    });
    EXPECT_EQ(WaitForChild(child), 0);
    EXPECT_TRUE(fs::exists("/dev/shm" + *os2::SharedMemoryShmName(block)));
    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    EXPECT_FALSE(fs::exists("/dev/shm" + *os2::SharedMemoryShmName(block)));
}

// A program in care is ended with its whole process group (a shell and what it started) before
// the names go: what its signal handler still writes into a registered file is written before
// the process ends, and removed with it. One that ignores SIGTERM is killed. An independent
// session outlives the process.
TEST(ProcessLeftovers, TheSignalsEndTheProgramsInCareAndWaitForThem)
{
    struct Case {
        const char* what;
        const char* script; // $1: the file it writes on SIGTERM, $2: where it puts its child's id
        int signal;
        bool independent;
    };
    constexpr const char* kWritesLate =
        "trap 'sleep 0.3; echo late > \"$1\"; exit 1' TERM; sleep 100 & echo $! > \"$2\"; wait";
    const Case cases[] = {
        {"writes on SIGTERM", kWritesLate, SIGTERM, false},
        {"writes on SIGTERM", kWritesLate, SIGINT, false},
        {"writes on SIGTERM", kWritesLate, SIGHUP, false},
        {"ignores SIGTERM", "trap '' TERM; sleep 100 & echo $! > \"$2\"; while :; do sleep 1; done", SIGTERM, false},
        {"stopped", "sleep 100 & echo $! > \"$2\"; kill -STOP $$", SIGTERM, false},
        {"independent", "sleep 100 & echo $! > \"$2\"; wait", SIGTERM, true},
    };
    for (const Case& c : cases) {
        const int signal = c.signal;
        TemporaryFolder folder;
        const std::string late = folder / "late", children = folder / "children", leader = folder / "leader";
        const pid_t child = fork();
        if (child == 0) {
            os2::RemoveLeftoversOnExitAndSignals();
            const os2::Leftover output(late, os2::RemoveFileOrFolder);
            SessionStart start{"/bin/sh", {"-c", c.script, "sh", late, children}};
            start.related = c.independent ? SSF_RELATED_INDEPENDENT : SSF_RELATED_CHILD;
            ULONG session = 0;
            PID pid = 0;
            if (DosStartSession(start, &session, &pid) != NO_ERROR)
                std::_Exit(4);
            std::ofstream(leader) << pid << "\n";
            // Its traps are set before it writes the id: whenever the signal comes now, it is seen.
            FirstLineOnceWritten(children);
            raise(signal);
            std::_Exit(5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string label = std::string(c.what) + ", " + EndingName(signal);
        EXPECT_TRUE(EndedAs(status, signal)) << label;
        const pid_t shell = std::stoi("0" + FirstLineOnceWritten(leader));
        const pid_t grandchild = std::stoi("0" + FirstLineOnceWritten(children));
        ASSERT_GT(shell, 0) << label;
        ASSERT_GT(grandchild, 0) << label;
        EXPECT_EQ(Running(shell), c.independent) << label;
        EXPECT_EQ(Running(grandchild), c.independent) << label;
        EXPECT_FALSE(fs::exists(late)) << label;
        // What outlived the process is ended here, so that no failure leaves it running.
        kill(-shell, SIGKILL);
        kill(grandchild, SIGKILL);
    }
}

// A session that is stopped (a conversion that hung) ends with its process group and counts as ended.
TEST(ProcessLeftovers, AStoppedSessionEndsWithItsGroup)
{
    TemporaryFolder folder;
    const std::string children = folder / "children";
    ULONG session = 0;
    ASSERT_EQ(DosStartSession({"/bin/sh", {"-c", "sleep 100 & echo $! > \"$1\"; wait", "sh", children}}, &session),
              NO_ERROR);
    const pid_t grandchild = std::stoi("0" + FirstLineOnceWritten(children));
    ASSERT_GT(grandchild, 0);
    EXPECT_EQ(DosStopSession(session), NO_ERROR);
    EXPECT_TRUE(SessionHasEnded(session));
    EXPECT_FALSE(Running(grandchild));
    EXPECT_EQ(DosStopSession(session), ERROR_SMG_SESSION_NOT_FOUND);
}

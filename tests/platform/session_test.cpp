// Sessions: argument vectors reach the program unchanged, ends are noticed, children are reaped.
#include "platform/os2/session.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "tests/platform/test_support.h"

namespace {

bool IsReaped(PID pid)
{
    // ECHILD means the process is no longer a child to wait for. A running child gives 0 and a
    // zombie gives its id; in the latter case this call reaps it, so asking again would return
    // true.
    int status = 0;
    return waitpid(static_cast<pid_t>(pid), &status, WNOHANG) < 0 && errno == ECHILD;
}

} // namespace

TEST(Session, ArgumentWithBlanksAndSemicolonArrivesAsOneWithoutAShell)
{
    TemporaryFolder folder;
    // Were the argument split at the blank, touch would make `two` in the folder; were the
    // semicolon run by a shell, `injected` would appear in the working directory.
    const std::string tricky = folder / "two words;touch injected";
    SessionStart start{"touch", {tricky}, SSF_RELATED_CHILD, SSF_FGBG_BACK};
    ULONG session = 0;
    PID pid = 0;
    ASSERT_EQ(DosStartSession(start, &session, &pid), NO_ERROR);
    SessionEnd end;
    ASSERT_EQ(WaitForSession(session, 10000, &end), NO_ERROR);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(std::filesystem::exists(tricky));
    EXPECT_FALSE(std::filesystem::exists(folder / "two"));
    EXPECT_FALSE(std::filesystem::exists("injected"));
    // Exactly one entry also rules out stray files under names not thought of above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_TRUE(IsReaped(pid));
}

TEST(Session, EndedQueryTurnsTrueAndLeavesNoZombie)
{
    ULONG session = 0;
    PID pid = 0;
    // One second has to outlast the checks that expect a running session.
    ASSERT_EQ(DosStartSession({"sleep", {"1"}}, &session, &pid), NO_ERROR);
    EXPECT_FALSE(SessionHasEnded(session));
    EXPECT_EQ(DosSelectSession(session), NO_ERROR);
    EXPECT_EQ(DosSetSession(session), NO_ERROR);
    EXPECT_FALSE(QuerySessionEnd(session).has_value());
    int polls = 0;
    // DosSetSession serves as the poll, succeeding while the session runs. The bound is 1000
    // rounds of 10 ms, about 10 s, after which the next expectation fails instead of the test
    // hanging.
    while (DosSetSession(session) == NO_ERROR && polls++ < 1000)
        usleep(10000);
    EXPECT_EQ(DosSelectSession(session), ERROR_SMG_SESSION_NOT_FOUND);
    EXPECT_TRUE(SessionHasEnded(session));
    EXPECT_TRUE(IsReaped(pid)) << "no zombie remains";
    // The process is already reaped, so its exit code must come from what was recorded when the
    // end was noticed.
    const auto end = QuerySessionEnd(session);
    ASSERT_TRUE(end.has_value());
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->exit_code, 0);
}

TEST(Session, ExitStatusAndSignalAreKept)
{
    ULONG failing = 0;
    ASSERT_EQ(DosStartSession({"false", {}, SSF_RELATED_INDEPENDENT}, &failing), NO_ERROR);
    SessionEnd end;
    ASSERT_EQ(WaitForSession(failing, 10000, &end), NO_ERROR);
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.exit_code, 1);

    ULONG sleeper = 0;
    PID pid = 0;
    ASSERT_EQ(DosStartSession({"sleep", {"30"}}, &sleeper, &pid), NO_ERROR);
    // A time-out leaves the session usable: the later wait on the same id still gets its end.
    EXPECT_EQ(WaitForSession(sleeper, 50, &end), ERROR_TIMEOUT);
    kill(static_cast<pid_t>(pid), SIGTERM);
    ASSERT_EQ(WaitForSession(sleeper, SEM_INDEFINITE_WAIT, &end), NO_ERROR);
    EXPECT_FALSE(end.exited);
    EXPECT_EQ(end.signal, SIGTERM);
}

TEST(Session, ProgramsThatCannotRunAreRefusedWithoutFallingBackToAShell)
{
    TemporaryFolder folder;
    const std::string plain = folder / "plain";
    // Streaming a path puts it in quotes, so the file holds a valid shell command, and a shell
    // that ran it would create `ran`.
    std::ofstream(plain) << "touch " << (folder / "ran") << "\n";
    ULONG session = 0;
    EXPECT_EQ(DosStartSession({plain, {}}, &session), ERROR_ACCESS_DENIED) << "not executable";
    // With the execute bit set, the file fails for its format instead. This is the case in which
    // execvp would hand it to a shell.
    std::filesystem::permissions(plain, std::filesystem::perms::owner_all);
    EXPECT_EQ(DosStartSession({plain, {}}, &session), ERROR_BAD_EXE_FORMAT) << "no interpreter line";
    // Gives a shell started by mistake time to create the file before its absence is checked.
    DosSleep(50);
    EXPECT_FALSE(std::filesystem::exists(folder / "ran"));
}

TEST(Session, MissingProgramAndUnknownSession)
{
    ULONG session = 0;
    // A bare name is looked up on the search path and one with slashes is taken as it is; both
    // report the same error.
    EXPECT_EQ(DosStartSession({"no-such-program-quendal", {}}, &session), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosStartSession({"/no/such/program", {}}, &session), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosSelectSession(100000), ERROR_SMG_SESSION_NOT_FOUND);
    // An unknown session counts as ended, so only the wait's error tells it from one that really
    // ran.
    EXPECT_TRUE(SessionHasEnded(100000));
    EXPECT_EQ(WaitForSession(100000, 0), ERROR_SMG_SESSION_NOT_FOUND);
}

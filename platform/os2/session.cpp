// Sessions: other programs started with an argument vector (never through a shell) and watched until they end.
#include "platform/os2/session.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/posix_errors.h"
#include "platform/os2/process_leftovers.h"

// Starts programs with posix_spawn, keeps each under a numeric id in one process-wide table, and
// finds out about their ends by polling. No background thread watches the children: the calls that
// look a session up first run ReapEnded under the table's mutex, which collects exit statuses and
// stores them. Entries stay in the table after the end, so a status can be asked for repeatedly. A
// related program is also put in care while it runs, and that care is given up before its process
// id can be reused.
extern char** environ;

namespace {

// The pause between two looks in WaitForSession, so an end may be noticed about this much late.
constexpr auto kWaitStep = std::chrono::milliseconds(10);

struct Session {
    pid_t pid = 0;
    // Empty while the program runs; once set, ReapEnded skips the session and its pid must no
    // longer be used, as the system may have given it to another process.
    std::optional<SessionEnd> end;
    os2::ProgramInCare care; // a related session, while it runs
};

struct SessionTable {
    std::mutex mutex;
    std::map<ULONG, Session> sessions;
    // The next id to try; DosStartSession skips 0 and ids still in the table, which matters once
    // the counter wraps.
    ULONG next_id = 1;
};

SessionTable& Table()
{
    // Allocated once and not deleted, so calls made while static objects are being destroyed still
    // find a valid table.
    static auto* table = new SessionTable;
    return *table;
}

// The exit code and signal macros are meaningful only for their own kind of end, so the other
// field stays 0: exit(3) gives exited true, code 3, signal 0, while SIGKILL gives exited false,
// code 0, signal 9.
SessionEnd EndFromStatus(int status)
{
    SessionEnd end;
    end.exited = WIFEXITED(status);
    end.exit_code = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// Reaps every ended program of the table, so none stays a zombie; the table's lock is held.
// An ended program leaves the care before it is reaped: once reaped, its id may name another.
void ReapEnded(SessionTable& table)
{
    for (auto& [id, session] : table.sessions) {
        if (session.end)
            continue;
        // WNOWAIT only looks and leaves an ended child as a zombie, which keeps its pid reserved
        // until the care is released. With WNOHANG, waitid also returns 0 when nothing has ended,
        // and only the zeroed si_pid tells that case apart.
        siginfo_t info{};
        if (waitid(P_PID, static_cast<id_t>(session.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == 0)
            continue; // still running
        session.care.Release();
        int status = 0;
        const pid_t reaped = waitpid(session.pid, &status, WNOHANG);
        if (reaped == session.pid)
            session.end = EndFromStatus(status);
        else if (reaped < 0 && errno == ECHILD)
            session.end = SessionEnd{}; // reaped by someone else: ended, status unknown
    }
}

// Owns the spawn attributes for one start; copying is deleted because two owners would destroy the
// same attributes twice.
class SpawnSettings {
public:
    SpawnSettings(bool own_session)
    {
        posix_spawnattr_init(&attributes_);
        // Signal masks and ignored signals survive an exec. The child therefore starts with an
        // empty mask, whatever the calling thread has blocked, and with default handling of these
        // three signals even if this program ignores them.
        sigset_t no_signals;
        sigemptyset(&no_signals);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        posix_spawnattr_setsigmask(&attributes_, &no_signals);
        posix_spawnattr_setsigdefault(&attributes_, &defaults);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (own_session) {
            // Either branch makes the child the leader of its own process group, so its pid is
            // also the group id that DosStopSession passes on. A new Linux session additionally
            // detaches it from the controlling terminal.
            flags |= POSIX_SPAWN_SETSID;
        } else {
            flags |= POSIX_SPAWN_SETPGROUP;
            posix_spawnattr_setpgroup(&attributes_, 0);
        }
        posix_spawnattr_setflags(&attributes_, flags);
    }
    ~SpawnSettings() { posix_spawnattr_destroy(&attributes_); }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// SessionHasEnded is also true for unknown ids, so both cases become the same error. The answer is
// a snapshot: the program may end right after it.
APIRET RunningOrNotFound(ULONG session_id)
{
    return SessionHasEnded(session_id) ? ERROR_SMG_SESSION_NOT_FOUND : NO_ERROR;
}

} // namespace

APIRET DosStartSession(const SessionStart& start, ULONG* session_id, PID* pid)
{
    if (!session_id || start.program.empty())
        return ERROR_INVALID_PARAMETER;
    // The pointers borrow the strings of `start`, which outlive the spawn call. Two arguments make
    // four entries: the program name, both arguments and the closing null that posix_spawn
    // requires.
    std::vector<char*> argv;
    argv.reserve(start.arguments.size() + 2);
    argv.push_back(const_cast<char*>(start.program.c_str()));
    for (const auto& argument : start.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const bool related = start.related != SSF_RELATED_INDEPENDENT;
    const SpawnSettings settings(!related);
    // A name with a slash is used as a path; a bare name such as "ls" is searched for along PATH.
    const bool has_folder = start.program.find('/') != std::string::npos;
    auto& table = Table();
    // No signal may end the program between the start and the care.
    const os2::EndingSignalsHeld held;
    std::lock_guard lock(table.mutex);
    ReapEnded(table);
    pid_t child = 0;
    // posix_spawn returns its error number instead of setting errno, so that result is what gets
    // translated.
    const int error = has_folder
                          ? posix_spawn(&child, start.program.c_str(), nullptr, settings.get(), argv.data(), environ)
                          : posix_spawnp(&child, start.program.c_str(), nullptr, settings.get(), argv.data(), environ);
    if (error != 0)
        return ApiretFromErrno(error);
    while (table.next_id == 0 || table.sessions.count(table.next_id))
        ++table.next_id;
    *session_id = table.next_id++;
    table.sessions[*session_id] = Session{child, std::nullopt, related ? os2::ProgramInCare(child) : os2::ProgramInCare()};
    if (pid)
        *pid = static_cast<PID>(child);
    return NO_ERROR;
}

bool SessionHasEnded(ULONG session_id)
{
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    ReapEnded(table);
    const auto found = table.sessions.find(session_id);
    return found == table.sessions.end() || found->second.end.has_value();
}

std::optional<SessionEnd> QuerySessionEnd(ULONG session_id)
{
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    ReapEnded(table);
    const auto found = table.sessions.find(session_id);
    if (found == table.sessions.end())
        return std::nullopt;
    return found->second.end;
}

APIRET DosSelectSession(ULONG session_id) { return RunningOrNotFound(session_id); }

APIRET DosStopSession(ULONG session_id)
{
    auto& table = Table();
    // Held throughout, so that no other call reaps the leader while its group is being ended.
    std::lock_guard lock(table.mutex);
    ReapEnded(table);
    const auto found = table.sessions.find(session_id);
    if (found == table.sessions.end() || found->second.end)
        return ERROR_SMG_SESSION_NOT_FOUND;
    // Released while the leader is still unreaped, for the same reason as in ReapEnded: its pid
    // cannot yet belong to another program.
    found->second.care.Release();
    os2::EndProgramGroup(found->second.pid);
    ReapEnded(table);
    // If no status could be collected, the session is still recorded as ended, with exited false
    // and signal 0, so later calls do not touch the pid again.
    if (!found->second.end)
        found->second.end = SessionEnd{};
    return NO_ERROR;
}

APIRET DosSetSession(ULONG session_id) { return RunningOrNotFound(session_id); }

APIRET WaitForSession(ULONG session_id, ULONG milliseconds, SessionEnd* end)
{
    // Measured on the steady clock, so changes to the system time do not stretch or shorten the
    // wait.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        {
            auto& table = Table();
            std::lock_guard lock(table.mutex);
            ReapEnded(table);
            const auto found = table.sessions.find(session_id);
            if (found == table.sessions.end())
                return ERROR_SMG_SESSION_NOT_FOUND;
            if (found->second.end) {
                if (end)
                    *end = *found->second.end;
                return NO_ERROR;
            }
        }
        // Tested after the look at the table, so a limit of 0 still makes one full check. The lock
        // is already released here, letting other session calls run during the sleep.
        if (milliseconds != SEM_INDEFINITE_WAIT && std::chrono::steady_clock::now() >= give_up)
            return ERROR_TIMEOUT;
        std::this_thread::sleep_for(kWaitStep);
    }
}

// Sessions: other programs started with an argument vector (never through a shell) and watched until they end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

inline constexpr USHORT SSF_RELATED_INDEPENDENT = 0;
inline constexpr USHORT SSF_RELATED_CHILD = 1;
inline constexpr USHORT SSF_FGBG_FORE = 0;
inline constexpr USHORT SSF_FGBG_BACK = 1;

struct SessionStart {
    std::string program;                // a path, or a bare name looked up along PATH
    std::vector<std::string> arguments; // each reaches the program as one argument, unchanged
    // A related session runs in a process group of its own that the ending signals of this
    // program end with it (os2::RemoveLeftoversOnExitAndSignals); an independent session gets a
    // Linux session of its own and outlives the program.
    USHORT related = SSF_RELATED_CHILD;
    USHORT background = SSF_FGBG_FORE; // accepted; window placement is the desktop's
};

// How an ended session ended.
struct SessionEnd {
    bool exited = false; // true: normal exit with exit_code; false: killed by `signal`
    int exit_code = 0;
    int signal = 0;
};

// Starts the program; stores a session id (1, 2, ...) and, when `pid` is given, its process id.
// ERROR_FILE_NOT_FOUND when the program does not exist, ERROR_ACCESS_DENIED when it may not be run,
// ERROR_BAD_EXE_FORMAT when it is neither a program nor a script with an interpreter line.
[[nodiscard]] APIRET DosStartSession(const SessionStart& start, ULONG* session_id, PID* pid = nullptr);

// Both answer NO_ERROR while the session runs and ERROR_SMG_SESSION_NOT_FOUND once it has ended
// (or for an id that names no session). Ended programs are reaped by any of these calls.
[[nodiscard]] APIRET DosSelectSession(ULONG session_id);
[[nodiscard]] APIRET DosSetSession(ULONG session_id);

// Ends a running session's program with its whole process group (SIGTERM, then SIGKILL after
// about 3 s) and waits for it; ERROR_SMG_SESSION_NOT_FOUND when it has ended already.
[[nodiscard]] APIRET DosStopSession(ULONG session_id);

bool SessionHasEnded(ULONG session_id);
// How the session ended; nullopt while it runs or for an unknown id.
std::optional<SessionEnd> QuerySessionEnd(ULONG session_id);
// Waits up to `milliseconds` (SEM_INDEFINITE_WAIT: no limit) for the end: NO_ERROR with `end`
// filled, ERROR_TIMEOUT while it still runs, ERROR_SMG_SESSION_NOT_FOUND for an unknown id.
[[nodiscard]] APIRET WaitForSession(ULONG session_id, ULONG milliseconds, SessionEnd* end = nullptr);

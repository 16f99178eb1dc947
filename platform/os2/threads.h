// Threads with small numeric ids, the wait for their end, sleeping and the process-wide critical section.
#pragma once

#include <cstdint>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

inline constexpr ULONG CREATE_READY = 0;
inline constexpr ULONG STACK_SPARSE = 0;
inline constexpr ULONG STACK_COMMITTED = 2;
inline constexpr ULONG DCWW_WAIT = 0;
inline constexpr ULONG DCWW_NOWAIT = 1;

// A thread procedure takes one pointer-sized argument; pass a pointer with
// reinterpret_cast<std::uintptr_t>(p) and take it back the same way.
using PFNTHREAD = void (*)(std::uintptr_t argument);

// Starts `procedure(argument)` on a new thread and stores its id (never 0 or 1; 1 is the main
// thread). Flags and stack size are accepted for the callers' sake: the stack is the system's
// default, since a sanitised build needs far more than the 32 KB callers ask for.
[[nodiscard]] APIRET DosCreateThread(TID* tid, PFNTHREAD procedure, std::uintptr_t argument, ULONG flags,
                                     ULONG stack_size);

// DCWW_WAIT blocks until the thread has ended; DCWW_NOWAIT answers ERROR_THREAD_NOT_TERMINATED
// while it runs. NO_ERROR once it has ended (its id is then forgotten: a further wait gives
// ERROR_INVALID_THREADID, as for any id that names no thread). A thread cannot wait for itself.
[[nodiscard]] APIRET DosWaitThread(TID* tid, ULONG option);

// The id of the calling thread: 1 for any thread not started by DosCreateThread.
TID DosQueryThreadId();

// 0 gives up the rest of the time slice. Always NO_ERROR (nothing wakes a sleeper early here),
// so its result is the one of this layer that need not be looked at.
APIRET DosSleep(ULONG milliseconds);

// A thread with a window queue sleeps through that queue, so that messages sent to its windows
// are served while it polls for another thread (a plain sleep there can deadlock a send).
// The window layer installs the hook for the calling thread; null removes it.
using SleepHook = void (*)(ULONG milliseconds);
void SetThreadSleepHook(SleepHook hook);

// One process-wide recursive lock; each enter needs one exit by the same thread. Entering always
// gives NO_ERROR; an exit without an enter gives ERROR_CRITSEC_UNDERFLOW.
APIRET DosEnterCritSec();
[[nodiscard]] APIRET DosExitCritSec();

// Holds the critical section while it lives: the exit that the enter needs is made by the same
// thread, once, and so never underflows (asserted).
class CritSecHold {
public:
    CritSecHold();
    ~CritSecHold();
    CritSecHold(const CritSecHold&) = delete;
    CritSecHold& operator=(const CritSecHold&) = delete;
};

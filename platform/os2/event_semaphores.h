// Event semaphores, anonymous and named (\SEM32\NAME, shared between processes).
#pragma once

#include <functional>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

inline constexpr ULONG DC_SEM_SHARED = 1;
inline constexpr ULONG SEM_IMMEDIATE_RETURN = 0;
inline constexpr ULONG SEM_INDEFINITE_WAIT = 0xFFFFFFFFu;

// An event semaphore is either posted (post count >= 1) or reset (post count 0). Waiting never
// changes that state: only a reset does.
//
// `name` null: an anonymous semaphore of this process (DC_SEM_SHARED is accepted, but only a
// named semaphore is seen by other processes). A name "\SEM32\X" creates the Linux shared
// memory object "/SEM32.X" (mode 0600); ERROR_DUPLICATE_NAME when it exists already, also in
// another process. The creator removes the name when it closes its last handle, or at exit;
// processes that still have it open keep working on it.
[[nodiscard]] APIRET DosCreateEventSem(PCSZ name, HEV* hev, ULONG attributes, BOOL32 posted);
// Opens a named semaphore created by this or another process: ERROR_SEM_NOT_FOUND when no such
// name exists, ERROR_INVALID_NAME when the name is not of the form "\SEM32\X". Opening a name
// that this process already holds gives the same handle and one more open count.
[[nodiscard]] APIRET DosOpenEventSem(PCSZ name, HEV* hev);
[[nodiscard]] APIRET DosCloseEventSem(HEV hev);
// Whether the name of a named semaphore this process holds still leads to it: NO_ERROR when it
// does; ERROR_SEM_NOT_FOUND when the name is gone (its creator closed it, or ended and its name was
// removed); ERROR_DUPLICATE_NAME when the name leads to another semaphore now (a creator started
// anew). The handle keeps working on the old semaphore either way. ERROR_INVALID_NAME for an
// anonymous semaphore.
[[nodiscard]] APIRET DosCheckEventSemName(HEV hev);
// ERROR_ALREADY_POSTED when it was posted already (the post count still grows).
[[nodiscard]] APIRET DosPostEventSem(HEV hev);
// Stores the post count before the reset; ERROR_ALREADY_RESET when it was reset already.
[[nodiscard]] APIRET DosResetEventSem(HEV hev, ULONG* post_count);
// NO_ERROR at once when posted; else waits up to `milliseconds` (0: no wait,
// SEM_INDEFINITE_WAIT: no limit) and gives ERROR_TIMEOUT when it is still reset.
[[nodiscard]] APIRET DosWaitEventSem(HEV hev, ULONG milliseconds);
[[nodiscard]] APIRET DosQueryEventSem(HEV hev, ULONG* post_count);

// For a semaphore whose state is all that counts (one of this process's own hand-shakes): it is
// posted, or reset, afterwards, whatever it was before. ERROR_ALREADY_POSTED and
// ERROR_TOO_MANY_POSTS leave it posted, ERROR_ALREADY_RESET leaves it reset; any other result
// means a handle that is not open, a fault of the caller, and fails an assertion.
void SetEventSemPosted(HEV hev);
void SetEventSemReset(HEV hev);

// As DosWaitEventSem, but a thread with a window queue serves the messages sent to its windows
// while it waits, as DosSleep does there: the thread that will post may first send to this one.
// A post made in this process ends the wait at once; one from another process within 100 ms.
[[nodiscard]] APIRET DosWaitEventSemServing(HEV hev, ULONG milliseconds);
// The window layer installs the serving wait for a thread when it gives the thread a queue;
// null removes it. Without one, DosWaitEventSemServing is DosWaitEventSem.
using EventSemWaitHook = APIRET (*)(HEV hev, ULONG milliseconds);
void SetThreadEventSemWaitHook(EventSemWaitHook hook);

// Calls `wake` after every post of the semaphore made in this process, on the posting thread
// and with none of the semaphore's locks held, until the waker is removed: a thread that sleeps
// on something else (its window queue) lets a post wake it. Once DosRemoveEventSemWaker has
// returned, `wake` runs no more; a waker still set when the semaphore is closed goes with it.
// `wake` must not post this semaphore itself.
[[nodiscard]] APIRET DosAddEventSemWaker(HEV hev, std::function<void()> wake, ULONG* waker);
[[nodiscard]] APIRET DosRemoveEventSemWaker(HEV hev, ULONG waker);

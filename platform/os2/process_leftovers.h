// What must not outlive the process: the named objects and files it made, removed when it ends
// through exit() and, once the handlers are installed, through any signal that ends a process but
// those of a fault (SIGSEGV and its kin); and the programs it started in its care, whose process
// groups those signals end first.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <string_view>

namespace os2 {

// Removes one registered name. It may run inside a signal handler, so it makes only calls that
// are safe there.
using LeftoverRemover = void (*)(const char* name);

// A file, or a folder with the files in it (one level: partial folders hold only files).
void RemoveFileOrFolder(const char* path);
// A Linux shared-memory object ("/NAME").
void RemoveSharedMemoryObject(const char* name);

// A slot held in one of the tables below: moved, never copied, freed when released or destroyed.
class HeldSlot {
public:
    using Free = void (*)(int slot);
    HeldSlot() = default;
    HeldSlot(int slot, Free free) : slot_(slot), free_(free) { }
    ~HeldSlot() { Release(); }
    HeldSlot(HeldSlot&& other) noexcept : slot_(other.slot_), free_(other.free_) { other.slot_ = -1; }
    HeldSlot& operator=(HeldSlot&& other) noexcept;
    HeldSlot(const HeldSlot&) = delete;
    HeldSlot& operator=(const HeldSlot&) = delete;
    void Release();

private:
    int slot_ = -1;
    Free free_ = nullptr;
};

// A name registered for removal while the object lives. Only the process that registered it
// removes it: a forked child that exits leaves its parent's names alone. When the table is full
// (or the name too long) nothing is registered and the name goes only on the ordinary paths.
class Leftover {
public:
    Leftover() = default;
    Leftover(std::string_view name, LeftoverRemover remover);

    // The name is no longer the process's to remove (it became the user's, or is gone).
    void Release() { held_.Release(); }

private:
    HeldSlot held_;
};

// True when this process has `name` registered.
bool IsRegisteredLeftover(std::string_view name);

// A started program led by `leader` in a process group of its own (its id is the leader's):
// while the object lives, the handled signals end the whole group and wait for it before any
// name is removed, so that nothing it writes appears after the process has gone.
class ProgramInCare {
public:
    ProgramInCare() = default;
    explicit ProgramInCare(pid_t leader);

    // Called before the leader is reaped, so that its id is never signalled once it may be reused.
    void Release() { held_.Release(); }

private:
    HeldSlot held_;
};

// Holds off the handled signals and the parking in the calling thread while it lives, so that a
// program started meanwhile is in care before a handler looks at the table.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

// Ends the process group of `leader` (a child of this process): SIGTERM (and SIGCONT, so that a
// stopped one sees it), then, when the group has not gone within about 3 s, SIGKILL; returns once
// no member but zombies is left or after about 2 s more. The leader is reaped. Safe in a signal
// handler.
void EndProgramGroup(pid_t leader);

// Installs the handlers of the signals that end a process, but those of a fault: SIGTERM, SIGINT,
// SIGHUP, SIGQUIT, SIGABRT, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE and the rarer ones (a signal the
// caller ignores stays ignored):
// the other threads are parked first, so that none starts a program or makes a name again; then
// the programs in care are ended, the names removed, and the signal ends the process as it would
// have. Installed once; later calls do nothing.
void RemoveLeftoversOnExitAndSignals();

// What exit() does: removes this process's registered names. Safe in a signal handler.
void RemoveLeftoversNow();

} // namespace os2

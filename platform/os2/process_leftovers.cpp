// The tables of names and programs that go with the process, and the exit and signal handlers.
#include "platform/os2/process_leftovers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <span>

namespace os2 {
namespace {

// The handlers may run at any moment in any thread, so both tables are fixed arrays that they
// read without a lock: a slot's fields are complete before its state says Registered.
enum SlotState : int { kFree = 0, kFilling = 1, kRegistered = 2 };

struct NameSlot {
    std::atomic<int> state{kFree};
    pid_t owner = 0;
    LeftoverRemover remover = nullptr;
    char name[PATH_MAX];
};

// A screen run holds its shared block, a bitmap per window (two while one replaces the other),
// the working files and the partial files of exports running side by side.
constexpr std::size_t kNameSlots = 128;
// Constant-initialised: a start touches none of its pages until a name is registered.
constinit std::array<NameSlot, kNameSlots> g_names{};
// How many leading slots have ever been claimed. The table is half a megabyte and a page of it
// costs a fault when first read, so the sweeps read only the slots in use, not all 128.
constinit std::atomic<std::size_t> g_names_reached{0};

// Raised before the slot says Registered, so a sweep that sees the slot registered reaches it.
void ReachName(std::size_t slot)
{
    std::size_t reached = g_names_reached.load();
    while (reached <= slot && !g_names_reached.compare_exchange_weak(reached, slot + 1)) { }
}

// The slots that a sweep has to look at.
std::span<NameSlot> ReachedNames() { return std::span<NameSlot>(g_names).first(g_names_reached.load()); }

// 0: free; else the leader's process id.
constexpr std::size_t kProgramSlots = 16;
std::array<std::atomic<pid_t>, kProgramSlots> g_programs{};

// Every signal whose default action ends the process, but those of a fault in the program itself
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS): after those nothing more is run in it, and
// what it leaves the next run removes. SIGKILL and SIGSTOP cannot be caught.
constexpr int kHandledSignals[] = {SIGTERM, SIGINT,  SIGHUP,    SIGQUIT, SIGABRT, SIGALRM, SIGUSR1, SIGUSR2,
                                   SIGPIPE, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT};
// Real-time signals are not used by the libraries beneath; this one parks threads.
int ParkSignal() { return SIGRTMIN + 7; }

// Ending a process group: how long its members get for SIGTERM, then for SIGKILL.
constexpr long kPollNs = 10'000'000;
constexpr int kTermPolls = 300;
constexpr int kKillPolls = 200;

void Sleep(long nanoseconds)
{
    const timespec step{0, nanoseconds};
    nanosleep(&step, nullptr);
}

void RemoveAtExit() { RemoveLeftoversNow(); }

void InstallExitHandler()
{
    static std::once_flag installed;
    std::call_once(installed, [] { std::atexit(RemoveAtExit); });
}

// Calls `visit` with the name of every entry of an open folder but "." and "..", read through the
// raw system call: readdir is not safe in a handler.
template <typename Visit>
void ForEachEntry(int folder, Visit visit)
{
    alignas(8) char buffer[4096];
    for (;;) {
        const long count = syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (count <= 0)
            return;
        for (long at = 0; at < count;) {
            // struct linux_dirent64: ino (8), off (8), reclen (2), type (1), name.
            std::uint16_t length = 0;
            std::memcpy(&length, buffer + at + 16, sizeof length);
            const char* name = buffer + at + 19;
            if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0)
                visit(name);
            at += length;
        }
    }
}

long DecimalOf(const char* text)
{
    long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + (*text - '0');
    return *text == '\0' ? value : -1;
}

// True when a process of the group is still running: zombies do not count, since a parent that
// is slow to reap them (a container's first process) keeps them in the group long after they
// have stopped writing anything.
bool GroupHasLiveMembers(pid_t group)
{
    if (kill(-group, 0) != 0)
        return errno != ESRCH;
    const int processes = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (processes < 0)
        return true;
    bool live = false;
    ForEachEntry(processes, [&](const char* entry) {
        const std::size_t length = std::strlen(entry);
        if (live || length > 20 || DecimalOf(entry) <= 0)
            return;
        char path[40] = "/proc/";
        std::memcpy(path + 6, entry, length);
        std::memcpy(path + 6 + length, "/stat", 6);
        const int stat = open(path, O_RDONLY | O_CLOEXEC);
        if (stat < 0)
            return;
        char line[512];
        const ssize_t got = read(stat, line, sizeof line - 1);
        close(stat);
        if (got <= 0)
            return;
        line[got] = '\0';
        // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
        const char* after = std::strrchr(line, ')');
        if (after == nullptr || after[1] != ' ')
            return;
        const char state = after[2];
        long fields[2] = {0, 0};
        const char* at = after + 3;
        for (long& field : fields) {
            while (*at == ' ')
                ++at;
            for (; *at >= '0' && *at <= '9'; ++at)
                field = field * 10 + (*at - '0');
        }
        live = fields[1] == group && state != 'Z' && state != 'X';
    });
    close(processes);
    return live;
}

// Waits until every group has gone (its leader reaped, no live member left) or the polls run out.
bool WaitForGroups(const pid_t* leaders, bool* reaped, int count, int polls)
{
    for (int poll = 0;; ++poll) {
        bool all = true;
        for (int i = 0; i < count; ++i) {
            if (!reaped[i]) {
                const pid_t got = waitpid(leaders[i], nullptr, WNOHANG);
                reaped[i] = got == leaders[i] || (got < 0 && errno == ECHILD);
            }
            all = all && reaped[i] && !GroupHasLiveMembers(leaders[i]);
        }
        if (all)
            return true;
        if (poll >= polls)
            return false;
        Sleep(kPollNs);
    }
}

void SignalGroups(const pid_t* leaders, int count, int signal)
{
    for (int i = 0; i < count; ++i) {
        kill(-leaders[i], signal);
        if (signal != SIGKILL)
            kill(-leaders[i], SIGCONT);
    }
}

// All groups at once, so that ending several programs takes no longer than ending one.
void EndGroups(const pid_t* leaders, int count)
{
    bool reaped[kProgramSlots] = {};
    SignalGroups(leaders, count, SIGTERM);
    if (WaitForGroups(leaders, reaped, count, kTermPolls))
        return;
    SignalGroups(leaders, count, SIGKILL);
    WaitForGroups(leaders, reaped, count, kKillPolls);
}

void EndProgramsInCare()
{
    pid_t leaders[kProgramSlots];
    int count = 0;
    for (auto& program : g_programs) {
        const pid_t leader = program.load();
        if (leader > 0)
            leaders[count++] = leader;
    }
    if (count > 0)
        EndGroups(leaders, count);
}

// How many threads the handler's parking signal has parked.
std::atomic<int> g_parked{0};
std::atomic<bool> g_ending{false};
constexpr int kParkPolls = 100;
constexpr long kParkPollNs = 1'000'000;

void OnPark(int)
{
    g_parked.fetch_add(1);
    for (;;)
        pause();
}

// Parks every other thread of the process in OnPark, so that none starts a program or writes a
// registered file again after the sweep; the process ends soon after. A thread that does not
// park within about 100 ms (one that blocks the signal) is left running.
void ParkOtherThreads()
{
    const int tasks = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0)
        return;
    const long process = getpid(), self = syscall(SYS_gettid);
    const int park = ParkSignal();
    int sent = 0;
    ForEachEntry(tasks, [&](const char* name) {
        const long thread = DecimalOf(name);
        if (thread > 0 && thread != self && syscall(SYS_tgkill, process, thread, park) == 0)
            ++sent;
    });
    close(tasks);
    for (int i = 0; i < kParkPolls && g_parked.load() < sent; ++i)
        Sleep(kParkPollNs);
}

void OnSignal(int signal)
{
    // A second handled signal in another thread waits for the first one's end of the process.
    if (g_ending.exchange(true)) {
        for (;;)
            pause();
    }
    const int saved = errno;
    ParkOtherThreads();
    EndProgramsInCare();
    RemoveLeftoversNow();
    errno = saved;
    // SA_RESETHAND gave the signal its default action back; it is blocked until this returns.
    raise(signal);
}

int RegisterName(std::string_view name, LeftoverRemover remover)
{
    if (name.empty() || name.size() >= PATH_MAX || remover == nullptr)
        return -1;
    InstallExitHandler();
    for (std::size_t i = 0; i < kNameSlots; ++i) {
        int expected = kFree;
        if (!g_names[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        g_names[i].owner = getpid();
        g_names[i].remover = remover;
        std::memcpy(g_names[i].name, name.data(), name.size());
        g_names[i].name[name.size()] = '\0';
        ReachName(i);
        g_names[i].state.store(kRegistered);
        return static_cast<int>(i);
    }
    return -1;
}

void FreeName(int slot) { g_names[static_cast<std::size_t>(slot)].state.store(kFree); }

void FreeProgram(int slot) { g_programs[static_cast<std::size_t>(slot)].store(0); }

int RegisterProgram(pid_t leader)
{
    if (leader <= 0)
        return -1;
    for (std::size_t i = 0; i < kProgramSlots; ++i) {
        pid_t expected = 0;
        if (g_programs[i].compare_exchange_strong(expected, leader))
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

void RemoveFileOrFolder(const char* path)
{
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        unlink(path);
        return;
    }
    ForEachEntry(folder, [folder](const char* name) { unlinkat(folder, name, 0); });
    close(folder);
    rmdir(path);
}

void RemoveSharedMemoryObject(const char* name) { shm_unlink(name); }

HeldSlot& HeldSlot::operator=(HeldSlot&& other) noexcept
{
    if (this != &other) {
        Release();
        slot_ = other.slot_;
        free_ = other.free_;
        other.slot_ = -1;
    }
    return *this;
}

void HeldSlot::Release()
{
    if (slot_ >= 0 && free_ != nullptr)
        free_(slot_);
    slot_ = -1;
}

Leftover::Leftover(std::string_view name, LeftoverRemover remover)
{
    const int slot = RegisterName(name, remover);
    if (slot >= 0)
        held_ = HeldSlot(slot, FreeName);
}

bool IsRegisteredLeftover(std::string_view name)
{
    const pid_t self = getpid();
    for (const NameSlot& slot : ReachedNames())
        if (slot.state.load() == kRegistered && slot.owner == self && name == slot.name)
            return true;
    return false;
}

ProgramInCare::ProgramInCare(pid_t leader)
{
    const int slot = RegisterProgram(leader);
    if (slot >= 0)
        held_ = HeldSlot(slot, FreeProgram);
}

EndingSignalsHeld::EndingSignalsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kHandledSignals)
        sigaddset(&held, signal);
    sigaddset(&held, ParkSignal());
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void EndProgramGroup(pid_t leader)
{
    if (leader > 0)
        EndGroups(&leader, 1);
}

void RemoveLeftoversNow()
{
    // A file inside a registered folder goes with the folder; the order does not matter.
    const pid_t self = getpid();
    for (NameSlot& slot : ReachedNames())
        if (slot.state.load() == kRegistered && slot.owner == self)
            slot.remover(slot.name);
}

void RemoveLeftoversOnExitAndSignals()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        InstallExitHandler();
        struct sigaction park { };
        park.sa_handler = OnPark;
        sigfillset(&park.sa_mask);
        sigaction(ParkSignal(), &park, nullptr);
        for (const int signal : kHandledSignals) {
            struct sigaction current { };
            // A signal the caller chose to ignore (nohup) stays ignored.
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
                continue;
            struct sigaction handler { };
            handler.sa_handler = OnSignal;
            handler.sa_flags = SA_RESETHAND;
            // No other handled signal, and no parking, interrupts a sweep in its own thread.
            sigemptyset(&handler.sa_mask);
            for (const int blocked : kHandledSignals)
                sigaddset(&handler.sa_mask, blocked);
            sigaddset(&handler.sa_mask, ParkSignal());
            sigaction(signal, &handler, nullptr);
        }
    });
}

} // namespace os2

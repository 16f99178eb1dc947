// The registry of leftover paths and the exit and signal handlers that remove them.
#include "quendal/engine/support/leftover_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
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

namespace {

// The handlers may run at any moment in any thread, so the registry is a fixed table that they
// read without a lock: a slot's path is complete before its state says Registered.
enum SlotState : int { kFree = 0, kFilling = 1, kRegistered = 2 };

struct Slot {
    std::atomic<int> state{kFree};
    bool series = false;
    char path[PATH_MAX];
};

constexpr std::size_t kSlotCount = 24;
std::array<Slot, kSlotCount> g_slots;

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// "xx01.ppm": two digits and an extension of four characters end the name.
bool IsFrameSeriesName(const std::string& path)
{
    const std::size_t name = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    return path.size() >= name + 6 && (path.ends_with(".ppm") || path.ends_with(".jpg"));
}

int Register(const std::string& path, LeftoverKind kind)
{
    const bool series = kind == LeftoverKind::FrameSeries;
    if (path.empty() || path.size() >= PATH_MAX || (series && !IsFrameSeriesName(path)))
        return -1;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        g_slots[i].series = series;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kRegistered);
        return static_cast<int>(i);
    }
    return -1;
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

void RemoveEntries(int folder)
{
    ForEachEntry(folder, [folder](const char* name) { unlinkat(folder, name, 0); });
}

void RemovePath(const char* path)
{
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        unlink(path);
        return;
    }
    RemoveEntries(folder);
    close(folder);
    rmdir(path);
}

// Every frame of the series in both extensions; the frames need not follow each other, so no
// missing one ends the sweep.
void RemoveFrameSeries(const char* firstFrame)
{
    char frame[PATH_MAX];
    const std::size_t length = std::strlen(firstFrame);
    std::memcpy(frame, firstFrame, length + 1);
    char* digits = frame + length - 6;
    for (int number = 1; number <= 99; ++number) {
        digits[0] = static_cast<char>('0' + number / 10);
        digits[1] = static_cast<char>('0' + number % 10);
        for (const char* extension : {".ppm", ".jpg"}) {
            std::memcpy(digits + 2, extension, 4);
            unlink(frame);
        }
    }
}

// The signal that parks the other threads while a handler sweeps, and how many have parked.
int g_park_signal = 0;
std::atomic<int> g_parked{0};
std::atomic<bool> g_ending{false};
constexpr int kParkPolls = 100;
constexpr long kParkPollNs = 1000000;

void OnPark(int)
{
    g_parked.fetch_add(1);
    for (;;)
        pause();
}

// Parks every other thread of the process in OnPark, so that no drawing thread writes a frame
// or a list line again after the sweep has removed it; the process ends soon after. A thread
// that does not park within about 100 ms (one that blocks the signal) is left running.
void ParkOtherThreads()
{
    const int tasks = open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0)
        return;
    const long process = getpid(), self = syscall(SYS_gettid);
    int sent = 0;
    ForEachEntry(tasks, [&](const char* name) {
        long thread = 0;
        for (const char* digit = name; *digit >= '0' && *digit <= '9'; ++digit)
            thread = thread * 10 + (*digit - '0');
        if (thread > 0 && thread != self && syscall(SYS_tgkill, process, thread, g_park_signal) == 0)
            ++sent;
    });
    close(tasks);
    const timespec poll{0, kParkPollNs};
    for (int i = 0; i < kParkPolls && g_parked.load() < sent; ++i)
        nanosleep(&poll, nullptr);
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
    RemoveLeftoversNow();
    errno = saved;
    // SA_RESETHAND gave the signal its default action back; it is blocked until this returns.
    raise(signal);
}

void AtExit() { RemoveLeftoversNow(); }

} // namespace

void RemoveLeftoverPath(const std::string& path) { RemovePath(path.c_str()); }

void RemoveLeftoversNow()
{
    // A file inside a registered folder goes with the folder; the order does not matter.
    for (std::size_t i = 0; i < kSlotCount; ++i)
        if (g_slots[i].state.load() == kRegistered) {
            if (g_slots[i].series)
                RemoveFrameSeries(g_slots[i].path);
            else
                RemovePath(g_slots[i].path);
        }
}

void RemoveLeftoversOnExitAndSignals()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        std::atexit(AtExit);
        g_park_signal = SIGRTMIN + 7;
        struct sigaction park { };
        park.sa_handler = OnPark;
        sigfillset(&park.sa_mask);
        sigaction(g_park_signal, &park, nullptr);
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
            sigaddset(&handler.sa_mask, g_park_signal);
            sigaction(signal, &handler, nullptr);
        }
    });
}

LeftoverPath::LeftoverPath(const std::string& path, LeftoverKind kind) : slot_(Register(path, kind)) { }

LeftoverPath::~LeftoverPath() { Release(); }

LeftoverPath::LeftoverPath(LeftoverPath&& other) noexcept : slot_(other.slot_) { other.slot_ = -1; }

LeftoverPath& LeftoverPath::operator=(LeftoverPath&& other) noexcept
{
    if (this != &other) {
        Release();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

void LeftoverPath::Release()
{
    if (slot_ >= 0)
        g_slots[static_cast<std::size_t>(slot_)].state.store(kFree);
    slot_ = -1;
}

// The registry of leftover paths and the exit and signal handlers that remove them.
#include "quendal/engine/support/leftover_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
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
    char path[PATH_MAX];
};

constexpr std::size_t kSlotCount = 16;
std::array<Slot, kSlotCount> g_slots;

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

int Register(const std::string& path)
{
    if (path.empty() || path.size() >= PATH_MAX)
        return -1;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling))
            continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kRegistered);
        return static_cast<int>(i);
    }
    return -1;
}

// The entries of an open folder through the raw system call: readdir is not safe in a handler.
void RemoveEntries(int folder)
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
                unlinkat(folder, name, 0);
            at += length;
        }
    }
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

void OnSignal(int signal)
{
    const int saved = errno;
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
        if (g_slots[i].state.load() == kRegistered)
            RemovePath(g_slots[i].path);
}

void RemoveLeftoversOnExitAndSignals()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        std::atexit(AtExit);
        for (const int signal : kHandledSignals) {
            struct sigaction current { };
            // A signal the caller chose to ignore (nohup) stays ignored.
            if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
                continue;
            struct sigaction handler { };
            handler.sa_handler = OnSignal;
            handler.sa_flags = SA_RESETHAND;
            sigemptyset(&handler.sa_mask);
            sigaction(signal, &handler, nullptr);
        }
    });
}

LeftoverPath::LeftoverPath(const std::string& path) : slot_(Register(path)) { }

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

// Field access to the shared block with atomics, and the guarded event slot.
#include "grelan/pmwin_shared_block.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The ready flag's publication in this process, for a client that waits for its server thread.
std::mutex gReadyMutex;
std::condition_variable gReadySet;

template <typename T>
std::atomic_ref<T> FieldAt(uint8_t* base, uint64_t offset)
{
    return std::atomic_ref<T>(*reinterpret_cast<T*>(base + offset));
}

} // namespace

// Holds the slot guard for one event read or write. The guard is even while free and odd while
// held; each holder remembers the value it set, so a holder whose slot was taken over cannot
// release the new holder's guard.
class PmWinSharedBlock::Guard {
public:
    explicit Guard(uint8_t* base) : guard_(FieldAt<uint16_t>(base, kOffsetGuard))
    {
        // A holder at work changes the guard with every take, even when it takes it again before
        // this side sees it free; only one that has died leaves the same odd value standing. The
        // bound is long enough that a holder preempted on a loaded machine is not taken for dead.
        constexpr auto kDeadAfter = std::chrono::seconds(2);
        uint16_t watched = 0; // even: no held value watched yet
        auto watchedSince = std::chrono::steady_clock::now();
        for (;;) {
            uint16_t seen = guard_.load(std::memory_order_relaxed);
            if (seen % 2 == 0 &&
                guard_.compare_exchange_weak(seen, static_cast<uint16_t>(seen + 1), std::memory_order_acquire)) {
                owned_ = static_cast<uint16_t>(seen + 1);
                return;
            }
            if (seen % 2 == 1) {
                const auto now = std::chrono::steady_clock::now();
                if (seen != watched) {
                    watched = seen;
                    watchedSince = now;
                } else if (now - watchedSince > kDeadAfter) {
                    // The holder has died inside its few stores: take the slot over.
                    const auto taken = static_cast<uint16_t>(seen + 2);
                    if (guard_.compare_exchange_strong(seen, taken, std::memory_order_acquire)) {
                        owned_ = taken;
                        return;
                    }
                    continue;
                }
            }
            std::this_thread::yield();
        }
    }
    ~Guard()
    {
        uint16_t expected = owned_;
        guard_.compare_exchange_strong(expected, static_cast<uint16_t>(owned_ + 1), std::memory_order_release);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    std::atomic_ref<uint16_t> guard_;
    uint16_t owned_ = 0;
};

int32_t PmWinSharedBlock::Load(uint64_t offset) const
{
    return FieldAt<int32_t>(base_, offset).load(std::memory_order_acquire);
}

void PmWinSharedBlock::Store(uint64_t offset, int32_t value)
{
    FieldAt<int32_t>(base_, offset).store(value, std::memory_order_release);
}

int32_t PmWinSharedBlock::Ready() const { return Load(kOffsetReady); }
void PmWinSharedBlock::SetReady(int32_t ready) { Store(kOffsetReady, ready); }
int32_t PmWinSharedBlock::UsableWidth() const { return Load(kOffsetUsableWidth); }
int32_t PmWinSharedBlock::UsableHeight() const { return Load(kOffsetUsableHeight); }

void PmWinSharedBlock::PublishLimits(int32_t width, int32_t height)
{
    Store(kOffsetUsableWidth, width);
    Store(kOffsetUsableHeight, height);
    {
        std::lock_guard lock(gReadyMutex);
        SetReady(1);
    }
    gReadySet.notify_all();
}

bool PmWinSharedBlock::WaitUntilReady(std::chrono::milliseconds step, int steps) const
{
    std::unique_lock lock(gReadyMutex);
    for (int waited = 0; Ready() == 0; ++waited) {
        if (waited == steps)
            return false;
        gReadySet.wait_for(lock, step);
    }
    return true;
}

void PmWinSharedBlock::PostPointer(int32_t windowId, int32_t button, int32_t x, int32_t y)
{
    Guard guard(base_);
    Store(kOffsetX, x);
    Store(kOffsetY, y);
    Store(kOffsetButton, button);
    Store(kOffsetWindowId, windowId);
    Store(kOffsetEventType, PMWIN_EVENT_POINTER);
}

void PmWinSharedBlock::PostResize(int32_t windowId)
{
    Guard guard(base_);
    Store(kOffsetButton, PMWIN_WINDOW_RESIZED);
    Store(kOffsetWindowId, windowId);
    Store(kOffsetEventType, PMWIN_EVENT_POINTER);
}

void PmWinSharedBlock::PostKey(int32_t windowId, uint16_t keyCode)
{
    Guard guard(base_);
    FieldAt<uint16_t>(base_, kOffsetKeyCode).store(keyCode, std::memory_order_release);
    Store(kOffsetWindowId, windowId);
    Store(kOffsetEventType, PMWIN_EVENT_KEY);
}

int32_t PmWinSharedBlock::PendingEventType() const { return Load(kOffsetEventType); }

int32_t PmWinSharedBlock::TakeEvent(PmWinEvent* event)
{
    Guard guard(base_);
    const int32_t type = Load(kOffsetEventType);
    if (type == PMWIN_EVENT_NONE)
        return type;
    if (type == PMWIN_EVENT_POINTER) {
        event->x = Load(kOffsetX);
        event->y = Load(kOffsetY);
        event->button = Load(kOffsetButton);
    } else if (type == PMWIN_EVENT_KEY) {
        event->keyCode = FieldAt<uint16_t>(base_, kOffsetKeyCode).load(std::memory_order_acquire);
    }
    event->windowId = Load(kOffsetWindowId);
    Store(kOffsetEventType, PMWIN_EVENT_NONE);
    return type;
}

void PmWinSharedBlock::ClearEvent()
{
    Guard guard(base_);
    Store(kOffsetEventType, PMWIN_EVENT_NONE);
}

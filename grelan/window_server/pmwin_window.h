// The server's window record PmWinWindow and the state its window threads share with it.
#pragma once

#include "platform/os2/event_semaphores.h"
#include "platform/pm/pm.h"
#include "grelan/pmwin.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace pmwin {

// A mapping of named shared memory, unmapped when the last holder lets it go: a window thread that
// outlives its open command (a time-out) keeps the pixels and the event slot mapped.
class Mapping {
public:
    explicit Mapping(void* base) : base_(base) { }
    ~Mapping();
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    void* base() const { return base_; }

private:
    void* base_;
};

// Frame decorations and screen size as the server measured them at start.
struct ServerMetrics {
    LONG borderWidth = 0;
    LONG borderHeight = 0;
    LONG titleBarHeight = 0;
    LONG screenWidth = 0;
    LONG screenHeight = 0;
};

// The flags that serve all windows of one server together.
struct SharedWindowFlags {
    std::atomic<bool> minimised{false};
    std::atomic<bool> justRestored{false};
};

struct PmWinWindow {
    PmWinWindow()
    {
        // Without the signal the server looks at the ready flag between short sleeps.
        if (DosCreateEventSem(nullptr, &readySignal, 0, FALSE) != NO_ERROR)
            readySignal = 0;
    }
    ~PmWinWindow()
    {
        if (readySignal != 0)
            (void)DosCloseEventSem(readySignal); // our own open handle, given back once
    }
    PmWinWindow(const PmWinWindow&) = delete;
    PmWinWindow& operator=(const PmWinWindow&) = delete;

    std::atomic<HWND> frame{0};
    std::atomic<HWND> client{0};
    int32_t width = 0; // bitmap size = client size at natural size
    int32_t height = 0;
    char colourFormat[4] = {'R', '5', '6', '5'};
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::shared_ptr<Mapping> pixels;
    std::vector<uint16_t> savedCopy; // empty: none
    uint8_t index = 0;
    TID thread = 0;
    std::atomic<int32_t> ready{0};
    // Posted by the window thread when it sets `ready`: the open command goes on at once instead
    // of at its next poll, and the commands behind it (the first refresh, the title) with it.
    HEV readySignal = 0;
    std::atomic<HPOINTER> pointer{0};

    // Set up by the server before the thread starts.
    std::shared_ptr<Mapping> sharedBlock;
    std::shared_ptr<SharedWindowFlags> flags;
    ServerMetrics metrics;

    // The open command gave up waiting: the thread closes its window, if any, and ends. Taken with
    // `handOver` so that the thread either becomes ready before the give-up or sees it.
    std::mutex handOver;
    bool abandoned = false;

    const uint16_t* Pixels() const { return static_cast<const uint16_t*>(pixels->base()); }
    uint16_t* MutablePixels() { return static_cast<uint16_t*>(pixels->base()); }
    uint64_t PixelCount() const { return uint64_t(width) * uint64_t(height); }
};

// The window thread: argument is a heap-held std::shared_ptr<PmWinWindow>*, which it takes over.
void PmWinWindowThread(std::uintptr_t record);

// The window procedure of "PmDrvWindow".
MRESULT PmDrvWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

inline constexpr const char* kWindowClass = "PmDrvWindow";
inline constexpr ULONG kGraphWindowResource = 256;
inline constexpr const char* kServerBoxTitle = "PM ServerThread";

} // namespace pmwin

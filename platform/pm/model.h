// The window model's internal state: windows, classes and per-thread queues. Only the layer's own
// files include this; programs use pm.h.
#pragma once

#include "platform/pm/pm.h"
#include "platform/pm/presenter.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace pm {

using Clock = std::chrono::steady_clock;

struct Queue;

// A message sent to another thread's window lives on the sender's stack until it is served.
// Invariant: `done` is written only under the sender queue's mutex, after `result`.
struct SentMessage {
    HWND hwnd = 0;
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
    MRESULT result = 0;
    bool done = false;
    std::shared_ptr<Queue> sender;
};

struct Timer {
    HWND hwnd = 0;
    ULONG id = 0;
    Clock::duration interval{};
    Clock::time_point next_due{};
    bool pending = false; // a WM_TIMER of this timer waits in the queue: ticks do not pile up
};

// One message queue per thread. Every wait of the layer goes through WaitOn(), which serves
// incoming sends before it checks its condition, so that two threads sending to each other
// never deadlock.
struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<QMSG> posted;
    std::deque<SentMessage*> sent;
    std::vector<Timer> timers;
    std::thread::id thread;
    HMQ handle = 0;
    bool destroyed = false;
    MainPump* pump = nullptr; // set for the thread that runs the presenter's toolkit
    int messages_since_poll = 0;

    // Called with `mutex` held.
    void Notify()
    {
        if (pump)
            pump->Wake();
        else
            wake.notify_all();
    }
};

struct WindowClass {
    std::string name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    ULONG data_bytes = 0;
};

struct Window {
    HWND handle = 0;
    std::string class_name;
    PFNWP proc = nullptr;
    ULONG style = 0;
    HWND parent = 0;
    HWND owner = 0;
    ULONG id = 0;
    std::string text;
    LONG x = 0, y = 0, cx = 0, cy = 0;
    bool visible = false;
    bool enabled = true;
    bool minimized = false;
    std::vector<std::uintptr_t> words;
    std::shared_ptr<Queue> queue;
    HWND client = 0;         // a frame's client window
    HWND frame = 0;          // a client's frame window
    ULONG frame_flags = 0;
    ULONG resource_id = 0;   // menu, icon and accelerator resources of a frame
};

struct Model {
    std::recursive_mutex mutex;
    std::unordered_map<HWND, std::unique_ptr<Window>> windows;
    std::map<std::string, WindowClass> classes;
    std::vector<std::weak_ptr<Queue>> queues;
    HWND next_handle = 0x100;
    HMQ next_queue = 1;
    Presenter* presenter = nullptr;
    HWND focus = 0;
    HWND active = 0;
};

Model& TheModel();

// The calling thread's queue, or null before WinCreateMsgQueue.
std::shared_ptr<Queue> CurrentQueue();
std::shared_ptr<Queue> QueueOf(HWND hwnd);

// Serves sent messages, then returns when `ready()` (checked with q.mutex held) is true or the
// deadline has passed; returns whether `ready()` held.
bool WaitOn(Queue& q, const std::function<bool()>& ready, std::optional<Clock::time_point> deadline);

// Calls the window's procedure in the calling thread (no locks held).
MRESULT CallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Tells the presenter that a window changed, outside the model lock.
void NotifyPresenter(HWND hwnd);

Window* FindWindow(HWND hwnd); // model mutex must be held

} // namespace pm

// The window model's internal state: windows, classes and per-thread queues. Only the layer's own
// files include this; programs use pm.h.
#pragma once

#include "platform/pm/pm.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/presenter.h"
#include "platform/pm/scripted_answers.h"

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
    bool waiting = false; // the thread waits in WaitOn for something to serve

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

struct NotebookPage {
    ULONG id = 0;
    USHORT style = 0; // BKA_MAJOR, BKA_MINOR, ...
    std::string tab_text;
    std::string status_text;
    HWND window = 0;
};

struct MenuEntry {
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attribute = 0;
    std::string text;
    HWND submenu = 0;
};

// The state of a control (or menu) window; which fields matter depends on its class.
struct ControlState {
    USHORT check = 0;       // buttons
    LONG text_limit = 32;   // entry fields
    bool read_only = false; // entry fields, MLEs
    LONG first_char = 0;    // MLE: first visible character
    LONG spin_value = 0, spin_low = 0, spin_high = 0;
    std::vector<std::string> items; // list and combo boxes
    LONG selection = LIT_NONE;
    std::map<std::pair<USHORT, USHORT>, MPARAM> value_items; // value set: (row, column) -> item
    USHORT selected_row = 1, selected_column = 1;
    std::vector<NotebookPage> pages; // notebook
    ULONG next_page_id = 1;
    ULONG top_page = 0;
    LONG major_tab_width = 0, major_tab_height = 0, minor_tab_width = 0, minor_tab_height = 0;
    HPOINTER icon = 0;              // static icon
    std::map<ULONG, ULONG> colours; // presentation colours, RGB
    std::string name;               // for assistive tools, where the text does not say it
    std::vector<MenuEntry> menu;    // menu windows
};

// A bitmap shown in a window's client area; the pixels belong to the caller.
struct AttachedPixels {
    const std::uint16_t* pixels = nullptr;
    LONG width = 0;
    LONG height = 0;
    LONG stride = 0; // pixels per row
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
    HWND client = 0; // a frame's client window
    HWND frame = 0;  // a client's frame window
    ULONG frame_flags = 0;
    ULONG resource_id = 0; // menu, icon and accelerator resources of a frame
    HWND menu = 0;         // a frame's menu bar
    ULONG accel_table = 0; // a frame's accelerator table id, 0 for none
    ControlState control;
    bool is_dialog = false;
    bool modal = false; // keeps the keyboard while shown: its owner hands it back
    bool dismissed = false;
    ULONG dialog_result = 0;
    AttachedPixels bitmap;
    // Counted up by each request to bring the window to the top or to activate it, so that the
    // presenter carries out every request once, however often it re-reads the window.
    ULONG raise_requests = 0;
    ULONG activate_requests = 0;
};

class ScriptedAnswers;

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
    HPOINTER pointer = 0;
    Clock::time_point pointer_locked_until{}; // WinSetPointer waits until then
    std::vector<BoxRequest*> open_boxes;
    ULONG next_box_serial = 1;
    ScriptedAnswers* script = nullptr; // a test's answers to boxes and dialogs
};

Model& TheModel();

// The calling thread's queue, or null before WinCreateMsgQueue.
std::shared_ptr<Queue> CurrentQueue();
std::shared_ptr<Queue> QueueOf(HWND hwnd);

// Serves sent messages, then returns when `ready()` (checked with q.mutex held) is true or the
// deadline has passed; returns whether `ready()` held.
bool WaitOn(Queue& q, const std::function<bool()>& ready, std::optional<Clock::time_point> deadline);

// Asks the installed script under the model lock (so it cannot go meanwhile); none: nullopt.
template <typename F>
auto AskScript(F&& ask) -> std::optional<decltype(ask(std::declval<ScriptedAnswers&>()))>
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    if (!m.script)
        return std::nullopt;
    return ask(*m.script);
}

// A box, file or colour request waits on the asking thread, serving sends, until a presenter
// completes it from any thread.
template <typename Request, typename Show>
void AwaitRequest(Request& request, Show&& show)
{
    if (!CurrentQueue())
        WinCreateMsgQueue(0, 0);
    request.asker = CurrentQueue();
    show();
    WaitOn(
        *request.asker, [&] { return request.done; }, std::nullopt);
}

template <typename Request, typename Write>
void CompleteRequest(Request* request, Write&& write)
{
    std::shared_ptr<Queue> asker = request->asker;
    std::unique_lock<std::mutex> lock;
    if (asker)
        lock = std::unique_lock(asker->mutex);
    write(*request);
    request->done = true;
    if (asker)
        asker->Notify();
}

// Posts `msg`, or when the queue's newest message is the same message to the same window,
// updates that one instead (mouse moves do not pile up).
BOOL PostCoalesced(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Calls the window's procedure in the calling thread (no locks held).
MRESULT CallWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The installed presenter, or null.
Presenter* CurrentPresenter();

// Tells the presenter that a window changed, outside the model lock.
void NotifyPresenter(HWND hwnd);

Window* FindWindow(HWND hwnd); // model mutex must be held

// Creates a window of `class_name` whose procedure is `proc` (null: the class's procedure).
HWND CreateWindowWithProc(HWND parent, const char* class_name, const char* text, ULONG style, LONG x, LONG y, LONG cx,
                          LONG cy, HWND owner, ULONG id, PFNWP proc, void* control_data);

// The controls' classes; registered when the model is made.
void RegisterControlClasses(Model& m);

// Children of `parent` in creation order. Model mutex must be held.
std::vector<HWND> ChildrenInOrder(Model& m, HWND parent);

// Runs `fn` on the window's state under the model lock; returns fn's result or `fallback`.
template <typename R, typename F>
R WithWindow(HWND hwnd, R fallback, F&& fn)
{
    Model& m = TheModel();
    std::lock_guard lock(m.mutex);
    Window* w = FindWindow(hwnd);
    return w ? fn(*w) : fallback;
}

} // namespace pm

// The seam between the window model and whatever shows it. The model calls these hooks from any
// thread; a presenter only queues work for its own thread and re-reads the model there.
#pragma once

#include "platform/pm/pm.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace pm {

struct Queue;

// Lets the thread that runs a toolkit keep running it while the layer waits.
class MainPump {
public:
    virtual ~MainPump() = default;
    // Runs the toolkit's events until Wake() is called or the deadline passes.
    virtual void Wait(std::optional<std::chrono::steady_clock::time_point> deadline) = 0;
    // Any thread; may be called with queue locks held, so it must only post.
    virtual void Wake() = 0;
    // Runs pending toolkit events once without waiting; called every few dozen messages so that a
    // flood of messages cannot starve painting.
    virtual void Poll() {}
};

// A message box waiting for its answer; lives on the asking thread's stack.
struct BoxRequest {
    HWND owner = 0;
    std::string caption; // code page 850
    std::string text;    // code page 850
    ULONG style = 0;
    ULONG answer = 0;
    bool done = false;           // written under the asker queue's mutex
    std::shared_ptr<Queue> asker;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    virtual void WindowChanged(HWND hwnd) = 0;   // created, moved, shown, text changed, ...
    virtual void WindowDestroyed(HWND hwnd) = 0;
    // Shows the box; later calls CompleteBox(request, answer) on any thread.
    virtual void ShowBox(BoxRequest* request) = 0;
    virtual LONG ScreenWidth() = 0;
    virtual LONG ScreenHeight() = 0;
    virtual POINTL PointerPos() = 0; // PM coordinates, origin bottom left
    virtual void Alarm() = 0;
};

// Installs or removes (null) the presenter. While one is installed, message boxes go to it.
void SetPresenter(Presenter* presenter);
// Lets the calling thread's queue wait through `pump` (the toolkit's thread).
void SetMainPump(MainPump* pump);
void CompleteBox(BoxRequest* request, ULONG answer);

// The answer a box gets without a presenter: its default button.
ULONG DefaultBoxAnswer(ULONG style);

} // namespace pm

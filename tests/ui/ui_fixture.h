// What the user-interface tests share: the control block with the program's three notebooks, the
// window layer on the test's thread, the program's host with a script that answers its boxes, a
// stand-in for the control dialog that owns the notebooks, and a pump that serves the notebook
// threads until a condition holds.
#pragma once

#include "platform/pm/pm.h"
#include "platform/pm/scripted_answers.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/ui/app/screen_host.h"
#include "quendal/ui/common/style_dialogs.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/notebooks/program_notebooks.h"
#include "tests/ui/layer_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace ui_test {

using namespace std::chrono_literals;

// Runs the test thread's messages (and Qt, when a presenter runs) until `done` holds or the
// limit passes; false on time-out.
bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s);
// Runs the messages for a while, for things that must not happen.
void PumpFor(std::chrono::milliseconds span);
// The popup menu `id` of `owner` once it shows, set up by its owner, as the user sees it; 0 when
// none showed in time. The menu exists (empty at first) before then, and a popup still open from
// before is another one.
HWND ShownPopup(HWND owner, ULONG id);
// The style dialogs open and shown: a dialog counts as open while it is being set up, before its
// title and place are set and it shows.
std::vector<ShownStyleDialog> ShownStyleDialogs();
// A window of the control dialog stand-in's class, owned by the calling thread.
HWND CreateOwnerWindow();

// A message the control dialog stand-in received.
struct OwnerEvent {
    ULONG msg = 0;
    MPARAM mp1 = 0;
    MPARAM mp2 = 0;
};

class UiTest : public LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PlotControl& pc() { return *control_; }
    NoteBook& book(int notebook) { return *pc().NOTEBOOKS[notebook]; }
    pm::ScriptedAnswers& script() { return *script_; }
    HWND owner() const { return owner_; }

    // Shows notebook `notebook` as the control dialog does and waits until its page is loaded.
    void Open(int notebook, int start_page = 1);
    // Waits until the notebook's thread has ended.
    bool WaitClosed(int notebook, std::chrono::milliseconds limit = 5s);
    // The messages the stand-in received, and those of one kind.
    std::vector<OwnerEvent> Events() const;
    std::vector<OwnerEvent> EventsOf(ULONG msg) const;
    // An idle drawing thread: the next request is taken. The command it took, or 0.
    void DrawingIdle();
    std::int16_t TakeRequest();
    // Waits for a page's drawing request and takes it: what the page stored before is then seen
    // here (the request's semaphore orders it), as the drawing thread sees it.
    std::int16_t WaitForRequest();

private:
    std::unique_ptr<PlotControl> control_;
    HWND owner_ = 0;
};

} // namespace ui_test

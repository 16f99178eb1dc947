// An EngineHost for tests: installed while it lives, it records what the engine asked of it, in
// order and from any thread, answers boxes from a script and gives scripted mouse events.
//
//     RecordingHost host;
//     host.AnswerBoxes({kAnswerNo});
//     ... run the engine ...
//     EXPECT_EQ(host.Calls(), (std::vector<std::string>{"DrawingStarts", "DrawingEnds"}));
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "quendal/engine/support/engine_host.h"

// Turns the engine's requests into lines of text in one list, so that a test can compare whole
// sequences. Overrides that only report go through Record; a box also keeps its texts and takes
// its answer from a queue. Questions about the screen and the mouse are answered but leave no line
// in the list. One mutex guards the scripts and the records, so a test can set, read or wait while
// other threads call in. Scripts have to be set before the engine asks for what they hold.
class RecordingHost : public EngineHost {
public:
    struct Box {
        HWND owner;
        std::string text;
        std::string caption;
        ULONG style;
    };

    RecordingHost() : installed_(*this) { }

    // The next boxes get these answers; once they are used up a box gets its default answer.
    void AnswerBoxes(std::vector<ULONG> answers)
    {
        std::lock_guard lock(mutex_);
        // Replaces answers left from an earlier script instead of adding to them.
        answers_.assign(answers.begin(), answers.end());
    }
    // The mouse gives these events, then reports that there is no mouse.
    void ScriptCursor(std::vector<PLGraphicsIn> events)
    {
        std::lock_guard lock(mutex_);
        cursor_.assign(events.begin(), events.end());
        // Stays set once the events run out, so NextCursorEvent then returns false and does not
        // fall back to the base class. An empty script thus means no mouse from the start.
        scripted_cursor_ = true;
    }
    void SetScreen(ScreenMetrics metrics)
    {
        std::lock_guard lock(mutex_);
        screen_ = metrics;
    }

    std::vector<std::string> Calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::vector<Box> Boxes() const
    {
        std::lock_guard lock(mutex_);
        return boxes_;
    }
    std::size_t CursorEventsLeft() const
    {
        std::lock_guard lock(mutex_);
        return cursor_.size();
    }
    // Waits up to `seconds` until `call` has been recorded `times` times; true when it was.
    bool WaitFor(const std::string& call, int times = 1, int seconds = 20) const
    {
        std::unique_lock lock(mutex_);
        // The condition is tested before the first sleep and counts from the host's creation, so a
        // call already recorded ends the wait at once. To wait for a second "RunEnded" after the
        // first, pass 2 for `times`.
        return changed_.wait_for(lock, std::chrono::seconds(seconds), [&] { return CountLocked(call) >= times; });
    }
    int Count(const std::string& call) const
    {
        std::lock_guard lock(mutex_);
        return CountLocked(call);
    }

    ULONG ShowMessageBox(HWND owner, const char* text, const char* caption, ULONG style) override
    {
        // Held until the answer is taken: whoever finds "Box" in the calls also finds its texts in
        // boxes_, and two boxes cannot take the same answer.
        std::lock_guard lock(mutex_);
        boxes_.push_back(Box{owner, text, caption, style});
        // Record would lock the mutex that this thread already holds.
        RecordLocked("Box");
        if (answers_.empty())
            return (style & kBoxButtonsMask) == kBoxYesNo ? kAnswerYes : kAnswerOk;
        const ULONG answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    void DrawingStarts() override { Record("DrawingStarts"); }
    void DrawingEnds() override { Record("DrawingEnds"); }
    void SetMenuTitle(const std::string& title) override { Record("MenuTitle " + title); }
    void OpenDataMonitor() override { Record("OpenDataMonitor"); }
    void ShowPopupMenu() override { Record("PopupMenu"); }
    void RequestExit() override { Record("Exit"); }
    void OpenManual() override { Record("Manual"); }
    void StartPreview() override { Record("Preview"); }
    void RunEnded() override { Record("RunEnded"); }
    void WindowServerGone() override { Record("WindowServerGone"); }
    void SetDialogOwner(HWND dialog, HWND owner) override
    {
        Record("DialogOwner " + std::to_string(dialog) + " " + std::to_string(owner));
    }
    ScreenMetrics QueryScreenMetrics() override
    {
        std::lock_guard lock(mutex_);
        return screen_;
    }
    bool NextCursorEvent(PLGraphicsIn& event) override
    {
        {
            // The lock ends with the inner block, so the base class is asked without it.
            std::lock_guard lock(mutex_);
            if (scripted_cursor_) {
                if (cursor_.empty())
                    return false;
                event = cursor_.front();
                cursor_.pop_front();
                return true;
            }
        }
        return EngineHost::NextCursorEvent(event);
    }
    void RebuildCoordinateSystemPages(bool threeDimensional) override
    {
        Record(threeDimensional ? "CoordinatePages 3D" : "CoordinatePages 2D");
    }
    // Only the contour case has a suffix here, while the coordinate pages name 2D as well.
    void ResetGraphPages(bool fromContour) override { Record(fromContour ? "ResetGraphPages 3D" : "ResetGraphPages"); }
    void AddGraphPages(int graphNumber) override { Record("AddGraphPages " + std::to_string(graphNumber)); }
    void ShowContourPages() override { Record("ContourPages"); }
    void EnsureAnnotationPages(int pairCount) override { Record("AnnotationPages " + std::to_string(pairCount)); }
    void RemoveHistoryEntry(const std::string& fullName) override { Record("RemoveHistory " + fullName); }
    void RestoreNotebook(int notebook) override { Record("RestoreNotebook " + std::to_string(notebook)); }

private:
    void Record(const std::string& call)
    {
        std::lock_guard lock(mutex_);
        RecordLocked(call);
    }
    // The caller must hold mutex_. All waiters are woken because each may wait for a different
    // call.
    void RecordLocked(const std::string& call)
    {
        calls_.push_back(call);
        changed_.notify_all();
    }
    // Compares whole lines, arguments included: "AddGraphPages 1" is not counted for
    // "AddGraphPages".
    int CountLocked(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls_)
            n += c == call ? 1 : 0;
        return n;
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> calls_;
    std::vector<Box> boxes_;
    std::deque<ULONG> answers_;
    std::deque<PLGraphicsIn> cursor_;
    bool scripted_cursor_ = false;
    ScreenMetrics screen_;
    // Must stay the last member: it is then built after the mutex and the lists that the overrides
    // use, and destroyed before them.
    EngineHostScope installed_;
};

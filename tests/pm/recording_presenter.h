// A presenter without a screen that records what the model asks of it, for the model's tests.
#pragma once

#include "platform/pm/presenter.h"

#include <mutex>
#include <string>
#include <vector>

namespace pm_test {

class RecordingPresenter : public pm::Presenter {
public:
    RecordingPresenter() { pm::SetPresenter(this); }
    ~RecordingPresenter() override { pm::SetPresenter(nullptr); }

    std::vector<std::string> Calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    // Tests add their own entries, so that the order of both can be checked.
    void Log(const std::string& entry)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(entry);
    }

    void WindowChanged(HWND) override { }
    void WindowDestroyed(HWND) override { }
    void ShowBox(pm::BoxRequest* request) override { pm::CompleteBox(request, pm::DefaultBoxAnswer(request->style)); }
    LONG ScreenWidth() override { return 1024; }
    LONG ScreenHeight() override { return 768; }
    POINTL PointerPos() override { return {}; }
    void Alarm() override { }
    void ShowPopup(HWND, LONG, LONG) override { Record("popup"); }
    void OpenMenu(HWND, USHORT id) override { Record("open menu " + std::to_string(id)); }
    void PointerChanged(HPOINTER pointer) override { Record("pointer " + std::to_string(pointer)); }
    void PointerLocked(HPOINTER pointer, ULONG ms) override
    {
        Record("locked " + std::to_string(pointer) + " for " + std::to_string(ms));
    }

private:
    void Record(const std::string& call) { Log(call); }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

} // namespace pm_test

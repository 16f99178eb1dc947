// The user-interface fixture with the Qt presenter running offscreen, for pictures of what opens.
#pragma once

#include "platform/pm/qt/qt_presenter.h"
#include "tests/pm/gui_fixture.h"
#include "tests/ui/ui_fixture.h"

namespace ui_test {

class GuiTest : public UiTest {
protected:
    void StartPresenter() override
    {
        ASSERT_TRUE(pm::StartQtPresenter(argc_, argv_));
        pm::SetOffscreenBoxesAnswered(false);
    }
    void StopPresenter() override
    {
        pm::SetOffscreenBoxesAnswered(true);
        pm::StopQtPresenter();
    }
    // Brings the presenter up to date and saves a picture of the window's top-level window.
    void Picture(HWND hwnd, const std::string& name)
    {
        PumpFor(std::chrono::milliseconds(200)); // Qt lays the widgets out in its own events
        pm::FlushPresenter();
        pm_test::SavePicture(pm::GrabWindowPicture(hwnd), name);
    }

private:
    int argc_ = 1;
    char name_[16] = "ui_gui_tests";
    char* argv_[2] = {name_, nullptr};
};

} // namespace ui_test

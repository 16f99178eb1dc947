// The program in process, as main starts a screen run: the control block after the start-up, the
// offscreen presenter, the screen host, the menu window with the control dialog and the first
// drawing thread. Tests act through the layer's user actions and state the answers to the boxes
// and file dialogs the program asks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pm/scripted_answers.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/ui/app/screen_host.h"
#include "quendal/ui/notebooks/program_notebooks.h"
#include "tests/common/temporary_folder.h"
#include "tests/ui/layer_fixture.h"

class ProgramFixture : public ui_test::LayerTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The Qt presenter, which the program's windows need.
    void StartPresenter() override;
    void StopPresenter() override;

    // The start-up of main with these arguments (after the program name) and the settings file
    // lines; then the windows and the first drawing thread. False when it did not come up.
    void Start(const std::vector<std::string>& arguments = {},
               const std::optional<std::vector<std::string>>& settingsLines = std::nullopt);

    // Runs the main thread's messages and Qt until `done` holds; false after `ms`.
    bool RunUntil(const std::function<bool()>& done, int ms = 10000);
    // Runs the messages that are waiting now.
    void RunPending();
    // A command of menu 99 chosen by the user (after the menu was opened).
    void ChooseMenu(USHORT id);
    // A command of the graph window's popup menu, after the right click that opens it.
    void ChoosePopup(USHORT id);
    // Loads a parameter file through the Load command and its file dialog, and waits for the drawing.
    void LoadFromMenu(const std::string& path);
    // A dialog the program opened, found by its template id; 0 when none is open.
    HWND OpenDialog(ULONG id) const;
    // The drawing thread waits idle (its job has ended).
    bool DrawingDone() const;
    bool WaitForDrawing()
    {
        return RunUntil([this] { return DrawingDone(); });
    }
    // The text of the control dialog's message field, code page 850.
    std::string MessageField() const;
    bool MessageFieldHolds(const std::string& cp850Part) const;
    // True once the menu window has closed and the message loop would end.
    bool Ended() const { return ended_; }
    // Saves a picture of what the window shows (PNG) under build/ui-pictures/<name>.png.
    std::filesystem::path Picture(HWND window, const std::string& name);

    std::string File(const std::string& name) const { return folder_ / name; }
    std::string SettingsFile() const;
    std::vector<std::string> SettingsLines() const;

    TemporaryFolder folder_;
    std::unique_ptr<PlotControl> pc_;

private:
    void EndDrawingThreads();

    bool presenter_ = false;
    bool ended_ = false;
    int argc_ = 1;
    char name_[16] = "ui_tests";
    char* argv_[2] = {name_, nullptr};
};

// The bytes of a file ("" when it cannot be read).
std::string FileBytes(const std::string& path);

// What the tests of the modeless dialogs (export, data monitor, navigation) add to the program in
// process: a plot drawn in the graph window, the open modeless dialog and its controls, settings
// lines, and outside tools that read the files the dialogs make.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/engine/run/drawing_request.h"
#include "tests/e2e/program_run.h"
#include "tests/ui/program_fixture.h"

// The settings file a test starts with.
struct ModelessSettings {
    bool layoutMode = true;
    std::string viewer; // program calls; empty: none
    std::string print1;
    std::string print2;
};

class ModelessFixture : public ProgramFixture {
protected:
    using Settings = ModelessSettings;

    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The converter, the JPEG command file and the data producer lie beside the program.
        static const std::string path = std::string(QUENDAL_BUILD_DIR) + "/bin:" + std::getenv("PATH");
        setenv("PATH", path.c_str(), 1);
    }

    // The program started on `plot` with these settings; returns once the plot is drawn.
    void Draw(const std::string& plot, const Settings& settings = {}, const std::vector<std::string>& options = {})
    {
        std::vector<std::string> lines(10, "-");
        for (const std::string& call : {settings.viewer, std::string(), settings.print1, settings.print2})
            lines.push_back(call.empty() ? "-" : call);
        lines.push_back(settings.layoutMode ? "1 0 1 0 0" : "1 0 0 0 0");
        std::vector<std::string> arguments{plot};
        arguments.insert(arguments.end(), options.begin(), options.end());
        Start(arguments, lines);
        ASSERT_TRUE(RunUntil([&] { return pc_->PLOT_WINDOW != HWND_DESKTOP && DrawingDone(); }, 30000))
            << MessageField();
    }

    HWND Dialog() const { return pc_->MODELESS_DIALOG; }
    HWND Item(ULONG id) const { return WinWindowFromID(Dialog(), id); }
    std::string Text(ULONG id) const { return WinQueryWindowString(Item(id)); }
    bool Enabled(ULONG id) const { return WinIsWindowEnabled(Item(id)) != 0; }
    bool Checked(ULONG id) const { return WinSendMsg(Item(id), BM_QUERYCHECK, 0, 0) != 0; }
    LONG Spin(ULONG id) const
    {
        LONG value = 0;
        WinSendMsg(Item(id), SPBM_QUERYVALUE, MPFROMP(&value), 0);
        return value;
    }
    // A user's click on a control of the open dialog.
    void Press(ULONG id)
    {
        pm::Click(Item(id));
        RunPending();
    }
    // Waits until no drawing job waits or runs (an export, a redraw).
    bool WaitIdle(int ms = 30000)
    {
        return RunUntil([&] { return !QUENDAL_DRAWING_BUSY(pc_.get()); }, ms);
    }
    bool Logged(const std::string& utf8Part) const { return MessageFieldHolds(cp850::FromUtf8(utf8Part)); }
    e2e::RunResult Tool(const std::vector<std::string>& argv) const { return e2e::Run(argv, folder_.path()); }
    std::string Folder() const { return folder_.path().string(); }
};

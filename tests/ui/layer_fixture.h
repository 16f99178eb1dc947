// The set-up the user-interface fixtures share, whether they drive the notebooks alone or the
// whole program: the test thread's message queue, the presenter when the test has one, the
// script that answers the program's boxes and file dialogs, and the screen host over the control
// block, installed as the engine's host.
#pragma once

#include "platform/pm/pm.h"
#include "platform/pm/scripted_answers.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/engine_host.h"
#include "quendal/ui/app/screen_host.h"
#include "quendal/ui/notebooks/program_notebooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace ui_test {

class LayerTest : public ::testing::Test {
protected:
    // Tests with a presenter start it here: after the test thread's queue, before the script.
    virtual void StartPresenter() { }
    virtual void StopPresenter() { }

    // The test thread's queue, the presenter, then the script: a question it was not told the
    // answer to fails the test.
    void OpenLayer(HAB hab)
    {
        queue_ = WinCreateMsgQueue(hab, 0);
        StartPresenter();
        script_ = std::make_unique<pm::ScriptedAnswers>([](const std::string& why) { ADD_FAILURE() << why; });
    }
    // The screen host over the control block, installed as the engine's host.
    void InstallHost(PlotControl& pc)
    {
        host_ = std::make_unique<ScreenHost>(pc);
        installed_ = std::make_unique<EngineHostScope>(*host_);
    }
    void RemoveHost()
    {
        installed_.reset();
        host_.reset();
    }
    // Answers left over are reported now, while the test still runs.
    void ReportLeftoverAnswers() { script_.reset(); }
    // The presenter stopped and the queue destroyed.
    void CloseLayer()
    {
        StopPresenter();
        if (queue_ != 0)
            WinDestroyMsgQueue(queue_);
        queue_ = 0;
    }

    std::unique_ptr<pm::ScriptedAnswers> script_;
    std::unique_ptr<ScreenHost> host_;
    std::unique_ptr<EngineHostScope> installed_;
    std::optional<ProgramNotebooks> notebooks_;

private:
    HMQ queue_ = 0;
};

} // namespace ui_test

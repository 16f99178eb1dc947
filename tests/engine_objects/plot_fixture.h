// The program's control block with a message sink that keeps its lines.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"

// Builds a PlotControl whose message log writes to a sink, so that tests can search the logged
// lines or show the first one when a load fails. The constructor attaches the sink, and the
// destructor detaches it before either member is destroyed.
struct LoggedControl {
    LoggedControl()
    {
        control->MESSAGE_LOG->SetSink(&sink);
        control->LAYOUT_MODE = 0;
        control->WINDOW_CX = 600;
    }
    ~LoggedControl() { control->MESSAGE_LOG->SetSink(nullptr); }

    bool Holds(const std::string& part) const
    {
        for (const auto& line : sink.Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::string FirstLine() const
    {
        const auto lines = sink.Lines();
        return lines.empty() ? std::string() : lines.front();
    }
    bool Quiet() const { return sink.Lines().empty(); }

    // Declared before control, so it is destroyed after it.
    KeepingMessageSink sink;
    std::unique_ptr<PlotControl> control = std::make_unique<PlotControl>();
};

// Error lines of the parameter-file steps: written in a mode that shows them (beep, forced,
// raise), so that they appear even with information lines switched off.
#pragma once

#include "quendal/engine/model/plot_control.h"

template <typename... Args>
void ReportParameterFileError(PlotControl& pc, const char* format, Args... args)
{
    if (pc.MESSAGE_LOG == nullptr)
        return;
    pc.MESSAGE_LOG->SetMode(kRaisedErrorLine);
    pc.MESSAGE_LOG->Printf(format, args...);
}

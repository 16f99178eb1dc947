// quendal: the control block, the start-up, the first drawing thread and the message loop.
#include <cstdio>

#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/run/initialise.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/app/batch_run.h"
#include "quendal/ui/app/menu_window.h"

namespace {

bool RunsWithoutWindows(std::int16_t command) { return command != kCommandLoadAndDraw; }

} // namespace

int main(int argc, char** argv)
{
    auto control = std::make_unique<PlotControl>();
    KeepingMessageSink console(true);
    control->MESSAGE_LOG->SetSink(&console);
    // Before any window exists an information box goes to standard error.
    const std::int16_t first = QUENDAL_INITIALISE(&argc, &argv, control.get());
    control->COMMAND = first;
    if (RunsWithoutWindows(first))
        return RunWithoutWindows(*control);
    return RunWithMenuWindow(*control, argc, argv);
}

// quendal: the control block and the start-up; then a run without windows (an export from the
// command line or a start-up error) or the screen run with its menu window.
#include <cstring>
#include <memory>

#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/initialise.h"
#include "quendal/engine/support/leftover_files.h"
#include "quendal/ui/app/batch_run.h"
#include "quendal/ui/app/screen_run.h"
#include "quendal/ui/app/working_files.h"

namespace {

// An option that asks for the terminal: help, or an export that was meant to run without windows.
bool AsksForTerminal(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-h") == 0 || std::strncmp(argv[i], "-dev", 4) == 0 ||
            std::strncmp(argv[i], "-o", 2) == 0)
            return true;
    return false;
}

// A start without a parameter file runs with its menu window, the usage text in its message
// field; exports, help and the other start-up errors need no window.
bool RunsWithWindows(std::int16_t command, int argc, char** argv)
{
    return command == kCommandLoadAndDraw || (command == kCommandShowUsage && !AsksForTerminal(argc, argv));
}

} // namespace

int main(int argc, char** argv)
{
    // Partial export files and the working files go with the process, also when PLplot aborts or
    // a signal ends it.
    RemoveLeftoversOnExitAndSignals();
    auto control = std::make_unique<PlotControl>();
    // Lines written before a run starts stay in the log until the run shows them.
    const std::int16_t first = QUENDAL_INITIALISE(&argc, &argv, control.get());
    control->COMMAND = first;
    const WorkingFileLeftovers workingFiles(*control);
    if (!RunsWithWindows(first, argc, argv))
        return RunWithoutWindows(*control);
    return RunWithMenuWindow(*control, argc, argv);
}

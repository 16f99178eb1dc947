// The presenter of the screen run, in a module of its own beside the program's libraries
// (lib/quendal-presenter.so next to bin/quendal), loaded when the first window is about to be
// shown. A batch run never loads it, and so never maps the toolkit.
#pragma once

#include <string>

// How the start of the presenter ended.
enum class PresenterStart : int {
    Started = 0,
    NoDisplay = 1,          // no display is named (DISPLAY and WAYLAND_DISPLAY unset)
    DisplayUnreachable = 2, // the named display does not answer
    Failed = 3,             // the module or the toolkit could not be started
};

// The module's entry points; their names are the exported symbols. The start returns a
// PresenterStart.
extern "C" {
int quendal_start_presenter(int* argc, char** argv);
void quendal_stop_presenter();
}

// Loads the module and starts the presenter. Without a display the toolkit is not started at all;
// when the module cannot be loaded, Failed with the reason in `error`.
PresenterStart StartPresenter(int& argc, char** argv, std::string& error);
// Stops the presenter, when one was started; the module stays mapped until the process ends.
void StopPresenter();

// Where the program looks for the module: the lib folder beside the program's bin folder.
std::string PresenterModulePath();

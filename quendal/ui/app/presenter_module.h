// The presenter of the screen run, in a module of its own beside the program's libraries
// (lib/quendal-presenter.so next to bin/quendal), loaded when the first window is about to be
// shown. A batch run never loads it, and so never maps the toolkit.
#pragma once

#include <string>

// The module's entry points; their names are the exported symbols.
extern "C" {
bool quendal_start_presenter(int* argc, char** argv);
void quendal_stop_presenter();
}

// Loads the module and starts the presenter; false with the reason in `error` when the module
// cannot be loaded. A presenter that cannot start (no toolkit platform) leaves the layer without
// one, as before.
bool StartPresenter(int& argc, char** argv, std::string& error);
// Stops the presenter, when one was started; the module stays mapped until the process ends.
void StopPresenter();

// Where the program looks for the module: the lib folder beside the program's bin folder.
std::string PresenterModulePath();

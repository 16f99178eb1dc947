// QUENDAL_INITIALISE: the start-up of quendal before the first drawing thread.
#pragma once

#include <cstdint>

#include "quendal/engine/run/command_line.h"
#include "quendal/engine/model/plot_control.h"

// Finds the font file and the settings folder, reads the settings file under its lock, names the
// temporary files and reads the command line. Returns the first command: 9, 12, 13, or a start-up
// error 1 to 6 that the first drawing thread reports. The parameter file is taken out of argv.
std::int16_t QUENDAL_INITIALISE(int* argc, char*** argv, PlotControl* pc, const StartupInfoBox& showInfo = nullptr);

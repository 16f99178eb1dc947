// The command line of quendal: the parameter file, the options and the first drawing command.
#pragma once

#include <cstdint>
#include <functional>

#include "quendal/engine/model/plot_control.h"

// Largest graph window or image side that "-geom" accepts.
inline constexpr std::int32_t kMaxWindowSide = 16384;

// Shows an information box with a code page 850 text (QUENDAL_SHOW_INFO owned by the desktop in
// the program). Null: the text goes into the message log as an error line.
using StartupInfoBox = std::function<void(const char* text)>;

// Reads the command line into the control block and returns the first command: 9 draw on the
// screen, 12 export one file, 13 export an animation, or the start-up errors 1, 2, 5, 6.
// The parameter file is taken out of argv (argc one less); its folder becomes the current one.
// Export names: an absolute "-o" name stays; a relative one is taken in that folder. An option
// may stand more than once: each value is checked where it stands, and the last occurrence counts
// (the last "-o" names the output, the last "-dev" chooses the device), whatever the order.
std::int16_t QUENDAL_READ_COMMAND_LINE(int* argc, char*** argv, PlotControl* pc,
                                       const StartupInfoBox& showInfo = nullptr);

// Shows `text` in an information box, or as an error line of the log when there is no box.
void ShowStartupInfo(PlotControl& pc, const StartupInfoBox& showInfo, const char* text);

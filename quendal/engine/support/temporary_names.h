// The names of the working files in the settings folder, made unique by the process id.
#pragma once

#include <string>

#include "platform/os2/os2_types.h"

// "out%04ld.ps" with the process id, in the settings folder ("" : just the name).
std::string TemporaryPostScriptName(const std::string& settingsFolder, PID processId);
// The first frame of a command-line animation: "pi%04ld01.ppm" (or ".jpg") with the process id,
// beside the temporary PostScript file; the two digits before the extension count the frames.
std::string FirstFrameName(const std::string& temporaryPostScriptFile, PID processId, bool jpeg);

// Test helpers for grelan: a PLplot stream on a named device writing into a file, whole-file
// reads and Ghostscript runs.
#pragma once

#include "grelan/grelan.h"

#include <plplot/plplotP.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/common/temporary_folder.h"

namespace grelan_test {

// Opens a new stream on device, writing to file, runs before_init, starts the stream (plinit,
// which also begins the first page), runs draw, then ends the stream. Holds grelan's plot lock
// throughout. The page background is white unless before_init sets another.
void PlotTo(const std::string& device, const std::filesystem::path& file, const std::function<void()>& draw,
            const std::function<void()>& before_init = {});

// A frame, a line and a filled square in two colours.
void DrawSmallPage();

// Runs body on a started page of device and returns what it wrote into the file meanwhile.
std::string WrittenBy(const std::string& device, const std::function<void(PLStream*)>& body);

std::string ReadFile(const std::filesystem::path& file);

// The file that PlotTo(device, ..., draw) writes, without its creation date, so that two drawings
// of the same page compare equal.
std::string PlottedPage(const std::string& device, const std::function<void()>& draw);

// Where two pictures first differ, or nothing when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b);

struct CommandResult {
    int status;
    std::string output; // standard output and standard error together
};
// Runs a command line (test-controlled arguments only) and collects its output.
CommandResult Run(const std::string& command);

} // namespace grelan_test

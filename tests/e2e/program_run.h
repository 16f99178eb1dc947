// Runs a built program in a folder with its own settings folder, with a time limit, and runs the
// outside tools that read its output.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/temporary_folder.h"
#include "tests/common/xvfb_session.h"

namespace e2e {

struct RunResult {
    int status = -1; // exit status; -1 when killed
    bool timedOut = false;
    std::string out; // standard output
    std::string err; // standard error
};

// Changes to the environment of a run, made after Run's own: "NAME=value" entries to set and
// names to remove.
struct Environment {
    std::vector<std::string> set;
    std::vector<std::string> unset;
};

// Runs argv[0] (a path) with the arguments in `folder`, HOME and XDG_CONFIG_HOME inside it and
// PLPLOT_LIB and DISPLAY unset, then `changes` made; killed after `seconds`, with whatever it
// started.
RunResult Run(const std::vector<std::string>& argv, const std::filesystem::path& folder, int seconds = 120,
              const Environment& changes = {});

// Runs argv as Run does, on an X server of its own (WIDTHxHEIGHTxDEPTH), bare or managed by a
// window manager; stopped after `seconds` (`timedOut`), with whatever it started.
RunResult RunOnX(const std::string& screen, const std::vector<std::string>& argv, const std::filesystem::path& folder,
                 int seconds, xvfb_session::Desktop desktop = xvfb_session::Desktop::Bare);

// Starts argv[0] as Run does, with standard output and error into the two files; its process id.
pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile,
            const Environment& changes = {});

std::string ReadFile(const std::filesystem::path& file);
std::vector<std::string> ReadLines(const std::filesystem::path& file);
// The folder where whole-program runs keep the pictures they take: build/ui-pictures.
std::filesystem::path PicturesFolder();
void WriteFile(const std::filesystem::path& file, const std::string& text);

// A character device that discards what is written to it (1, 3, as /dev/null) or refuses it as
// full (1, 7, as /dev/full): made inside `folder` when the tests run as root, so that a program
// that wrongly replaces the node by a file spoils only its own copy; else the system's node,
// which nobody but root can replace.
std::filesystem::path CharacterDevice(const TemporaryFolder& folder, const std::string& name, int minor);

std::string Quendal();
std::string MakeExamples();
std::string Flendar();

} // namespace e2e

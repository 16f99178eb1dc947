// Runs a built program for a test: an argument vector (no shell), extra environment variables,
// standard output and error into files of a temporary folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1; // exit code, or -1 when the program did not end normally
    std::string output;
};

// Runs `argv` with `environment` ("NAME=value", or "NAME" to unset) added to this process's,
// waiting at most `seconds`; output is standard output.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                      const std::filesystem::path& folder, int seconds = 60);

// Starts `argv` like RunProgram without waiting; returns the process id, 0 on failure.
long StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::filesystem::path& folder);

// Names in /dev/shm that belong to the window driver of process `pid`.
std::vector<std::string> WindowDriverObjects(long pid);

// Whether a process runs `program` (by file name) with `argument` as its first argument.
bool ProgramRunsWith(const std::string& program, const std::string& argument);

std::string ReadFile(const std::filesystem::path& path);

// The decimal number that follows the first `label` in `text`; 0 when there is none.
long NumberAfter(const std::string& text, const std::string& label);

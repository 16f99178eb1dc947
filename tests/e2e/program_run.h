// Runs a built program in a folder with its own settings folder, with a time limit, and runs the
// outside tools that read its output.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int status = -1; // exit status; -1 when killed
    bool timedOut = false;
    std::string out; // standard output
    std::string err; // standard error
};

// Runs argv[0] (a path) with the arguments in `folder`, HOME and XDG_CONFIG_HOME inside it and
// PLPLOT_LIB unset; killed after `seconds`.
RunResult Run(const std::vector<std::string>& argv, const std::filesystem::path& folder, int seconds = 120);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path File(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string Quendal();
std::string MakeExamples();
std::string Flendar();

} // namespace e2e

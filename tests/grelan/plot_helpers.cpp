// Test helpers for grelan: temporary folders, streams on a device, file reads, command runs.
#include "plot_helpers.h"

#include "grelan/ps_device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

namespace grelan_test {

// Each step acts on the current stream, which plmkstrm has just switched to the new one. Device,
// file and background are set before plinit because plinit opens the device and begins the page.
void PlotTo(const std::string& device, const std::filesystem::path& file, const std::function<void()>& draw,
            const std::function<void()>& before_init)
{
    std::lock_guard lock(grelan::PlotLock());
    PLINT stream = 0;
    plmkstrm(&stream);
    plsdev(device.c_str());
    grelan_set_output_file(file.c_str());
    plscolbg(255, 255, 255);
    // Runs after the defaults above, so it can override the file or the background, and still
    // before plinit uses them.
    if (before_init)
        before_init();
    plinit();
    PLINT level = 0;
    // A refused device leaves the level at 0. Then draw is skipped, but the stream is still ended.
    plglevel(&level);
    if (level > 0)
        draw();
    plend1();
}

void DrawSmallPage()
{
    plcol0(1);
    plenv(0, 10, 0, 10, 0, 0);
    const PLFLT x[] = {1, 5, 9}, y[] = {1, 9, 2};
    plline(3, x, y);
    const PLFLT fx[] = {2, 4, 4, 2}, fy[] = {2, 2, 4, 4};
    plcol0(3);
    plfill(4, fx, fy);
}

std::string WrittenBy(const std::string& device, const std::function<void(PLStream*)>& body)
{
    TemporaryFolder folder;
    std::string written;
    PlotTo(device, folder.File("w.eps"), [&] {
        // Two buffers lie before the file, the device's own and stdio's. Both are emptied so that
        // start falls just behind the page's opening commands.
        grelan::PsFlushOutput(plsc);
        std::fflush(plsc->OutFile);
        const long start = std::ftell(plsc->OutFile);
        body(plsc);
        grelan::PsFlushOutput(plsc);
        // A large file is written in the background: a seek waits until its bytes are in it.
        std::fseek(plsc->OutFile, 0, SEEK_CUR);
        // Read while the stream is still open, so the trailer is not part of the result.
        written = ReadFile(folder.File("w.eps")).substr(static_cast<size_t>(start));
    });
    return written;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string PlottedPage(const std::string& device, const std::function<void()>& draw)
{
    TemporaryFolder folder;
    const auto file = folder.File("page.out");
    PlotTo(device, file, draw);
    std::string written = ReadFile(file);
    const auto date = written.find("%%CreationDate:");
    // Erases up to the newline but not the newline itself, leaving an empty line. A file without
    // the date line is returned unchanged.
    if (date != std::string::npos)
        written.erase(date, written.find('\n', date) - date);
    return written;
}

std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    // When one string is the start of the other, the position is the shorter length: "abc" and
    // "abcd" differ at byte 3.
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(at.first - a.begin());
}

CommandResult Run(const std::string& command)
{
    CommandResult result{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    size_t n;
    // Reads to the end of the output before pclose waits, so the command cannot block on a full
    // pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, n);
    const int status = pclose(pipe);
    // The status is -1 when the shell did not exit normally, as it is when popen fails.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace grelan_test

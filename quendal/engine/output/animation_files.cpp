// Names and list files of the animation and monitor frame series.
#include "quendal/engine/output/animation_files.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "quendal/engine/model/plot_control.h"

namespace {

// Makes and reads the file names of two frame series and keeps the lists that name their frames.
// Animation frames carry the number 01 to 99 right before the extension, monitor frames 00 to 99
// at a fixed index. Both setters overwrite the caller's buffer in place and leave it alone when
// they return false.
constexpr std::string_view kAnimationList = "filelist";
constexpr std::string_view kMonitorList = "ppmlist";
constexpr std::string_view kFirstMonitorTail = "exp00.ppm";
constexpr std::size_t kMonitorDigits = 6; // index of the first digit in "dm_exp00.ppm"

// Hundreds are dropped and a negative value would not give digits, so the callers pass 0 to 99.
void PutTwoDigits(char* at, int value)
{
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// Index of the extension's dot in the file name part, or npos when there is none.
std::size_t ExtensionDot(std::string_view name)
{
    // A dot before the last slash belongs to a folder, as in "run.1/frame".
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string_view::npos;
    return dot;
}

// True when at least two characters of the file name part stand before the dot.
bool HasTwoBefore(std::string_view name, std::size_t dot)
{
    const std::size_t slash = name.rfind('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    return dot != std::string_view::npos && dot >= start + 2;
}

} // namespace

std::string JoinFolder(std::string_view folder, std::string_view name)
{
    std::string joined(folder);
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += name;
    return joined;
}

std::string_view FolderPart(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// "/tmp/out42.ps" gives "/tmp/filelist42", so each numbered PostScript file has its own list;
// "/tmp/plot.ps" gives "/tmp/filelist".
std::string AnimationListPath(std::string_view temporaryPostScriptFile)
{
    const std::string_view folder = FolderPart(temporaryPostScriptFile);
    std::string_view name = temporaryPostScriptFile.substr(folder.size());
    std::string list(kAnimationList);
    if (name.starts_with("out") && name.ends_with(".ps")) {
        // The prefix and the ending cannot overlap, so the name has at least 6 characters and the
        // length does not go below 0.
        name = name.substr(3, name.size() - 6);
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos)
            list += name;
    }
    return JoinFolder(folder, list);
}

bool IsFirstAnimationFrame(std::string_view frameName)
{
    const std::size_t dot = ExtensionDot(frameName);
    return HasTwoBefore(frameName, dot) && frameName.substr(dot - 2, 3) == "01.";
}

bool SetAnimationFrameNumber(char* frameName, std::size_t size, int number, int exportType)
{
    const std::string_view name(frameName, strnlen(frameName, size));
    const std::size_t dot = ExtensionDot(name);
    // The 5 covers the new extension with its terminator, which may be longer than the old one.
    if (number < 1 || number > 99 || !HasTwoBefore(name, dot) || dot + 5 > size)
        return false;
    PutTwoDigits(frameName + dot - 2, number);
    // Copying the terminator cuts off the rest of a longer extension: frame 7 of "run01.jpeg"
    // becomes "run07.jpg".
    std::memcpy(frameName + dot, exportType == kExportPpm ? ".ppm" : ".jpg", 5);
    return true;
}

// Works on a copy of the name. Frames above 99 get no name and are skipped, while the list is
// removed in any case.
void RemoveAnimationWorkingFiles(std::string_view frameName, int frames, int exportType, const std::string& list)
{
    std::vector<char> name(frameName.begin(), frameName.end());
    name.resize(frameName.size() + 5, '\0'); // room for an extension of the other kind
    for (int frame = 1; frame <= frames; ++frame)
        if (SetAnimationFrameNumber(name.data(), name.size(), frame, exportType))
            std::remove(name.data());
    std::remove(list.c_str());
}

bool AppendListLine(const std::string& list, std::string_view name, bool restart)
{
    // Both modes create a missing file, but only "w" drops the lines of an earlier series.
    std::FILE* file = std::fopen(list.c_str(), restart ? "w" : "a+");
    if (file == nullptr)
        return false;
    const std::string line = std::string(name) + '\n';
    const bool written = std::fwrite(line.data(), 1, line.size(), file) == line.size();
    // fclose stands first so that the file is closed even after a failed write; it also reports
    // errors that show only when the buffer is flushed.
    return std::fclose(file) == 0 && written;
}

bool IsFirstMonitorFrame(std::string_view frameName)
{
    // The first three characters are free, and substr would throw on a shorter name.
    return frameName.size() >= 3 && frameName.substr(3) == kFirstMonitorTail;
}

std::string MonitorListName(std::string_view frameName)
{
    if (frameName.size() < 3)
        return {};
    // The third character separates the series: "dm_exp00.ppm" belongs to "ppmlist_".
    return std::string(kMonitorList) + frameName[2];
}

bool SetMonitorFrameNumber(char* frameName, std::size_t size, int counter)
{
    // Both digit places must lie inside the present text, which takes 8 characters.
    if (strnlen(frameName, size) < kMonitorDigits + 2)
        return false;
    // The number wraps: 99 is followed by 00, which IsFirstMonitorFrame again takes for a first
    // frame.
    PutTwoDigits(frameName + kMonitorDigits, counter < 0 ? 0 : counter % 100);
    return true;
}

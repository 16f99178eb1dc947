// The engine's leftover paths on the process's table of what goes with it.
#include "quendal/engine/support/leftover_files.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

// "xx01.ppm": two digits and an extension of four characters end the name.
bool IsFrameSeriesName(const std::string& path)
{
    const std::size_t name = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    return path.size() >= name + 6 && (path.ends_with(".ppm") || path.ends_with(".jpg"));
}

// Every frame of the series in both extensions; the frames need not follow each other, so no
// missing one ends the sweep. Safe in a signal handler.
void RemoveFrameSeries(const char* firstFrame)
{
    char frame[PATH_MAX];
    const std::size_t length = std::strlen(firstFrame);
    std::memcpy(frame, firstFrame, length + 1);
    char* digits = frame + length - 6;
    for (int number = 1; number <= 99; ++number) {
        digits[0] = static_cast<char>('0' + number / 10);
        digits[1] = static_cast<char>('0' + number % 10);
        for (const char* extension : {".ppm", ".jpg"}) {
            std::memcpy(digits + 2, extension, 4);
            unlink(frame);
        }
    }
}

os2::Leftover Register(const std::string& path, LeftoverKind kind)
{
    if (kind == LeftoverKind::FrameSeries)
        return IsFrameSeriesName(path) ? os2::Leftover(path, RemoveFrameSeries) : os2::Leftover();
    return os2::Leftover(path, os2::RemoveFileOrFolder);
}

} // namespace

void RemoveLeftoverPath(const std::string& path) { os2::RemoveFileOrFolder(path.c_str()); }

void RemoveLeftoversNow() { os2::RemoveLeftoversNow(); }

void RemoveLeftoversOnExitAndSignals() { os2::RemoveLeftoversOnExitAndSignals(); }

LeftoverPath::LeftoverPath(const std::string& path, LeftoverKind kind) : leftover_(Register(path, kind)) { }

void LeftoverPath::Release() { leftover_.Release(); }

// The working files' names.
#include "quendal/engine/support/temporary_names.h"

#include <cstdio>

#include "quendal/engine/support/settings_folder.h"

namespace {

std::string Formatted(const char* format, PID processId)
{
    char name[64];
    // The cast makes the argument match %ld whatever integer type PID is; snprintf cuts a name
    // that would exceed the buffer.
    std::snprintf(name, sizeof name, format, static_cast<long>(processId));
    return name;
}

} // namespace

std::string TemporaryPostScriptName(const std::string& settingsFolder, PID processId)
{
    return JoinPath(settingsFolder, Formatted("out%04ld.ps", processId));
}

std::string FirstFrameName(const std::string& temporaryPostScriptFile, PID processId, bool jpeg)
{
    // The width 4 is a minimum: process 57 gives "pi005701.jpg", process 12345 gives
    // "pi1234501.jpg".
    return JoinPath(FolderOf(temporaryPostScriptFile), Formatted(jpeg ? "pi%04ld01.jpg" : "pi%04ld01.ppm", processId));
}

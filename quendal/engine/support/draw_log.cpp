// The log of the drawing routines.
#include "quendal/engine/support/draw_log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

std::atomic<LoadLog*>& Log()
{
    static std::atomic<LoadLog*> log{nullptr};
    return log;
}

} // namespace

void SetDrawLog(LoadLog* log) { Log().store(log); }

void DrawLog(LogMode mode, const char* format, ...)
{
    LoadLog* log = Log().load();
    if (log == nullptr)
        return;
    char line[510];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    log->Write(mode, line);
}

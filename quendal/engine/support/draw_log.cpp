// The drawing log of each thread.
#include "quendal/engine/support/draw_log.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Each drawing thread draws its own page: the log is the thread's, never shared.
thread_local LoadLog* t_draw_log = nullptr;

} // namespace

DrawLogScope::DrawLogScope(LoadLog& log) : previous_(t_draw_log) { t_draw_log = &log; }

DrawLogScope::~DrawLogScope() { t_draw_log = previous_; }

void DrawLog(LogMode mode, const char* format, ...)
{
    if (t_draw_log == nullptr)
        return;
    char line[510];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    t_draw_log->Write(mode, line);
}

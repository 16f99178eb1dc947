// Formatting of the data readers' message lines.
#include "quendal/engine/support/load_log.h"

#include <cstdarg>
#include <cstdio>

void LoadLog::Printf(LogMode mode, const char* format, ...)
{
    // The message log keeps at most 509 characters of a formatted line.
    char line[510];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    if (length < 0)
        return;
    Write(mode, std::string_view(line, static_cast<std::size_t>(length) < sizeof line ? length : sizeof line - 1));
}

// printf-style formatting into a string.
#include "quendal/ui/common/formatted_text.h"

#include <cstdarg>
#include <cstdio>

// Formats in two passes, first measuring the text without a buffer and then writing it into a
// string of that size; an empty result or a formatting error gives an empty string.
std::string FormattedText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The measuring pass uses up its argument list, so the writing pass needs this copy.
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        // vsnprintf also writes a terminating zero, which the last resize cuts off again.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

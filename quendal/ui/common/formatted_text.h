// printf-style formatting into a string, for box texts and titles built from a format text.
#pragma once

#include <string>

std::string FormattedText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The writing end through which the data readers report: one line at a time, each with the
// message-log mode (beep, forced, raise) it is written in.
#pragma once

#include <string_view>

struct LogMode {
    int beep = 0;
    int forced = 0;
    int raise = 0;
};

inline constexpr LogMode kErrorLine{1, 0, 0};
inline constexpr LogMode kNoticeLine{0, 1, 0};
inline constexpr LogMode kPlainLine{0, 0, 0};
inline constexpr LogMode kProgressLine{0, 1, 1};
// An error that beeps and is shown whatever the info setting; the raised one also brings the log
// to the front.
inline constexpr LogMode kShownErrorLine{1, 1, 0};
inline constexpr LogMode kRaisedErrorLine{1, 1, 1};

class LoadLog {
public:
    virtual ~LoadLog() = default;
    // The line is code page 850 text without a line end.
    virtual void Write(LogMode mode, std::string_view line) = 0;

    // Formats with the printf conventions (format in code page 850) and writes the result.
    void Printf(LogMode mode, const char* format, ...) __attribute__((format(printf, 3, 4)));
};

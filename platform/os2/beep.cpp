// The speaker: DosBeep goes to a replaceable sink (the desktop's bell, or a recorder in tests).
#include "platform/os2/beep.h"

#include <unistd.h>

namespace {

// Passes beeps inside the frequency limits to the one process-wide sink, which SetBeepSink swaps
// under sink_mutex.
constexpr ULONG kLowestFrequency = 37;
constexpr ULONG kHighestFrequency = 32767;

void TerminalBell(ULONG, ULONG)
{
    if (isatty(STDERR_FILENO)) {
        const char bell = '\a';
        [[maybe_unused]] const auto written = write(STDERR_FILENO, &bell, 1);
    }
}

std::mutex sink_mutex;
BeepSink current_sink = TerminalBell;

} // namespace

APIRET DosBeep(ULONG frequency_hz, ULONG duration_ms)
{
    if (frequency_hz < kLowestFrequency || frequency_hz > kHighestFrequency)
        return ERROR_INVALID_FREQUENCY;
    // The sink runs from a copy after the lock is released, so it may itself call SetBeepSink
    // without deadlock.
    BeepSink sink;
    {
        std::lock_guard lock(sink_mutex);
        sink = current_sink;
    }
    sink(frequency_hz, duration_ms);
    return NO_ERROR;
}

BeepSink SetBeepSink(BeepSink sink)
{
    std::lock_guard lock(sink_mutex);
    BeepSink previous = std::move(current_sink);
    // An empty function is replaced here, so current_sink stays callable.
    current_sink = sink ? std::move(sink) : BeepSink(TerminalBell);
    return previous;
}

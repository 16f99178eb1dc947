// The speaker: DosBeep goes to a replaceable sink (the desktop's bell, or a recorder in tests).
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

using BeepSink = std::function<void(ULONG frequency_hz, ULONG duration_ms)>;

// Frequencies from 37 to 32767 Hz; others give ERROR_INVALID_FREQUENCY and no beep.
[[nodiscard]] APIRET DosBeep(ULONG frequency_hz, ULONG duration_ms);

// Installs a sink (an empty one restores the default: BEL on a terminal, else nothing) and
// returns the previous one. The sink is called without any lock held by the caller's thread.
BeepSink SetBeepSink(BeepSink sink);

// Keeps every beep while it exists, for tests.
class BeepRecorder {
public:
    BeepRecorder()
    {
        previous_ = SetBeepSink([this](ULONG frequency, ULONG duration) {
            std::lock_guard lock(mutex_);
            beeps_.emplace_back(frequency, duration);
        });
    }
    ~BeepRecorder() { SetBeepSink(std::move(previous_)); }
    BeepRecorder(const BeepRecorder&) = delete;
    BeepRecorder& operator=(const BeepRecorder&) = delete;

    std::vector<std::pair<ULONG, ULONG>> beeps() const
    {
        std::lock_guard lock(mutex_);
        return beeps_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<ULONG, ULONG>> beeps_;
    BeepSink previous_;
};

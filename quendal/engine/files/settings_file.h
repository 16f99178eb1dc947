// The settings file "quendal.ini": 15 positional lines in code page 850 (six history entries,
// four default folders, four program calls, five flags), read and written under the settings lock.
#pragma once

#include <string>
#include <string_view>

#include "quendal/engine/model/plot_control.h"

inline constexpr int kSettingsLineCount = 15;

// Takes the values of a settings file's bytes into the control block. Every line is read whole
// (paths may hold blanks), without its line end; a missing line or flag keeps its value.
//   1-6   history entries; "<leer>" stays the text "<leer>"
//   7-10  default folders ("-" when empty)
//   11-14 program calls ("-" when empty)
//   15    "%d %d %d %d %d": infos, tabbed notebooks, layout mode, overwrite warning, auto-close
// A line that begins with "-" gives an empty entry; a history entry or folder too long for its
// buffer is dropped rather than cut, so that no wrong path is kept.
void ParseSettings(std::string_view bytes, PlotControl& pc);

// The 15 lines the writer stores, with "<leer>" for an empty history slot and "-" for an empty
// folder or call.
std::string FormatSettings(const PlotControl& pc);

// Reads PlotControl.SETTINGS_FILE under the lock; false when there is no settings file, it is
// no ordinary file, it cannot be opened, or another instance keeps the lock for three seconds
// (the values keep what they held). The last three are reported in the message log.
bool ReadSettingsFile(PlotControl& pc);

// Reads only the default folders and the program calls (lines 7 to 14) again, under the lock.
bool ReadSettingsPathsAndCalls(PlotControl& pc);

// True when PlotControl.SETTINGS_FILE is an ordinary file that holds exactly the lines
// FormatSettings gives (read without the lock; a FIFO or device is never opened for it).
bool SettingsFileHoldsCurrentLines(const PlotControl& pc);

// Writes PlotControl.SETTINGS_FILE under the lock, through a temporary file renamed over the old
// one only when every write succeeded. True when written; false when there is no settings file,
// the lock cannot be had within three seconds or the write failed (the old file stays as it
// was); a lock kept by another instance is reported in the message log. A failed write leaves
// its errno value in `error` (0 for the other cases).
bool WriteSettingsFile(PlotControl& pc, int* error = nullptr);

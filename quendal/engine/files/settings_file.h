// The settings file "quendal.ini": 15 positional lines in code page 850 (six history entries,
// four default folders, four program calls, five flags), read and written under the settings lock.
#pragma once

#include <optional>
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
// (the values keep what they held). The last three are reported in the message log. What was
// read (or, for a file that is not there, the values as they are) is what the next write
// measures this run's changes against.
bool ReadSettingsFile(PlotControl& pc);

// Reads only the default folders and the program calls (lines 7 to 14) again, under the lock.
bool ReadSettingsPathsAndCalls(PlotControl& pc);

// Writes PlotControl.SETTINGS_FILE under the lock, through a temporary file renamed over the old
// one only when every write succeeded (a symbolic link stays, and the file it points to is
// written). Other runs write the file too: in the same hold of the lock the file is read again,
// this run's history changes are made on the file's list, and a folder, call or flag that this
// run did not change since it last read or wrote the file keeps the file's value; the history in
// memory becomes the merged one. A file that holds the lines already is not written again.
// True when the file holds the lines; false when there is no settings file, the lock cannot be
// had within three seconds or the write failed (the old file stays as it was); a lock kept by
// another instance is reported in the message log. A failed write leaves its errno value in
// `error` (0 for the other cases).
bool WriteSettingsFile(PlotControl& pc, int* error = nullptr);

// The 15 lines that WriteSettingsFile stores when the file holds `fileNow` (nothing when it
// cannot be read): the merge described there.
std::string MergedSettings(const PlotControl& pc, const std::optional<std::string_view>& fileNow);

// False when this run cannot write the settings file: the lock file beside it cannot be made or
// opened for writing, or no file can be made in the folder of the file it names (a link
// followed), as in a folder that may only be read.
bool SettingsFileWritable(const PlotControl& pc);

// What the settings file holds, as values in the file's order, and the changes a run makes to the
// history list. A run keeps the values it last read or wrote, so that its next write can tell its
// own changes from those that another run made to the file meanwhile.
#pragma once

#include <array>
#include <string>

inline constexpr int kSettingsFlagCount = 5;

struct SettingsValues {
    std::array<std::string, 6> history; // "<leer>" for a free slot
    std::array<std::string, 4> paths;   // default folders: parameter, data, export, animation files
    std::array<std::string, 4> calls;   // viewer, flendar, print command 1 and 2
    // Shown information lines, tabbed notebooks, layout mode, overwrite warning, auto-close.
    std::array<int, kSettingsFlagCount> flags{1, 0, 1, 0, 0};

    bool operator==(const SettingsValues&) const = default;
};

// One change of the history list: a file put first, or a full name taken out.
struct HistoryChange {
    enum class Kind { Insert, Remove };
    Kind kind = Kind::Insert;
    std::string fullName;
};

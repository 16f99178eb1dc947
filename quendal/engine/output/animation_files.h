// Names and list files of the two frame series: the animation frames with their "filelist" and
// the data monitor's PPM frames with their "ppmlist".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `name` inside `folder`; a folder that already ends in '/' gets no second separator, an empty
// folder leaves the name as it is.
std::string JoinFolder(std::string_view folder, std::string_view name);

// The folder part of a path up to and including its last '/'; empty when it has none.
std::string_view FolderPart(std::string_view path);

// The animation list beside the temporary PostScript file: "filelist" followed by the process id
// as the temporary file's name carries it ("out0042.ps" gives "filelist0042"), so that runs that
// share the settings folder never write into each other's list; just "filelist" for a temporary
// file named otherwise.
std::string AnimationListPath(std::string_view temporaryPostScriptFile);

// True when the two characters before the extension of a frame name are "01".
bool IsFirstAnimationFrame(std::string_view frameName);

// Puts the frame number (1..99, two digits) before the extension and sets the extension by the
// export type (".ppm" for PPM frames, ".jpg" for JPEG frames). False, with the name unchanged,
// when the number is out of range or the name has no two characters before an extension.
bool SetAnimationFrameNumber(char* frameName, std::size_t size, int number, int exportType);

// Removes the frames 1 .. `frames` named like `frameName` (the number before its extension)
// and the list: the working files of an animation that has ended.
void RemoveAnimationWorkingFiles(std::string_view frameName, int frames, int exportType, const std::string& list);

// Appends one name line ("%s\n") to a list file; `restart` empties the list first. False when
// the file cannot be opened, written or closed.
bool AppendListLine(const std::string& list, std::string_view name, bool restart);

// The monitor's frame names are "dm%dexp00.ppm" or "dm_exp00.ppm": the series starts at a name
// that reads "exp00.ppm" from its fourth character on.
bool IsFirstMonitorFrame(std::string_view frameName);

// "ppmlist" followed by the third character of the frame name; empty for a name that is too short.
std::string MonitorListName(std::string_view frameName);

// Writes the counter (modulo 100) as the two digits at the seventh and eighth character.
// False, with the name unchanged, when the name is shorter than that.
bool SetMonitorFrameNumber(char* frameName, std::size_t size, int counter);

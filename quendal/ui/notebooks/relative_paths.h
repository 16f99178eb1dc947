// Absolute data directories made relative to a root folder the user chooses, as the files pages'
// popup menus offer it: the root is asked for in the file dialog, directories stored on OS/2 with a
// drive letter are read as the loader reads them, and a drive other than the root's is asked about.
#pragma once

#include "platform/pm/pm.h"

#include <optional>
#include <string>

struct PlotControl;

// The root folder the user chose (ending in '/'), starting in the parameter file's folder; nothing
// when the user cancelled.
std::optional<std::string> AskForRoot(HWND page, const PlotControl& control, const char* title);
// The directory was stored on OS/2 with a drive: a letter and ':' in front.
bool HasDriveLetter(const char* directory);
// The directory names a drive that is not the root's.
bool OnOtherDrive(const char* directory, const std::string& root);
// The directory as the loader reads it ('\' as '/', a drive letter dropped, a closing separator),
// relative to the root when it is absolute; an empty directory stays empty.
std::string RelativeDirectory(const char* directory, const std::string& root);

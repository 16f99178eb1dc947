// Where the font file, the settings file "quendal.ini" and the working files are found.
#pragma once

#include <string>

inline constexpr char kFontFileName[] = "plxtnd5.fnt";
inline constexpr char kSettingsFileName[] = "quendal.ini";

// The font file: along PLPLOT_LIB (a list of folders separated by ':' or ';'; null when the
// variable is not set), then in PLplot's own data folder. Empty when it is in neither.
std::string FindFontFile(const char* plplotLib);

// The settings folder: the first folder of PLPLOT_LIB that holds the font file and may be written;
// without one $XDG_CONFIG_HOME/quendal (else $HOME/.config/quendal) when it holds the settings
// file, else the first folder of PLPLOT_LIB that holds the font file and the settings file, else
// the configuration folder, created with mode 0700 when it is missing. The last three may be
// folders that can only be read. Empty when no folder can be found or made.
std::string FindSettingsFolder(const char* plplotLib);

// The folder part of a path, without its last separator ("" when the path has none).
std::string FolderOf(const std::string& path);
// Folder and name joined with one separator.
std::string JoinPath(const std::string& folder, const std::string& name);

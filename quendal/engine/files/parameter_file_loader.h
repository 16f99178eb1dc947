// What loading and saving parameter files shares: the path, window and file helpers. (What the
// user interface does when a load changes the shape of a plot, its notebook pages and history,
// is the EngineHost's.)
#pragma once

#include <cstdio>
#include <string>

// Directory and file name joined with one separator; an absolute file name stands alone.
std::string ParameterFilePath(const char* directory, const char* file);
// The directory with its trailing separator, as the save messages show it.
std::string DirectoryWithSeparator(const char* directory);
// Graph window height of a Cartesian plot: the window width times the axis ratio, a little
// taller for flat plots, bounded to a window the screen can hold.
int WindowHeightForRatio(int width, float axisRatio);
// Bytes from the current position to the end of the file (0 when it cannot be told).
long BytesLeft(std::FILE* file);
// True when the next bytes are the tag of the text/vector block (the position is kept).
bool TextTagFollows(std::FILE* file);

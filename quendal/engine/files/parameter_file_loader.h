// What loading and saving parameter files shares: the listener that the user interface installs
// for the notebook pages and the history, and the path, window and file helpers.
#pragma once

#include <cstdio>
#include <string>

// What the user interface does when a load changes the shape of a plot: notebook pages and the
// history list. The engine calls it from the drawing thread; the default does nothing.
class ParameterFileListener {
public:
    virtual ~ParameterFileListener() = default;
    // Notebook 0 gets the coordinate-system pages of a two- or three-dimensional plot.
    virtual void RebuildCoordinateSystemPages(bool threeDimensional) { }
    // Notebook 1 shows the general page and the pages of graph 1 only.
    virtual void ResetGraphPages(bool fromContour) { }
    // Notebook 1 gets the pages of graph `graphNumber` (2, 3, ...).
    virtual void AddGraphPages(int graphNumber) { }
    // Notebook 1 shows the four contour pages.
    virtual void ShowContourPages() { }
    // Notebook 2 holds at least `pairCount` text and vector pages.
    virtual void EnsureAnnotationPages(int pairCount) { }
    // The file (full name, lower case) leaves the history list.
    virtual void RemoveHistoryEntry(const std::string& fullName) { }
};

// The listener of the process; never null (a do-nothing listener until one is set).
ParameterFileListener& CurrentParameterFileListener();
void SetParameterFileListener(ParameterFileListener* listener);

// Directory and file name joined with one separator; an absolute file name stands alone.
std::string ParameterFilePath(const char* directory, const char* file);
// The directory with its trailing separator, as the save messages show it.
std::string DirectoryWithSeparator(const char* directory);
std::string LowerCaseLetters(std::string text);
// Graph window height of a Cartesian plot: the window width times the axis ratio, a little
// taller for flat plots, bounded to a window the screen can hold.
int WindowHeightForRatio(int width, float axisRatio);
// The next graph window opens with this client size (PLplot's "geometry" option).
void SetGraphWindowGeometry(int width, int height);
// Bytes from the current position to the end of the file (0 when it cannot be told).
long BytesLeft(std::FILE* file);
// True when the next bytes are the tag of the text/vector block (the position is kept).
bool TextTagFollows(std::FILE* file);

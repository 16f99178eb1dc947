// The titles of the graph window, the menu window and the notebooks, built from the parameter
// file's name, its changed mark, the window size and the layout mode.
#pragma once

#include <string>

struct PlotControl;

enum class GraphTitle {
    Plain,       // "QUENDAL: ..."
    DataMonitor, // "QUENDAL Datenmonitor: ..."
    Navigation,  // "QUENDAL Datennavigation: ..."
};

std::string GraphWindowTitle(const PlotControl& control, GraphTitle kind);
std::string MenuWindowTitle(const PlotControl& control);
// notebook 0 coordinate system, 1 graphs or contour (named notebookOneName), 2 texts and vectors.
std::string NotebookTitle(const PlotControl& control, int notebook, const std::string& notebookOneName);

// Gives the graph window (when there is one) and the menu window their titles.
void UpdateWindowTitles(const PlotControl& control, GraphTitle kind = GraphTitle::Plain);

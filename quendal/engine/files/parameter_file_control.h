// Loading, saving and converting the parameter file of the control block.
#pragma once

struct PlotControl;

// Loads PlotControl.DIRECTORY / PlotControl.PARAMETER_FILE: 0 ok or nothing to do, 1 error (the
// message is in the message log). Run by the drawing thread for commands 9 and 17, and by the
// control dialog for a template. The loader never calls PLplot: when a Cartesian plot outside the
// layout mode was read, PlotControl.WINDOW_CY follows its axis ratio and `windowResized` (when
// given) is set, so that a drawing thread passes the new size to its stream.
int QUENDAL_LOAD_PARAMETER_FILE(PlotControl* control, bool* windowResized = nullptr);

// Saves the plot under its name through a temporary file: 0 ok, 1 error (message written, the
// old file unchanged).
int QUENDAL_SAVE_PARAMETER_FILE(PlotControl* control);

// Writes a plot read from the old text format as a binary file at path: 0 ok, 1 error.
int QUENDAL_CONVERT_PARAMETER_FILE(PlotControl* control, const char* path);

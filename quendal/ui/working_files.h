// The working files of this process in the settings folder, removed when the program ends.
#pragma once

struct PlotControl;

// Deletes the temporary PostScript file and the preview file (the same name with "pre" for "out").
void RemoveWorkingFiles(const PlotControl& control);

// The working files of this process in the settings folder, removed when the program ends: the
// temporary PostScript file, the preview file, the animation list and the animation frames.
#pragma once

struct PlotControl;

#include <string>

// The preview file: the temporary PostScript file with "out" at the start of its name turned into "pre".
std::string PreviewFileName(const char* tempPostScriptFile);

// Deletes the temporary PostScript file and the preview file.
void RemoveTemporaryFiles(const PlotControl& control);
// Deletes "filelist" and the animation frames "pi<pid>NN.jpg" or "pi<pid>NN.ppm" from 01 up to
// the first number that has neither.
void RemoveAnimationFiles(const PlotControl& control);

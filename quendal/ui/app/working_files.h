// The working files of this process in the settings folder, removed when the program ends.
#pragma once

struct PlotControl;

#include <string>

// The preview file: the temporary PostScript file with "out" at the start of its name turned into "pre".
std::string PreviewFileName(const char* tempPostScriptFile);

// Deletes the temporary PostScript file and the preview file (the same name with "pre" for "out").
void RemoveWorkingFiles(const PlotControl& control);

// The working files of this process in the settings folder, removed when the program ends: the
// temporary PostScript file, the preview file, the animation list and the animation frames.
#pragma once

struct PlotControl;

#include <string>

#include "quendal/engine/support/leftover_files.h"

// The preview file: the temporary PostScript file with "out" at the start of its name turned into "pre".
std::string PreviewFileName(const char* tempPostScriptFile);

// Deletes the temporary PostScript file and the preview file.
void RemoveTemporaryFiles(const PlotControl& control);
// Deletes "filelist" and the animation frames "pi<pid>NN.jpg" or "pi<pid>NN.ppm" from 01 up to
// the first number that has neither.
void RemoveAnimationFiles(const PlotControl& control);

// The working files registered for removal when the process ends without its ordinary end
// (PLplot's abort, SIGTERM, SIGINT, SIGHUP); the ordinary end removes them itself. Only names in
// a settings folder are registered: a temporary file in the current folder would make "filelist"
// a name of the user's.
class WorkingFileLeftovers {
public:
    explicit WorkingFileLeftovers(const PlotControl& control);

private:
    LeftoverPath postScript_, preview_, list_, frames_;
};

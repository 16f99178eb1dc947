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
// (PLplot's abort, an ending signal); the ordinary end removes them itself. Only names in a
// settings folder are registered: a temporary file in the current folder would make the list a
// name of the user's.
//
// A run also claims its working files with a marker ".quendal.run<pid>-<tag>" in the settings
// folder (the tag of os2::WriterTag: this host and process-id namespace), removed with them. What
// a run left that ended without its handlers (SIGKILL, a fault), the next run removes when the
// marker proves whose it was: a run of this host and namespace, by this user, whose process has
// gone, and no other run with the same id beside it; the working files of a run that cannot be
// proved gone (one elsewhere, or without a marker) stay.
class WorkingFileLeftovers {
public:
    explicit WorkingFileLeftovers(const PlotControl& control);
    // The ordinary end: the working files are gone by then, and the marker goes with them.
    ~WorkingFileLeftovers();
    WorkingFileLeftovers(const WorkingFileLeftovers&) = delete;
    WorkingFileLeftovers& operator=(const WorkingFileLeftovers&) = delete;

private:
    LeftoverPath postScript_, preview_, list_, frames_, marker_;
    std::string markerPath_; // empty when no marker was made
};

// Removes from the settings folder the working files of the runs that have gone, as above.
void RemoveWorkingFilesOfGoneRuns(const std::string& settingsFolder);

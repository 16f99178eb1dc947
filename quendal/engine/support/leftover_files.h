// Files and folders that must not outlive the process, however it ends (a partial file, the
// private folder beside a target, the working files of this process): they are removed when it
// ends through exit() (PLplot's abort does) or, once the handlers are installed, through a signal
// that ends a process (all but those of a fault in the program, SIGSEGV and its kin).
#pragma once

#include <string>

#include "platform/os2/process_leftovers.h"

// Removes the registered paths, and every other name the process made, when the process exits and
// on the ending signals, after which the signal ends the process as it would have. On a signal
// the other threads are parked first, so that none makes a registered file again after its
// removal, and the programs the process started are ended with their process groups (see
// os2::RemoveLeftoversOnExitAndSignals). Installed once; later calls do nothing.
void RemoveLeftoversOnExitAndSignals();

// What a registered path names: the path itself, or the first frame of a series, a name whose
// two characters before the extension ".ppm" or ".jpg" count the frames from 01 to 99.
enum class LeftoverKind { Path, FrameSeries };

// A path registered for removal while the object lives. A folder is removed with the files in
// it (one level: the partial folders hold only files); a frame series with every frame 01 to 99
// in both extensions.
class LeftoverPath {
public:
    LeftoverPath() = default;
    explicit LeftoverPath(const std::string& path, LeftoverKind kind = LeftoverKind::Path);

    // The path is no longer the process's to remove (it became the user's file, or is gone).
    void Release();

private:
    os2::Leftover leftover_;
};

// What the handlers do, for the current registrations; safe inside a signal handler.
void RemoveLeftoversNow();

// Removes a file, or a folder with the files in it, as the handlers do.
void RemoveLeftoverPath(const std::string& path);

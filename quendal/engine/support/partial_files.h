// Partial files and folders that stand in for a target until it is complete: hidden beside it as
// ".NAME.part<pid>-XXXXXX", with the writer's process id in the name, so that a later writer of
// the same target can tell those of a writer that has gone (killed before it could remove them)
// from those still being written.
#pragma once

#include <string>

#include "quendal/engine/support/leftover_files.h"

// The folder of a path as it can be opened ("." for a bare name, "/" for a name in the root).
std::string OpenableFolderOf(const std::string& path);
// The last component of a path.
std::string LastComponentOf(const std::string& path);

// A partial file or folder, registered to go with the process from before it exists.
struct Partial {
    std::string path;
    LeftoverPath leftover;
};

// Creates a partial file for `target` in `folder` (the target's own folder when empty), open for
// writing, with `mode` as open() applies it (the umask taken off); its descriptor, or -1 with
// errno and `partial` empty.
int CreatePartialFile(const std::string& target, int mode, Partial* partial, const std::string& folder = {});

// Creates a partial folder (mode 0700) for `target` in `folder` (the target's own folder when
// empty). False with errno and `partial` empty.
bool CreatePartialFolder(const std::string& target, Partial* partial, const std::string& folder = {});

// Removes the partial files and folders of `target` in `folder` (the target's own folder when
// empty) whose writer has gone: its process id names no process any more, or names this process,
// which has not registered it (a killed run had the same id). Only this user's entries are looked
// at; those of a living writer stay, also when the id is only that of a newer process.
void RemoveStalePartials(const std::string& target, const std::string& folder = {});

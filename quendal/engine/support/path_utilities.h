// Finding and starting outside programs, the current folder, and paths relative to a root folder.
#pragma once

#include <string>
#include <vector>

#include "platform/os2/os2_types.h"

// 1 when the program of a call (its first word) exists: a name with a folder is looked for in
// that folder alone, a bare name along PATH.
int QUENDAL_FIND_PROGRAM(const char* call);

// Starts the program of a call with the call's own arguments followed by `extra`, each as one
// argument, never through a shell. Returns the session number, 0 when nothing was started.
ULONG QUENDAL_START_PROGRAM(const char* call, const std::vector<std::string>& extra, int related, int background);

// Makes `folder` current: 1 on success, 0 after an information box.
int QUENDAL_CHANGE_DIRECTORY(const char* folder);

// Whether `folder` could be made current, without making it current: true for a folder that may be
// searched, else false after the information box of QUENDAL_CHANGE_DIRECTORY. For a step that
// only needs names in that folder: the current folder is the whole process's, and another thread
// may open a relative name meanwhile.
bool FolderCanBeEntered(const char* folder);

// The current folder, ending in no separator except for the root.
std::string QUENDAL_GET_CURRENT_DIRECTORY();

// Rewrites an absolute path relative to `root` (an absolute folder ending in '/'): "./" when the
// path lies inside the root, else "../" for every folder of the root below the common part.
// A relative path stays unchanged. Returns 0.
int QUENDAL_MAKE_RELATIVE_PATH(std::string& path, const std::string& root);

// Number of separators in a path.
int QUENDAL_COUNT_PATH_LEVELS(const std::string& path);

// The component of `text` that starts at `index` (up to the next '/'), with index moved past it and
// its separator: 0, or 1 when the rest of the text is empty.
int QUENDAL_NEXT_PATH_COMPONENT(std::string& component, const std::string& text, std::size_t& index);

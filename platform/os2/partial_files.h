// Partial files and folders that stand in for a target until it is complete: hidden beside it as
// ".NAME.part<pid>-<tag>-XXXXXX", where <pid> is the writer's process id and <tag> names the host
// and process-id namespace that the id belongs to. A later writer of the same target removes what
// a writer left that has provably gone (killed before it could clean up): one of its own host and
// namespace whose id names no process any more. Everything else stays: names that only look like
// partials, those of writers in a container or on another host that share the folder, another
// user's, and a folder that holds anything a writer did not put there.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/os2/process_leftovers.h"

namespace os2 {

// The folder of a path as it can be opened ("." for a bare name, "/" for a name in the root).
std::string OpenableFolderOf(const std::string& path);
// The last component of a path.
std::string LastComponentOf(const std::string& path);

// Eight letters and digits that stand for this host and process-id namespace: every process that
// sees the same process ids has the same tag.
std::string WriterTag();

// True when `pid`, an id of this host and namespace, names no process, or one that has ended and
// waits to be reaped.
bool ProcessHasGone(pid_t pid);

// ".NAME.part": what the partial names of a target begin with. A name too long to leave room
// for the rest is cut (at a character boundary of UTF-8).
std::string PartialPrefix(std::string_view targetName);

// The writer's process id when `entry` is a partial name of `prefix` made in this host and
// namespace; 0 when it is not one (also for the partials of another namespace).
pid_t PartialWriter(std::string_view entry, std::string_view prefix);

// A partial file or folder, registered to go with the process from before it exists.
struct Partial {
    std::string path;
    Leftover leftover;
};

// Creates a partial file for `target` in `folder` (the target's own folder when empty), open for
// writing, with `mode` as open() applies it (the umask taken off); its descriptor, or -1 with
// errno and `partial` empty.
int CreatePartialFile(const std::string& target, int mode, Partial* partial, const std::string& folder = {});

// Creates a partial folder (mode 0700) for `target` in `folder` (the target's own folder when
// empty). False with errno and `partial` empty.
bool CreatePartialFolder(const std::string& target, Partial* partial, const std::string& folder = {});

// A file that a program started by the writer makes inside a partial folder, besides the target's
// name and partial files of it: true when `entry` is one and its maker has gone.
using GoneScratchFile = bool (*)(std::string_view entry);

// Removes the partials of `target` in `folder` (the target's own folder when empty) that a writer
// left which has gone: its id names no process of this namespace any more, or names this process,
// which has not registered it (a killed run had the same id). Only this user's ordinary files and
// folders are removed, a folder only when every entry in it is an ordinary file of this user's
// that a writer makes there (the target's name, partial files of it whose writer has gone, and
// what `scratch` accepts); nothing else is touched.
void RemoveStalePartials(const std::string& target, const std::string& folder = {}, GoneScratchFile scratch = nullptr);

} // namespace os2

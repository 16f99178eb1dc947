// Symbolic links along the last component of a path, followed the way the kernel follows them
// (fs.protected_symlinks): in a sticky folder that everyone may write, only a link of the
// follower's own or of the folder's owner is followed. A writer that resolves a link itself and
// renames over its target must keep to that rule, or another user's link there would make it
// write wherever that user chose.
#pragma once

#include <string>

// The path with every symbolic link along its last component followed (the result may not
// exist); false with `error` EACCES for a link the kernel would not follow, ELOOP for too many
// links, or the errno value of a link that cannot be read.
bool FollowLinksAsTheKernelDoes(std::string path, std::string& followed, int& error);

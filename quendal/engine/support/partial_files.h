// Partial files and folders that stand in for an export or a saved file until it is complete
// (os2::CreatePartialFile and its kin), and the removal of those that a writer which has gone left
// beside the same target.
#pragma once

#include <string>

#include "platform/os2/partial_files.h"
#include "quendal/engine/support/leftover_files.h"

using os2::CreatePartialFile;
using os2::CreatePartialFolder;
using os2::LastComponentOf;
using os2::OpenableFolderOf;
using os2::Partial;

// Removes the partial files and folders of `target` in `folder` (the target's own folder when
// empty) that a writer of this host and namespace left which has gone, as os2::RemoveStalePartials
// does; a partial folder may also hold the scratch file of the JPEG command file.
void RemoveStalePartials(const std::string& target, const std::string& folder = {});

// The file of an export while it is written: a partial name beside the target, renamed over it
// only when the file is complete, so a failed export loses nothing and leaves no half file.
#pragma once

#include <string>

// Creates the partial file beside `target` (mode 0644 after the umask); empty when the folder
// cannot be written.
std::string CreatePartialFile(const std::string& target);

// Renames a non-empty partial file over the target: true on success. Otherwise removes it.
bool FinishPartialFile(const std::string& partial, const std::string& target);

// True when the file exists and holds at least one byte.
bool IsNonEmptyFile(const std::string& path);

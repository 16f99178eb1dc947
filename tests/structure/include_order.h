// The layering of the source tree: which folder may include which. Lower layers never include
// higher ones, so the data flow reads from the folder names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct IncludeViolation {
    std::string file; // relative to the tree's root
    int line = 0;
    std::string included;
    std::string reason;
};

// Every include line in the .h and .cpp files of the layered folders under `root` that reaches
// into a higher layer or into a folder its layer must not use.
std::vector<IncludeViolation> FindIncludeViolations(const std::filesystem::path& root);

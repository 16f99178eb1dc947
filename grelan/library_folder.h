// The folder libgrelan.so was loaded from, for files that are found beside the library.
#pragma once

#include <string>

namespace grelan {

// The real folder of the loaded library; empty when the loader does not say.
std::string LibraryFolder();

} // namespace grelan

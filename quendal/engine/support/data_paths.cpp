// Full paths of data files.
#include "quendal/engine/support/data_paths.h"

#include <sys/stat.h>

#include <cstring>

namespace {

constexpr std::size_t kFieldText = 254;

// strnlen stops after 254 characters, so a field filled without a terminating zero is cut there
// instead of being read on.
std::string FieldText(const char* field) { return std::string(field, strnlen(field, kFieldText)); }

} // namespace

bool PathExists(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0;
}

std::string DataFilePath(const char* directory, const char* name)
{
    std::string path = FieldText(directory) + FieldText(name);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    // Tested after the slashes are turned: "C:\DATA\" with "A.DAT" gives "/DATA/A.DAT", while
    // "C:A.DAT" becomes the relative "A.DAT".
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return drive ? path.substr(2) : path;
}

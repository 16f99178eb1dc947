// Finding the outside programs the tests check with or drive (Ghostscript, ffmpeg, netpbm, the X
// tools): a test whose tools are missing is skipped, not failed.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

namespace outside_tools {

// The path of the executable program `name`: a path is taken as it is, a bare name is looked
// for in the folders of PATH and then in the system's program folders. "" when there is none.
inline std::string Find(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    folders += ":/usr/bin:/usr/local/bin:/bin";
    for (std::size_t begin = 0; begin <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', begin), folders.size());
        const std::string folder = folders.substr(begin, end - begin);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        begin = end + 1;
    }
    return {};
}

// The first of the programs that cannot be found, "" when every one is there.
inline std::string FirstMissing(std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names)
        if (Find(std::string(name)).empty())
            return std::string(name);
    return {};
}

} // namespace outside_tools

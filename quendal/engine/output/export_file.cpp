// Partial export files and their rename over the target.
#include "quendal/engine/output/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

std::string CreatePartialFile(const std::string& target)
{
    std::vector<char> name(target.begin(), target.end());
    static constexpr char kSuffix[] = ".partXXXXXX";
    name.insert(name.end(), kSuffix, kSuffix + sizeof kSuffix);
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return {};
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    return name.data();
}

bool IsNonEmptyFile(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

bool FinishPartialFile(const std::string& partial, const std::string& target)
{
    if (IsNonEmptyFile(partial) && std::rename(partial.c_str(), target.c_str()) == 0)
        return true;
    std::remove(partial.c_str());
    return false;
}

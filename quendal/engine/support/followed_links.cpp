// Links followed under the kernel's rule for sticky folders.
#include "quendal/engine/support/followed_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "quendal/engine/support/partial_files.h"

namespace {

// Links within links: as many as the system itself follows in one path.
constexpr int kMostLinks = 40;

bool MayFollow(const struct stat& link, const std::string& path)
{
    // The process's own links pass at once; another user's link passes in a sticky, world-writable
    // folder (mode 1777) only if the folder's owner made it.
    if (link.st_uid == geteuid())
        return true;
    struct stat folder { };
    if (stat(OpenableFolderOf(path).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == folder.st_uid;
}

} // namespace

// Takes one link per turn, so that MayFollow judges each link of a chain before its target is
// used. Only success sets followed, only failure sets error.
bool FollowLinksAsTheKernelDoes(std::string path, std::string& followed, int& error)
{
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info { };
        // A name that lstat cannot examine also ends the walk with success, so the result need not
        // exist.
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            followed = path;
            return true;
        }
        if (!MayFollow(info, path)) {
            error = EACCES;
            return false;
        }
        std::vector<char> link(PATH_MAX);
        const ssize_t length = readlink(path.c_str(), link.data(), link.size() - 1);
        if (length < 0) {
            error = errno;
            return false;
        }
        const std::string to(link.data(), static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder, not from the current one.
        path = to.front() == '/' ? to : OpenableFolderOf(path) + "/" + to;
    }
    // Links that lead in a circle end here once the turns are used up.
    error = ELOOP;
    return false;
}

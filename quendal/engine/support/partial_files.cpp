// Partial names with the writer's process id, and the removal of those whose writer has gone.
#include "quendal/engine/support/partial_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <string_view>

namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 6;
constexpr int kMostTries = 100;
// Longer names are left out of the partial name, so that it stays within a name's 255 bytes.
constexpr std::size_t kRoomForName = 200;

std::string FolderFor(const std::string& target, const std::string& folder)
{
    return folder.empty() ? OpenableFolderOf(target) : folder;
}

// ".NAME.part": what the partial names of a target begin with.
std::string PrefixOf(const std::string& target)
{
    const std::string name = LastComponentOf(target);
    return "." + (name.size() <= kRoomForName ? name : std::string()) + ".part";
}

std::string RandomTail()
{
    unsigned char bytes[kRandomLength];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Without the system's randomness the name is still unique enough with O_EXCL retries.
        static std::atomic<unsigned> counter{0};
        const unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u + ++counter;
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string tail;
    for (const unsigned char byte : bytes)
        tail += kAlphabet[byte % kAlphabet.size()];
    return tail;
}

// Makes a partial of `target` in `folder` with `make`, which returns false with errno on failure.
bool MakePartial(const std::string& target, const std::string& folder, Partial* partial,
                 const std::function<bool(const std::string&)>& make)
{
    const std::string stem = FolderFor(target, folder) + "/" + PrefixOf(target) + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
        const std::string path = stem + RandomTail();
        // Registered first: only this process writes names with its id, so a signal that comes
        // before the name exists removes nothing of anyone else's.
        LeftoverPath leftover(path);
        if (make(path)) {
            partial->path = path;
            partial->leftover = std::move(leftover);
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    *partial = Partial{};
    errno = error;
    return false;
}

// The writer's process id of a partial name of `prefix`, or 0 when the name is not one.
pid_t WriterOf(std::string_view entry, std::string_view prefix)
{
    if (!entry.starts_with(prefix))
        return 0;
    entry.remove_prefix(prefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    for (; digits < entry.size() && digits < 10 && entry[digits] >= '0' && entry[digits] <= '9'; ++digits)
        pid = pid * 10 + (entry[digits] - '0');
    if (digits == 0 || pid <= 0 || pid > INT_MAX || entry.size() != digits + 1 + kRandomLength || entry[digits] != '-')
        return 0;
    for (const char c : entry.substr(digits + 1))
        if (kAlphabet.find(c) == std::string_view::npos)
            return 0;
    return static_cast<pid_t>(pid);
}

bool WriterHasGone(pid_t writer, const std::string& path)
{
    if (writer == getpid())
        return !os2::IsRegisteredLeftover(path);
    return kill(writer, 0) != 0 && errno == ESRCH;
}

} // namespace

std::string OpenableFolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastComponentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int CreatePartialFile(const std::string& target, int mode, Partial* partial, const std::string& folder)
{
    int fd = -1;
    MakePartial(target, folder, partial, [&](const std::string& path) {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, static_cast<mode_t>(mode));
        return fd >= 0;
    });
    return fd;
}

bool CreatePartialFolder(const std::string& target, Partial* partial, const std::string& folder)
{
    return MakePartial(target, folder, partial, [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; });
}

void RemoveStalePartials(const std::string& target, const std::string& folder)
{
    const std::string where = FolderFor(target, folder);
    DIR* entries = opendir(where.c_str());
    if (entries == nullptr)
        return;
    const std::string prefix = PrefixOf(target);
    const uid_t self = geteuid();
    while (const dirent* entry = readdir(entries)) {
        const pid_t writer = WriterOf(entry->d_name, prefix);
        if (writer == 0)
            continue;
        const std::string path = where + "/" + entry->d_name;
        struct stat info { };
        if (lstat(path.c_str(), &info) != 0 || info.st_uid != self || !(S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)))
            continue;
        if (WriterHasGone(writer, path))
            RemoveLeftoverPath(path);
    }
    closedir(entries);
}

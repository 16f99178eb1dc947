// Partial names with the writer's process id and namespace tag, and the removal of those whose
// writer has gone.
#include "platform/os2/partial_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace os2 {
namespace {

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 6;
constexpr std::size_t kTagLength = 8;
constexpr std::size_t kMostPidDigits = 10;
constexpr int kMostTries = 100;
// Longer names are cut in the partial name, so that it stays within a name's 255 bytes.
constexpr std::size_t kRoomForName = 200;

std::string FolderFor(const std::string& target, const std::string& folder)
{
    return folder.empty() ? OpenableFolderOf(target) : folder;
}

std::string FirstLineOf(const char* path)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    char text[128];
    const ssize_t got = read(fd, text, sizeof text);
    close(fd);
    if (got <= 0)
        return {};
    const std::string_view line(text, static_cast<std::size_t>(got));
    return std::string(line.substr(0, line.find('\n')));
}

bool IsAlphabetText(std::string_view text, std::size_t length)
{
    if (text.size() != length)
        return false;
    for (const char c : text)
        if (kAlphabet.find(c) == std::string_view::npos)
            return false;
    return true;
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
template <typename Make>
bool MakePartial(const std::string& target, const std::string& folder, Partial* partial, Make make)
{
    const std::string stem = FolderFor(target, folder) + "/" + PartialPrefix(LastComponentOf(target)) +
                             std::to_string(getpid()) + "-" + WriterTag() + "-";
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
        const std::string path = stem + RandomTail();
        // Registered first: only this process writes names with its id and tag, so a signal that
        // comes before the name exists removes nothing of anyone else's.
        Leftover leftover(path, RemoveFileOrFolder);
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

// The writer's id when `entry` is a partial name of `prefix` with `tag`, else 0.
pid_t WriterOf(std::string_view entry, std::string_view prefix, std::string_view tag)
{
    if (!entry.starts_with(prefix))
        return 0;
    entry.remove_prefix(prefix.size());
    long long pid = 0;
    std::size_t digits = 0;
    for (; digits < entry.size() && digits < kMostPidDigits && entry[digits] >= '0' && entry[digits] <= '9'; ++digits)
        pid = pid * 10 + (entry[digits] - '0');
    if (digits == 0 || pid <= 0 || pid > INT_MAX || entry.size() != digits + 1 + kTagLength + 1 + kRandomLength)
        return 0;
    if (entry[digits] != '-' || entry[digits + 1 + kTagLength] != '-' || entry.substr(digits + 1, kTagLength) != tag ||
        !IsAlphabetText(entry.substr(digits + 2 + kTagLength), kRandomLength))
        return 0;
    return static_cast<pid_t>(pid);
}

bool WriterHasGone(pid_t writer, const std::string& path)
{
    if (writer == getpid())
        return !IsRegisteredLeftover(path);
    return ProcessHasGone(writer);
}

bool OrdinaryFileOf(int folder, const char* name, uid_t owner)
{
    struct stat info { };
    return fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) && info.st_uid == owner;
}

// The entries of a partial folder when every one is a file that its writer makes there; false
// when anything else is in it (or it cannot be read).
bool WritersFilesIn(int folder, const std::string& path, const std::string& target, const std::string& tag,
                    GoneScratchFile scratch, std::vector<std::string>& names)
{
    const int listed = dup(folder);
    DIR* entries = listed >= 0 ? fdopendir(listed) : nullptr;
    if (entries == nullptr) {
        if (listed >= 0)
            close(listed);
        return false;
    }
    const std::string prefix = PartialPrefix(target);
    const uid_t self = geteuid();
    bool own = true;
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const pid_t writer = WriterOf(name, prefix, tag);
        const bool known = name == target || (writer != 0 && WriterHasGone(writer, path + "/" + name)) ||
                           (scratch != nullptr && scratch(name));
        if (!known || !OrdinaryFileOf(folder, name.c_str(), self)) {
            own = false;
            break;
        }
        names.push_back(name);
    }
    closedir(entries);
    return own;
}

void RemoveStaleFolder(int parent, const char* name, const std::string& path, const std::string& target,
                       const std::string& tag, GoneScratchFile scratch)
{
    const int folder = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    std::vector<std::string> names;
    if (WritersFilesIn(folder, path, target, tag, scratch, names)) {
        for (const std::string& entry : names)
            unlinkat(folder, entry.c_str(), 0);
        // Anything put there meanwhile keeps the folder.
        unlinkat(parent, name, AT_REMOVEDIR);
    }
    close(folder);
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

std::string WriterTag()
{
    // The host by its machine id and name, the namespace by its inode: processes in a container
    // or on another host that shares the folder get another tag, and this host keeps its tag
    // across restarts, so that what a run left before one is still found.
    std::string identity = FirstLineOf("/etc/machine-id");
    struct utsname names { };
    if (uname(&names) == 0)
        identity += std::string("\n") + names.nodename;
    struct stat space { };
    if (stat("/proc/self/ns/pid", &space) == 0)
        identity += "\n" + std::to_string(space.st_dev) + ":" + std::to_string(space.st_ino);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : identity) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    std::string tag;
    for (std::size_t i = 0; i < kTagLength; ++i, hash /= kAlphabet.size())
        tag += kAlphabet[hash % kAlphabet.size()];
    return tag;
}

bool ProcessHasGone(pid_t pid)
{
    if (pid <= 0)
        return false;
    if (kill(pid, 0) != 0)
        return errno == ESRCH;
    // A zombie writes nothing any more; its parent may be slow to reap it (a container's first
    // process may never do).
    const std::string stat = FirstLineOf(("/proc/" + std::to_string(pid) + "/stat").c_str());
    const std::size_t after = stat.rfind(')');
    return after != std::string::npos && after + 2 < stat.size() && (stat[after + 2] == 'Z' || stat[after + 2] == 'X');
}

std::string PartialPrefix(std::string_view targetName)
{
    std::size_t length = targetName.size();
    if (length > kRoomForName) {
        length = kRoomForName;
        while (length > 0 && (static_cast<unsigned char>(targetName[length]) & 0xC0) == 0x80)
            --length;
    }
    return "." + std::string(targetName.substr(0, length)) + ".part";
}

pid_t PartialWriter(std::string_view entry, std::string_view prefix) { return WriterOf(entry, prefix, WriterTag()); }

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

void RemoveStalePartials(const std::string& target, const std::string& folder, GoneScratchFile scratch)
{
    const std::string where = FolderFor(target, folder);
    DIR* entries = opendir(where.c_str());
    if (entries == nullptr)
        return;
    const std::string name = LastComponentOf(target);
    const std::string prefix = PartialPrefix(name);
    const std::string tag = WriterTag();
    const uid_t self = geteuid();
    const int parent = dirfd(entries);
    while (const dirent* entry = readdir(entries)) {
        const pid_t writer = WriterOf(entry->d_name, prefix, tag);
        if (writer == 0)
            continue;
        const std::string path = where + "/" + entry->d_name;
        struct stat info { };
        if (fstatat(parent, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || info.st_uid != self ||
            !WriterHasGone(writer, path))
            continue;
        if (S_ISREG(info.st_mode))
            unlinkat(parent, entry->d_name, 0);
        else if (S_ISDIR(info.st_mode))
            RemoveStaleFolder(parent, entry->d_name, path, name, tag, scratch);
    }
    closedir(entries);
}

} // namespace os2

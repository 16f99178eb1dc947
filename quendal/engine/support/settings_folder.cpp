// The settings folder rule and the font file search.
#include "quendal/engine/support/settings_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> FoldersOf(const char* list)
{
    std::vector<std::string> folders;
    if (list == nullptr)
        return folders;
    const std::string_view text(list);
    std::size_t begin = 0;
    // The min turns npos into the text's length, so the last entry needs no separator after it.
    // Empty entries are dropped: "a::b" gives "a" from 0 to 1, nothing at 2, then "b" from 3 to 4.
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(":;", begin), text.size());
        if (end > begin)
            folders.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return folders;
}

bool IsFile(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creating a file in a folder takes search permission as well as write permission.
bool IsWritableFolder(const std::string& path) { return IsFolder(path) && access(path.c_str(), W_OK | X_OK) == 0; }

// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path)
{
    if (path.empty())
        return false;
    if (IsWritableFolder(path))
        return true;
    const std::string parent = FolderOf(path);
    // The recursion ends at "/", which is its own parent, or at a relative name without one. The
    // result is ignored because the mkdir below fails anyway when the parent is missing.
    if (!parent.empty() && parent != path)
        MakeFolders(parent);
    // EEXIST is accepted since another process may have made the folder meanwhile; the last test
    // then turns down a plain file of that name or a folder that cannot be written.
    return (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) && IsWritableFolder(path);
}

std::string ConfigFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty value is passed over in favour of HOME, so the result does not depend on
    // the current folder.
    if (config != nullptr && config[0] == '/')
        return JoinPath(config, "quendal");
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return JoinPath(JoinPath(home, ".config"), "quendal");
    return {};
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    // Without this a bare name would become "/name", a file in the root folder.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string FindFontFile(const char* plplotLib)
{
    for (const std::string& folder : FoldersOf(plplotLib)) {
        const std::string path = JoinPath(folder, kFontFileName);
        if (IsFile(path))
            return path;
    }
    const std::string installed = JoinPath(QUENDAL_PLPLOT_FONT_DIR, kFontFileName);
    return IsFile(installed) ? installed : std::string();
}

std::string FindSettingsFolder(const char* plplotLib)
{
    const std::vector<std::string> folders = FoldersOf(plplotLib);
    // A writable font folder wins even when the configuration folder already holds a settings
    // file.
    for (const std::string& folder : folders)
        if (IsFile(JoinPath(folder, kFontFileName)) && IsWritableFolder(folder))
            return folder;
    // A settings file that may only be read is still read: the user's own first, then one that
    // came with the font.
    const std::string config = ConfigFolder();
    if (!config.empty() && IsFile(JoinPath(config, kSettingsFileName)))
        return config;
    for (const std::string& folder : folders)
        if (IsFile(JoinPath(folder, kFontFileName)) && IsFile(JoinPath(folder, kSettingsFileName)))
            return folder;
    // Comes before MakeFolders, which would refuse an existing folder that is read-only. An empty
    // config fails both tests and gives the empty result.
    if (IsFolder(config))
        return config;
    return MakeFolders(config) ? config : std::string();
}

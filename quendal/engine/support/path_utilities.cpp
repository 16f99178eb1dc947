// Finding and starting outside programs, the current folder, and relative paths.
#include "quendal/engine/support/path_utilities.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/os2/codepage850.h"
#include "platform/os2/environment.h"
#include "platform/os2/session.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/outside_programs.h"

// Finds and starts outside programs, enters or checks folders, and rewrites absolute paths
// relative to a root. Finding and starting both split the call with SplitProgramCall and take its
// first word as the program, so an empty call or an unterminated quote gives 0 in either. The two
// folder checks share one failure message. The relative path comes from walking path and root in
// step, one component at a time.
int QUENDAL_FIND_PROGRAM(const char* call)
{
    if (call == nullptr || call[0] == '\0')
        return 0;
    const auto words = SplitProgramCall(call);
    if (!words || words->empty())
        return 0;
    const std::string& program = words->front();
    std::string found;
    const std::size_t slash = program.rfind('/');
    if (slash != std::string::npos) {
        // For "/prog" the part before the slash is empty, so the root folder is named outright.
        const std::string folder = slash == 0 ? "/" : program.substr(0, slash);
        return SearchPath(SEARCH_IGNORENETERRS, folder, program.substr(slash + 1), &found) == NO_ERROR ? 1 : 0;
    }
    return SearchPath(SEARCH_ENVIRONMENT | SEARCH_IGNORENETERRS, "PATH", program, &found) == NO_ERROR ? 1 : 0;
}

ULONG QUENDAL_START_PROGRAM(const char* call, const std::vector<std::string>& extra, int related, int background)
{
    if (call == nullptr)
        return 0;
    const auto words = SplitProgramCall(call);
    if (!words || words->empty())
        return 0;
    SessionStart start;
    start.program = words->front();
    start.arguments.assign(words->begin() + 1, words->end());
    // The extra arguments are added after the splitting, so blanks and quotes in them need no
    // escaping.
    start.arguments.insert(start.arguments.end(), extra.begin(), extra.end());
    start.related = related != 0 ? SSF_RELATED_CHILD : SSF_RELATED_INDEPENDENT;
    start.background = background != 0 ? SSF_FGBG_BACK : SSF_FGBG_FORE;
    ULONG session = 0;
    if (DosStartSession(start, &session) != NO_ERROR)
        return 0;
    return session;
}

namespace {

void ReportFolderNotEntered(const char* folder)
{
    static constexpr auto kFailed = CP850("Fehler beim Wechseln zum Pfad '%s'.");
    char text[600];
    std::snprintf(text, sizeof text, kFailed.c_str(), folder != nullptr ? folder : "");
    QUENDAL_SHOW_INFO(text, 0, kDesktopWindow);
}

} // namespace

int QUENDAL_CHANGE_DIRECTORY(const char* folder)
{
    if (folder != nullptr && DosSetCurrentDir(folder) == NO_ERROR)
        return 1;
    ReportFolderNotEntered(folder);
    return 0;
}

bool FolderCanBeEntered(const char* folder)
{
    struct stat info { };
    // An executable file would pass the access test too, hence the check for a folder; stat
    // follows links, so a link to a folder is accepted.
    if (folder != nullptr && stat(folder, &info) == 0 && S_ISDIR(info.st_mode) && access(folder, X_OK) == 0)
        return true;
    ReportFolderNotEntered(folder);
    return false;
}

std::string QUENDAL_GET_CURRENT_DIRECTORY()
{
    std::string folder;
    if (DosQueryCurrentDir(&folder) != NO_ERROR)
        return {};
    return folder;
}

int QUENDAL_COUNT_PATH_LEVELS(const std::string& path)
{
    int levels = 0;
    for (const char c : path)
        levels += c == '/' ? 1 : 0;
    return levels;
}

int QUENDAL_NEXT_PATH_COMPONENT(std::string& component, const std::string& text, std::size_t& index)
{
    // At the end of the text component and index stay as they were. "a/" gives "a" and then 1,
    // with no empty component after the slash.
    if (index >= text.size())
        return 1;
    const std::size_t end = text.find('/', index);
    if (end == std::string::npos) {
        component = text.substr(index);
        index = text.size();
    } else {
        component = text.substr(index, end - index);
        index = end + 1;
    }
    return 0;
}

int QUENDAL_MAKE_RELATIVE_PATH(std::string& path, const std::string& root)
{
    if (path.empty() || path[0] != '/' || root.empty() || root[0] != '/')
        return 0;
    // Both start behind the leading '/', which would otherwise give an empty first component and
    // end the walk at once.
    std::size_t inPath = 1, inRoot = 1;
    for (;;) {
        // The walk moves copies; inPath and inRoot advance only past components that match, so
        // they end at the first difference.
        std::size_t nextPath = inPath, nextRoot = inRoot;
        std::string a, b;
        if (QUENDAL_NEXT_PATH_COMPONENT(a, path, nextPath) != 0 || QUENDAL_NEXT_PATH_COMPONENT(b, root, nextRoot) != 0)
            break;
        // The path's last component is its file name, never a folder shared with the root.
        if (a.empty() || b.empty() || a != b || nextPath >= path.size())
            break;
        inPath = nextPath;
        inRoot = nextRoot;
    }
    // Each root folder left over is counted by its separator, so root must end in '/'. With root
    // "/a/b/c/" and path "/a/x/f.dat" the walk stops after "a", "b/c/" has two separators, and the
    // result is "../../x/f.dat". With root "/a/b/" and path "/a/b/f.dat" nothing is left over,
    // which gives "./f.dat".
    const int levels = QUENDAL_COUNT_PATH_LEVELS(root.substr(inRoot));
    std::string relative;
    if (levels == 0)
        relative = "./";
    for (int i = 0; i < levels; ++i)
        relative += "../";
    path = relative + path.substr(inPath);
    return 0;
}

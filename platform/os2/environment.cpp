// The process's surroundings: environment variables, path search, current folder, process id and type.
#include "platform/os2/environment.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/os2/posix_errors.h"

namespace {

// Answers OS/2-style questions about the process from POSIX calls and reports failures as return
// codes. SearchPath does the real searching: it builds a folder list, tries each folder in order
// and hands back the first hit, while DosSearchPath only copies that result into a caller's
// buffer. The process type is a plain stored value that nothing here acts on.
constexpr ULONG kVersionMajor = 20;
constexpr ULONG kVersionMinor = 45;

// Empty entries are dropped, they do not mean the current folder: "a::b;" gives "a" and "b".
std::vector<std::string> SplitFolderList(std::string_view list)
{
    std::vector<std::string> folders;
    std::size_t start = 0;
    // The <= lets start equal the size after a trailing separator; substr accepts that position
    // and the empty rest ends the loop.
    while (start <= list.size()) {
        const std::size_t end = list.find_first_of(":;", start);
        const std::string_view folder =
            list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!folder.empty())
            folders.emplace_back(folder);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return folders;
}

// stat follows links, so a link to a folder and a dangling link are both refused, while anything
// else that is not a folder counts.
bool IsFileOrLink(const std::string& path)
{
    struct stat status { };
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string CurrentFolderOrDot()
{
    std::string folder;
    return DosQueryCurrentDir(&folder) == NO_ERROR ? folder : std::string(".");
}

std::string Joined(const std::string& folder, std::string_view file)
{
    // Avoids a doubled slash when the folder is "/" or already ends in one.
    if (folder.empty() || folder.back() == '/')
        return folder + std::string(file);
    return folder + "/" + std::string(file);
}

} // namespace

APIRET DosScanEnv(PCSZ name, PCSZ* value)
{
    if (!name || !value)
        return ERROR_INVALID_PARAMETER;
    const char* found = std::getenv(name);
    if (!found)
        return ERROR_ENVVAR_NOT_FOUND;
    *value = found;
    return NO_ERROR;
}

APIRET SearchPath(ULONG flags, std::string_view path_or_variable, std::string_view file, std::string* found)
{
    // An embedded zero would cut the name short at c_str(), so a different file would be tested
    // than the one asked for.
    if (!found || file.empty() || file.find('\0') != std::string_view::npos)
        return ERROR_INVALID_PARAMETER;
    // With a slash in the name, the list and the flags are ignored. In /work, "sub/a.txt" becomes
    // "/work/sub/a.txt"; parts such as ".." are not resolved.
    if (file.find('/') != std::string_view::npos) {
        const std::string as_given(file);
        if (!IsFileOrLink(as_given))
            return ERROR_FILE_NOT_FOUND;
        *found = file.front() == '/' ? as_given : Joined(CurrentFolderOrDot(), file);
        return NO_ERROR;
    }
    std::string list(path_or_variable);
    if (flags & SEARCH_ENVIRONMENT) {
        const char* value = std::getenv(list.c_str());
        if (!value)
            return ERROR_ENVVAR_NOT_FOUND;
        list = value;
    }
    std::vector<std::string> folders = SplitFolderList(list);
    // Goes in front because the first match wins.
    if (flags & SEARCH_CUR_DIRECTORY)
        folders.insert(folders.begin(), CurrentFolderOrDot());
    for (const auto& folder : folders) {
        std::string candidate = Joined(folder, file);
        if (IsFileOrLink(candidate)) {
            *found = std::move(candidate);
            return NO_ERROR;
        }
    }
    return ERROR_FILE_NOT_FOUND;
}

APIRET DosSearchPath(ULONG flags, PCSZ path_or_variable, PCSZ file, char* buffer, ULONG buffer_size)
{
    if (!path_or_variable || !file || !buffer || buffer_size == 0)
        return ERROR_INVALID_PARAMETER;
    std::string found;
    const APIRET result = SearchPath(flags, path_or_variable, file, &found);
    if (result != NO_ERROR)
        return result;
    // Equality is already too long: a path of 8 characters needs 9 bytes. The buffer is left
    // untouched then.
    if (found.size() >= buffer_size)
        return ERROR_BUFFER_OVERFLOW;
    std::memcpy(buffer, found.c_str(), found.size() + 1);
    return NO_ERROR;
}

APIRET DosQueryCurrentDir(std::string* folder)
{
    if (!folder)
        return ERROR_INVALID_PARAMETER;
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // The buffer doubles only while it is too small; the last attempt is made with 2 MiB,
        // after which ERANGE is returned as an error like any other.
        if (errno != ERANGE || buffer.size() > (1u << 20))
            return ApiretFromErrno(errno);
        buffer.resize(buffer.size() * 2);
    }
    *folder = buffer.data();
    return NO_ERROR;
}

APIRET DosSetCurrentDir(PCSZ folder)
{
    if (!folder || !*folder)
        return ERROR_INVALID_PARAMETER;
    if (chdir(folder) == 0)
        return NO_ERROR;
    return errno == ENOENT ? ERROR_PATH_NOT_FOUND : ApiretFromErrno(errno);
}

PID DosQueryProcessId() { return static_cast<PID>(getpid()); }

namespace {
std::atomic<ULONG> process_type{PT_WINDOWABLEVIO};
}

ULONG DosQueryProcessType() { return process_type.load(); }

void DosSetProcessType(ULONG type) { process_type.store(type); }

APIRET DosQuerySysInfo(ULONG first, ULONG last, ULONG* values, ULONG buffer_bytes)
{
    if (!values || first > last || first < QSV_VERSION_MAJOR || last > QSV_VERSION_REVISION)
        return ERROR_INVALID_PARAMETER;
    const ULONG count = last - first + 1;
    // Dividing counts whole slots only, and the multiplication that could overflow is avoided.
    // Asking for 11 to 13 needs room for three values.
    if (buffer_bytes / sizeof(ULONG) < count)
        return ERROR_BUFFER_OVERFLOW;
    // Slots count from first, so 12 to 13 fills values[0] with 45 and values[1] with 0.
    for (ULONG index = first; index <= last; ++index)
        values[index - first] = index == QSV_VERSION_MAJOR   ? kVersionMajor
                                : index == QSV_VERSION_MINOR ? kVersionMinor
                                                             : 0;
    return NO_ERROR;
}

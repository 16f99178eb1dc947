// The process's surroundings: environment variables, path search, current folder, process id and type.
#pragma once

#include <string>
#include <string_view>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

inline constexpr ULONG SEARCH_PATH = 0x0000;
inline constexpr ULONG SEARCH_IGNORENETERRS = 0x0001;
inline constexpr ULONG SEARCH_CUR_DIRECTORY = 0x0002;
inline constexpr ULONG SEARCH_ENVIRONMENT = 0x0004;

inline constexpr ULONG QSV_VERSION_MAJOR = 11;
inline constexpr ULONG QSV_VERSION_MINOR = 12;
inline constexpr ULONG QSV_VERSION_REVISION = 13;

inline constexpr ULONG PT_WINDOWABLEVIO = 2;
inline constexpr ULONG PT_PM = 3;

// The value of an environment variable; ERROR_ENVVAR_NOT_FOUND when it is not set. The pointer
// stays valid until the variable is changed.
[[nodiscard]] APIRET DosScanEnv(PCSZ name, PCSZ* value);

// Looks for `file` in a list of folders (separated by ':' or ';'): the list itself, or with
// SEARCH_ENVIRONMENT the value of the variable it names; SEARCH_CUR_DIRECTORY looks in the current
// folder first. A file name that holds a '/' is taken as it is. Found: NO_ERROR and the full path.
// ERROR_FILE_NOT_FOUND when no folder holds it; ERROR_ENVVAR_NOT_FOUND when the variable is not
// set; ERROR_BUFFER_OVERFLOW when the path does not fit `buffer` (with its terminating zero).
[[nodiscard]] APIRET SearchPath(ULONG flags, std::string_view path_or_variable, std::string_view file,
                                std::string* found);
[[nodiscard]] APIRET DosSearchPath(ULONG flags, PCSZ path_or_variable, PCSZ file, char* buffer, ULONG buffer_size);

[[nodiscard]] APIRET DosQueryCurrentDir(std::string* folder);
// ERROR_PATH_NOT_FOUND when the folder does not exist; ERROR_ACCESS_DENIED when it may not be entered.
[[nodiscard]] APIRET DosSetCurrentDir(PCSZ folder);

PID DosQueryProcessId();
// The kind of process: PT_WINDOWABLEVIO until the window layer declares itself with PT_PM.
ULONG DosQueryProcessType();
void DosSetProcessType(ULONG type);

// QSV_VERSION_MAJOR and _MINOR answer 20 and 45, so version tests see a current system.
[[nodiscard]] APIRET DosQuerySysInfo(ULONG first, ULONG last, ULONG* values, ULONG buffer_bytes);

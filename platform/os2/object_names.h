// Maps the system's object names (\SEM32\NAME, \SHAREMEM\NAME, \PIPE\NAME) onto Linux names.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace os2 {

// The part after `prefix` (compared without regard to case), upper case, with inner backslashes
// turned into dots; nullopt when the prefix is missing, the rest is empty or longer than 200
// characters, or it holds a '/' or a control character.
std::optional<std::string> ObjectNameAfter(std::string_view name, std::string_view prefix);

// The Linux names below start with "/"; when the environment variable QUENDAL_OBJECT_NAMESPACE
// holds 1 to 32 letters, digits, '_' or '-', they start with "/<that>." instead, so that test runs
// of several builds on one machine do not meet under the fixed names (QUENDAL_SHM, INI_FILE, ...).
// Other values are ignored.
std::string NamespacePrefix();

// "\SEM32\INI_FILE" -> "/SEM32.INI_FILE"
std::optional<std::string> SemaphoreShmName(std::string_view name);
// "\SHAREMEM\QUENDAL_SHM" -> "/QUENDAL_SHM"
std::optional<std::string> SharedMemoryShmName(std::string_view name);

// Which shared memory object a name leads to: a name removed and created again is another one.
struct ObjectIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const ObjectIdentity&) const = default;
};
inline ObjectIdentity IdentityOf(const struct stat& status) { return {status.st_dev, status.st_ino}; }

} // namespace os2

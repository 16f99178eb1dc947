// The engine's partial files: the platform's, with the JPEG command file's scratch file.
#include "quendal/engine/support/partial_files.h"

#include <climits>
#include <string_view>

namespace {

// ".flendar.<pid>": the JPEG command file's image while Ghostscript writes it.
bool IsGoneFlendarScratch(std::string_view entry)
{
    constexpr std::string_view kStem = ".flendar.";
    if (!entry.starts_with(kStem) || entry.size() == kStem.size() || entry.size() > kStem.size() + 10)
        return false;
    long long pid = 0;
    for (const char c : entry.substr(kStem.size())) {
        if (c < '0' || c > '9')
            return false;
        pid = pid * 10 + (c - '0');
    }
    return pid > 0 && pid <= INT_MAX && os2::ProcessHasGone(static_cast<pid_t>(pid));
}

} // namespace

void RemoveStalePartials(const std::string& target, const std::string& folder)
{
    os2::RemoveStalePartials(target, folder, IsGoneFlendarScratch);
}

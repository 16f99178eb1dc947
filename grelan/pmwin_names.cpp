// Object names of the window driver: process id with at least four digits, bitmap id with two.
#include "grelan/pmwin_names.h"

#include <cstdio>

namespace {

std::string Format(const char* format, int64_t processId, int32_t bitmapId = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, format, static_cast<long long>(processId), bitmapId);
    return name;
}

} // namespace

std::string PmWinPipeName(int64_t processId) { return Format("\\PIPE\\PMWINDRV%04lld", processId); }

std::string PmWinSharedBlockName(int64_t processId) { return Format("\\sharemem\\PMWINDRV%04lld", processId); }

std::string PmWinBitmapName(int64_t processId, int32_t bitmapId)
{
    return Format("\\sharemem\\PMWINDRV%04lld.%02d", processId, bitmapId);
}

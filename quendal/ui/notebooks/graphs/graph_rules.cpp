// The record rules of the files and display pages.
#include "quendal/ui/notebooks/graphs/graph_rules.h"

#include "quendal/engine/model/data_type.h"
#include "quendal/engine/loading/graph_sources.h"
#include "quendal/engine/support/data_paths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace graph_rules {

namespace {

constexpr std::int32_t kSmallestColumnBlock = 32;

} // namespace

bool IsBinaryY(int y_type) { return IsBinaryYType(y_type); }

// The sign is dropped first, so -12 gives 2 just as 12 does. A magnitude equal to the rotation
// value itself is returned unchanged.
int XBaseType(int x_type)
{
    const int magnitude = std::abs(x_type);
    return magnitude > kXTypeRotation ? magnitude - kXTypeRotation : magnitude;
}

// With PLOT_TYPE 0 the answer is false whatever X_TYPE holds.
bool IsBinaryX(const GraphDescriptor& v)
{
    return v.PLOT_TYPE != 0 && v.X_TYPE != kTypeAsciiReal && v.X_TYPE != kTypeXSharedMemory;
}

// A partial element at the end does not count: 100 bytes of 8-byte elements give 12.
std::int64_t ElementsPerBlock(std::int32_t block_size, int y_type)
{
    const int size = YElementSize(y_type);
    return size > 0 && block_size > 0 ? block_size / size : 0;
}

std::int64_t RecordsPerStep(int y_type, std::int32_t block_size, std::int16_t step)
{
    if (!IsBinaryY(y_type) || block_size < kSmallestColumnBlock)
        return 0;
    const std::int64_t elements = ElementsPerBlock(block_size, y_type);
    // Widened before the sign is dropped, since 32768, the magnitude of step -32768, does not fit
    // 16 bits.
    const std::int64_t interval = step == 0 ? 1 : std::abs(static_cast<std::int64_t>(step));
    if (elements <= 0 || interval % elements != 0)
        return 0;
    // A 64-byte record of 8-byte elements holds 8. Steps 16 and -16 both give 2 records per point;
    // step 12 has already returned 0.
    return interval / elements;
}

std::int32_t ClampCount(std::int64_t count)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The lower bound is -32767, not -32768, so a clamped step can change its sign and still fit.
std::int16_t ClampStep(std::int64_t step)
{
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(step, -std::numeric_limits<std::int16_t>::max(),
                                                              std::numeric_limits<std::int16_t>::max()));
}

int BlockUnit(const GraphDescriptor& v)
{
    const int y = YElementSize(v.Y_TYPE);
    return IsBinaryX(v) ? std::max(y, YElementSize(XBaseType(v.X_TYPE))) : y;
}

AutomaticCount AutomaticCountOf(std::int64_t bytes, int y_type, std::int32_t first_element)
{
    const int size = YElementSize(y_type);
    if (size <= 0)
        return {};
    const std::int64_t elements = std::max<std::int64_t>(bytes, 0) / size;
    // 800 bytes of 8-byte elements are 100; from element 11 the count is -100 + 11 - 1 = -90. A
    // first element of 150 would give +49, which the next line cuts to 0.
    const std::int64_t count = -elements + std::max(first_element, 1) - 1;
    return {ClampCount(std::min<std::int64_t>(count, 0)), AutomaticBlockSize(elements, size)};
}

YFile YFileOf(const GraphDescriptor& v)
{
    if (std::strcmp(v.Y_FILE, kNoDataFile) == 0 || v.Y_FILE[0] == '\0')
        return {};
    struct stat info { };
    if (stat(DataFilePath(v.Y_DIRECTORY, v.Y_FILE).c_str(), &info) != 0)
        return {};
    // Something that exists but is no regular file, such as a directory, is reported as existing
    // with 0 bytes.
    return {true, S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : 0};
}

} // namespace graph_rules

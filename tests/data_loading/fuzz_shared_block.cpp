// Fuzz target of the shared data block: the first eight bytes choose column, first element,
// count and a second column read after the first; the rest, taken as floats, is the block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "null_log.h"
#include "quendal/engine/loading/shared_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    std::int16_t fields[4];
    std::memcpy(fields, data, sizeof fields);
    std::vector<float> block((size - 8) / sizeof(float));
    if (!block.empty())
        std::memcpy(block.data(), data + 8, block.size() * sizeof(float));
    // A second read of column fields[3] starts where the first one's walk left its columns.
    SharedColumnStarts starts;
    const SharedBlockView view(block.data(), block.size() * sizeof(float));
    for (const std::int16_t column : {fields[0], fields[3]}) {
        std::int32_t count = fields[2];
        const float* values = nullptr;
        NullLog log;
        if (ReadSharedColumn(view, column, fields[1], count, values, log, &starts) != 0)
            continue;
        // Touch every point the loader would copy.
        const std::int64_t points = count < 0 ? -static_cast<std::int64_t>(count) : count;
        volatile float sum = 0;
        for (std::int64_t j = 0; j < points; ++j)
            sum = sum + values[fields[1] - 1 + j];
    }
    return 0;
}

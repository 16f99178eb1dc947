// libFuzzer target: the contour-level file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "quendal/engine/drawing/draw_contour_levels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::rewind(file);
    // The lowest bit of the size picks the mode, so inputs reach both: 3 bytes are read as
    // relative levels, 4 as absolute ones.
    const ContourLevels levels = ReadContourLevels(file, (size & 1) != 0, -1.0, 1.0);
    std::fclose(file);
    // A trap ends the process, which libFuzzer reports as a crash with its input.
    if (levels.levels.size() > kMaxContourLevels || levels.colours.size() != levels.levels.size())
        __builtin_trap();
    for (int colour : levels.colours)
        if (colour < 0 || colour > 15)
            __builtin_trap();
    return 0;
}

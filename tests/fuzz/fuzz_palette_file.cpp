// libFuzzer target: the palette file reader on any bytes, opened by name as the colour page opens
// it: a palette is taken whole and in range, or not at all.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "quendal/ui/notebooks/contour/palette_file.h"
#include "tests/fuzz/memory_file.h"

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int fd = fuzz::MemoryFileOf(data, size);
    if (fd < 0)
        return 0;
    Palette palette;
    palette.POSITION[0] = 0.25F; // a palette the reader must leave alone unless it reads one
    const PaletteRead read = ReadPaletteFile("/proc/self/fd/" + std::to_string(fd), palette);
    close(fd);
    Check((read == PaletteRead::Short) == (size < Palette::kFileSize));
    if (read != PaletteRead::Read) {
        Check(palette.POSITION[0] == 0.25F);
        return 0;
    }
    // What was read is what the file holds, and it is in range.
    std::array<std::uint8_t, Palette::kFileSize> again{};
    palette.Encode(again);
    Check(std::memcmp(again.data(), data, again.size()) == 0);
    bool in_use = true;
    for (int i = 0; i < kPalettePoints; ++i) {
        for (const float channel : {palette.RED[i], palette.GREEN[i], palette.BLUE[i]})
            Check(channel >= 0.0F && channel <= 1.0F);
        Check(palette.POSITION[i] <= 1.0F);
        Check(in_use || palette.POSITION[i] < 0.0F);
        in_use = palette.POSITION[i] >= 0.0F;
    }
    Check(palette.POSITION[0] >= 0.0F && palette.POSITION[0] < 1.0F && palette.POSITION[1] >= 0.0F);
    return 0;
}

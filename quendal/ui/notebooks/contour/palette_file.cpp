// Reading and writing the palette file.
#include "quendal/ui/notebooks/contour/palette_file.h"

#include "quendal/engine/support/regular_file.h"
#include "quendal/engine/support/safe_file_writer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

bool IsUnit(float value) { return std::isfinite(value) && value >= 0.0F && value <= 1.0F; }

// Points 0 and 1 are always in use (the page offers no way to take them out), so point 0 stands
// below the end of the palette; a point in use after one that is not would be lost on the page.
bool IsSound(const Palette& p)
{
    if (!(p.POSITION[0] < 1.0F))
        return false;
    bool in_use = true;
    for (int i = 0; i < kPalettePoints; ++i) {
        const float position = p.POSITION[i];
        if (!IsUnit(p.RED[i]) || !IsUnit(p.GREEN[i]) || !IsUnit(p.BLUE[i]) || std::isnan(position))
            return false;
        const bool point_in_use = position >= 0.0F;
        if (point_in_use && (!in_use || position > 1.0F))
            return false;
        if (!point_in_use && i < 2)
            return false;
        in_use = point_in_use;
    }
    return true;
}

} // namespace

PaletteRead DecodePalette(std::span<const std::uint8_t> bytes, Palette& palette)
{
    if (bytes.size() < Palette::kFileSize)
        return PaletteRead::Short;
    Palette read;
    read.Decode(bytes.first(Palette::kFileSize));
    if (!IsSound(read))
        return PaletteRead::Invalid;
    palette = read;
    return PaletteRead::Read;
}

PaletteRead ReadPaletteFile(const std::string& path, Palette& palette)
{
    FileRefusal refusal = FileRefusal::None;
    std::int64_t size = 0;
    // A palette file is exactly its 80 bytes: a longer one (a huge sparse file among them) is
    // none, however its first bytes read.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        OpenRegularStream(path, Palette::kFileSize, refusal, size), std::fclose);
    if (!file)
        return refusal == FileRefusal::Missing ? PaletteRead::Missing : PaletteRead::Invalid;
    std::array<std::uint8_t, Palette::kFileSize> bytes{};
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file.get());
    return DecodePalette(std::span<const std::uint8_t>(bytes.data(), got), palette);
}

bool WritePaletteFile(const std::string& path, const Palette& palette)
{
    std::array<std::uint8_t, Palette::kFileSize> bytes{};
    palette.Encode(bytes);
    SafeFileWriter writer;
    if (!writer.Open(path))
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), writer.File()) != bytes.size())
        writer.Fail();
    return writer.Commit();
}

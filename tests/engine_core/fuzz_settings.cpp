// Fuzz target: the settings reader takes any bytes, and what it keeps survives a write and a read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "quendal/engine/files/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static PlotControl first;
    static PlotControl second;
    ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), first);
    const std::string written = FormatSettings(first);
    ParseSettings(written, second);
    if (FormatSettings(second) != written)
        std::abort();
    return 0;
}

// Fuzz target: the PNM and FBM readers on arbitrary bytes.
#include "toravin/image_reader.h"
#include "toravin/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Short pixel data is filled up to the size that the header gives: small images keep runs fast.
    toravin::image_bytes_limit() = 1 << 24;
    toravin::RgbImage image;
    if (toravin::read_image_from_memory(image, data, size) == 1 &&
        image.rgb.size() != static_cast<std::size_t>(image.count) * 3)
        __builtin_trap();
    return 0;
}

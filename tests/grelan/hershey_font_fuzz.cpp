// Fuzz target: the Hershey font reader, and decoding, measuring and glyph access over whatever
// it accepts.
#include "grelan/hershey_decode.h"
#include "grelan/hershey_font.h"
#include "grelan/hershey_stroke.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto font = grelan::HersheyFont::Parse(std::span<const std::uint8_t>(data, size), error);
    if (!font)
        return 0;
    for (int n = 0; n <= font->GlyphCount() + 1 && n < 4000; ++n)
        (void)font->Decode(n);
    const auto items = grelan::DecodeText(*font, "Ab#u1#d#b#+x#-#frQ#gw#(3)#f", 2, '#');
    (void)grelan::VectorTextLength(*font, items, 3.5);
    return 0;
}

// The PostScript devices' output block: flushing it to the file, and the colour component texts.
#include "grelan/ps_output.h"

#include "grelan/c_locale_scope.h"
#include "grelan/output_file.h"

#include <array>
#include <cstdio>

namespace grelan {

namespace {

constexpr std::size_t kComponentChars = 6; // "0.0000" .. "1.0000"

using ComponentTexts = std::array<std::array<char, kComponentChars + 1>, 256>;

// Made with the same conversion the file always used, so every colour keeps its bytes.
ComponentTexts MakeComponentTexts()
{
    CLocaleScope c_locale;
    ComponentTexts texts{};
    for (int byte = 0; byte < 256; ++byte)
        std::snprintf(texts[byte].data(), texts[byte].size(), "%.4f", byte / 255.0);
    return texts;
}

} // namespace

bool FlushBlock(PLStream* pls, PsOutputBlock& block)
{
    const std::size_t count = block.used;
    block.used = 0;
    pls->bytecnt += static_cast<PLINT>(count);
    return count == 0 || WriteOutput(pls, block.bytes, count);
}

std::string_view ColourComponentText(std::uint8_t byte)
{
    static const ComponentTexts texts = MakeComponentTexts();
    return {texts[byte].data(), kComponentChars};
}

void PsOut::Write(std::string_view text) { WriteOutput(pls_, text.data(), text.size()); }

} // namespace grelan

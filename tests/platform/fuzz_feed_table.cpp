// Fuzz target: quendal-feed's table and column readers, and the block written from what they accept.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/quendal_feed_columns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& parsed : {feed::ParseTable(text), feed::ParseColumnArgument(text)}) {
        if (!parsed.error.empty())
            continue;
        const auto bytes = feed::BlockSize(parsed.columns);
        if (!bytes)
            continue;
        std::vector<unsigned char> block(*bytes);
        feed::WriteBlock(parsed.columns, block.data());
    }
    return 0;
}

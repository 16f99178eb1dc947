// put_value: the one place where header and chunk fields are packed.
#include "toravin/byte_sink.h"

namespace toravin {

// Writes a value byte by byte, lowest byte first, with its width and its treatment of negatives
// chosen by kind: as a signed byte -3 becomes 253, while -300 is still negative after adding 256
// and becomes 0.
void put_value(ByteSink& sink, std::int64_t value, int kind)
{
    switch (kind) {
    case kSignedByte:
        if (value < 0)
            value += 256;
        sink.put(static_cast<std::uint8_t>(value < 0 ? 0 : value));
        break;
    case kByte: sink.put(static_cast<std::uint8_t>(value & 0xFF)); break;
    case kSignedWord:
    case kWord:
        if (kind == kSignedWord) {
            if (value < 0)
                value += 65536;
            if (value < 0)
                value = 0;
        }
        sink.put(static_cast<std::uint8_t>(value & 0xFF));
        sink.put(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        break;
    case kDoubleWord:
        if (value < 0)
            value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            sink.put(static_cast<std::uint8_t>((value >> shift) & 0xFF));
        break;
    default: break;
    }
}

void put_value_at(ByteSink& sink, std::size_t offset, std::int64_t value, int kind)
{
    // The temporary sink shares the buffer but has its own offset, so a header field can be filled
    // in late without moving the caller's write position.
    ByteSink at{sink.data, sink.size, offset};
    put_value(at, value, kind);
}

} // namespace toravin

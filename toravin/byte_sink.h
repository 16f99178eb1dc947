// Little-endian packing of values into a bounded byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace toravin {

// How put_value stores a value.
enum ValueKind : int {
    kSignedByte = 1, // negative values have 256 added; still negative becomes 0
    kByte = 2,       // low 8 bits
    kSignedWord = 3, // negative values have 65536 added; still negative becomes 0
    kWord = 4,       // low 16 bits
    kDoubleWord = 5, // negative becomes 0
};

// A window onto a buffer; writing past its end is a program fault and throws.
struct ByteSink {
    std::uint8_t* data;
    std::size_t size;
    std::size_t offset = 0;

    void put(std::uint8_t byte)
    {
        if (offset >= size)
            throw std::length_error("chunk buffer too small");
        data[offset++] = byte;
    }
    void put_bytes(const std::uint8_t* bytes, std::size_t n)
    {
        if (n > size - offset)
            throw std::length_error("chunk buffer too small");
        std::uint8_t* to = data + offset;
        offset += n;
        // Packets are mostly a few bytes long: two word copies that may overlap beat a call.
        if (n >= 8 && n <= 16) {
            std::uint64_t head, tail;
            std::memcpy(&head, bytes, 8);
            std::memcpy(&tail, bytes + n - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + n - 8, &tail, 8);
        } else if (n < 8) {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = bytes[i];
        } else {
            std::memcpy(to, bytes, n);
        }
    }
};

// The one place where header and chunk fields are packed; inline, since the encoders pack a few
// bytes per packet.
inline void put_value(ByteSink& sink, std::int64_t value, int kind)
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

// put_value at an explicit offset, leaving the sink's own offset alone.
inline void put_value_at(ByteSink& sink, std::size_t offset, std::int64_t value, int kind)
{
    ByteSink at{sink.data, sink.size, offset};
    put_value(at, value, kind);
}

} // namespace toravin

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
        std::memcpy(data + offset, bytes, n);
        offset += n;
    }
};

void put_value(ByteSink& sink, std::int64_t value, int kind);

// put_value at an explicit offset, leaving the sink's own offset alone.
void put_value_at(ByteSink& sink, std::size_t offset, std::int64_t value, int kind);

} // namespace toravin

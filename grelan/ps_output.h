// Buffered output of the PostScript devices. Paths of a large plot are millions of short
// commands; they are formatted by hand into one block of the stream's device data and go to the
// file a block at a time, where a failed write is caught and kept (output_file.h).
//
// Invariant: the file's bytes followed by the block's are the output in order. Whoever writes to
// the stream's OutFile directly (the prolog, PostScript text) calls PsFlushOutput first.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace grelan {

static_assert(std::endian::native == std::endian::little, "the digit words are stored little-endian");

inline constexpr std::size_t kPsBlockSize = 64 * 1024;

// Lives zeroed inside the device data (CallocMapped), so it has no constructor.
struct PsOutputBlock {
    std::size_t used;
    char bytes[kPsBlockSize];
};

// Writes the block to the file and empties it; false when the file did not take it.
bool FlushBlock(PLStream* pls, PsOutputBlock& block);

// "%.4f" of byte / 255, the form colours take in the file.
std::string_view ColourComponentText(std::uint8_t byte);

// The digits of 0 .. 9999 from the lowest byte on, the bytes after them unused.
constexpr std::array<std::uint32_t, 10000> MakeFourDigits()
{
    std::array<std::uint32_t, 10000> table{};
    for (std::uint32_t v = 0; v < 10000; ++v) {
        const std::uint32_t digits = 1 + (v >= 10) + (v >= 100) + (v >= 1000);
        std::uint32_t rest = v, word = 0;
        for (std::uint32_t d = digits; d-- > 0; rest /= 10)
            word |= (std::uint32_t{'0'} + rest % 10) << (8 * d);
        table[v] = word;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 10000> kFourDigits = MakeFourDigits();

// Appends to a stream's block; made per call, a view over the block and its stream.
class PsOut {
public:
    PsOut(PLStream* pls, PsOutputBlock& block) : pls_(pls), block_(block) { }

    PsOut& Text(std::string_view text)
    {
        if (text.size() > kPsBlockSize) {
            FlushBlock(pls_, block_);
            Write(text);
            return *this;
        }
        Reserve(text.size());
        std::memcpy(block_.bytes + block_.used, text.data(), text.size());
        block_.used += text.size();
        return *this;
    }

    PsOut& Char(char c)
    {
        Reserve(1);
        block_.bytes[block_.used++] = c;
        return *this;
    }

    // The same digits as "%d".
    PsOut& Int(std::int32_t value)
    {
        Reserve(kMaxIntChars);
        block_.used = static_cast<std::size_t>(WriteInt(block_.bytes + block_.used, value) - block_.bytes);
        return *this;
    }

    // Room for count bytes at the end of the block, to be filled and handed back with Commit.
    char* Claim(std::size_t count)
    {
        Reserve(count);
        return block_.bytes + block_.used;
    }
    void Commit(const char* end) { block_.used = static_cast<std::size_t>(end - block_.bytes); }

    static constexpr std::size_t kMaxIntChars = 11; // "-2147483648"

    // The digits of "%d" at `at`; the end is returned. Page coordinates have at most four digits:
    // those come from a table, four bytes stored at once (room for kMaxIntChars is claimed).
    static char* WriteInt(char* at, std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        if (v >= 10000)
            return std::to_chars(at, at + kMaxIntChars, value).ptr;
        std::memcpy(at, &kFourDigits[v], 4);
        return at + 1 + (v >= 10) + (v >= 100) + (v >= 1000);
    }

    // "x y" of a point.
    PsOut& Point(std::int32_t x, std::int32_t y) { return Int(x).Char(' ').Int(y); }

    // "%.4f" of byte / 255.
    PsOut& Component(std::uint8_t byte) { return Text(ColourComponentText(byte)); }

private:
    void Reserve(std::size_t count)
    {
        if (block_.used + count > kPsBlockSize)
            FlushBlock(pls_, block_);
    }
    void Write(std::string_view text);

    PLStream* pls_;
    PsOutputBlock& block_;
};

} // namespace grelan

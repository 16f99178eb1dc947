// Buffered output of the PostScript devices. Paths of a large plot are millions of short
// commands; they are formatted by hand into one block of the stream's device data and go to the
// file a block at a time, where a failed write is caught and kept (output_file.h).
//
// Invariant: the file's bytes followed by the block's are the output in order. Whoever writes to
// the stream's OutFile directly (the prolog, PostScript text) calls PsFlushOutput first.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace grelan {

inline constexpr std::size_t kPsBlockSize = 64 * 1024;

// Lives zeroed inside the device data (calloc), so it has no constructor.
struct PsOutputBlock {
    std::size_t used;
    char bytes[kPsBlockSize];
};

// Writes the block to the file and empties it; false when the file did not take it.
bool FlushBlock(PLStream* pls, PsOutputBlock& block);

// "%.4f" of byte / 255, the form colours take in the file.
std::string_view ColourComponentText(std::uint8_t byte);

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

    // The digits of "%d" at `at`; the end is returned. Page coordinates have at most four digits.
    static char* WriteInt(char* at, std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        if (v >= 10000)
            return std::to_chars(at, at + kMaxIntChars, value).ptr;
        if (v < 10) {
            *at = static_cast<char>('0' + v);
            return at + 1;
        }
        if (v < 100) {
            std::memcpy(at, kDigitPairs + 2 * v, 2);
            return at + 2;
        }
        if (v < 1000) {
            *at = static_cast<char>('0' + v / 100);
            std::memcpy(at + 1, kDigitPairs + 2 * (v % 100), 2);
            return at + 3;
        }
        std::memcpy(at, kDigitPairs + 2 * (v / 100), 2);
        std::memcpy(at + 2, kDigitPairs + 2 * (v % 100), 2);
        return at + 4;
    }

    // "x y" of a point.
    PsOut& Point(std::int32_t x, std::int32_t y) { return Int(x).Char(' ').Int(y); }

    // "%.4f" of byte / 255.
    PsOut& Component(std::uint8_t byte) { return Text(ColourComponentText(byte)); }

private:
    static constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                          "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                          "8081828384858687888990919293949596979899";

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

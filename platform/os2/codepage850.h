// Code page 850 <-> UTF-8: the program keeps its texts in code page 850 (as stored files expect);
// UTF-8 appears only at the presenter and on the console, and passes through here.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp850 {

// Unicode code points of the bytes 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

inline constexpr char kUnmappable = '?';

// The code page 850 byte of a code point, or kUnmappable.
constexpr char FromCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
        if (kHighHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return kUnmappable;
}

constexpr char32_t ToCodePoint(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? char32_t(b) : kHighHalf[b - 0x80];
}

// Decodes one UTF-8 sequence at text[pos]; advances pos. Malformed input yields U+FFFD and
// advances by one byte, so every input terminates.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return 0xFFFD;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    pos += length;
    return cp;
}

std::string ToUtf8(std::string_view cp850_text);
std::string FromUtf8(std::string_view utf8_text);

// A German literal written readably in the source, held as code page 850 bytes:
//   constexpr auto kTitle = CP850("Größe");  ... kTitle.c_str()
template <std::size_t N>
struct Literal {
    std::array<char, N> bytes{};
    std::size_t length = 0;

    consteval explicit Literal(const char (&utf8)[N])
    {
        std::string_view text(utf8, N - 1);
        std::size_t pos = 0;
        while (pos < text.size())
            bytes[length++] = FromCodePoint(DecodeUtf8(text, pos));
        bytes[length] = '\0';
    }
    constexpr const char* c_str() const { return bytes.data(); }
    constexpr std::string_view view() const { return {bytes.data(), length}; }
    constexpr operator std::string_view() const { return view(); }
};

} // namespace cp850

#define CP850(literal) (::cp850::Literal<sizeof(literal)>(literal))

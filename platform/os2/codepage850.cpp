// Conversions between the program's code page 850 texts and UTF-8.
#include "platform/os2/codepage850.h"

namespace cp850 {

// Both directions go through Unicode code points, one character at a time. Three UTF-8 bytes are
// enough, because the table ends at U+25A0: byte 0x84 is U+00E4 and becomes C3 A4, byte 0xC4 is
// U+2500 and becomes E2 94 80.
std::string ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char byte : text) {
        const char32_t cp = ToCodePoint(byte);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    // DecodeUtf8 moves pos; malformed bytes come out as '?'.
    while (pos < text.size())
        out += FromCodePoint(DecodeUtf8(text, pos));
    return out;
}

} // namespace cp850

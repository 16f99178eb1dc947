// Code page 850 beyond ASCII, for both text paths: the printer-font glyph of each byte with its
// code in the re-encoded fonts, and how the vector fonts draw it.
#pragma once

#include <string_view>

namespace grelan {

// Marks the vector fonts draw over a letter.
enum class Accent { None, Acute, Grave, Circumflex, Tilde, Dieresis, Ring, Cedilla, Slash, Bar, Macron, Dotless };

struct Cp850Character {
    // PostScript: the glyph name in the printer fonts and the code it has in their re-encoding;
    // an empty name means the fonts have no such glyph.
    std::string_view ps_glyph;
    unsigned char ps_code;
    // Vector fonts: a letter with an accent, or else a text with # escapes drawn in its place.
    char base;
    Accent accent;
    std::string_view spelled;
};

// Drawn for a character neither path has a glyph for, so that it never shows as another letter.
inline constexpr char kReplacementCharacter = '?';

// The character of a code page 850 byte from 0x80 up.
const Cp850Character& Cp850Of(unsigned char byte);

inline constexpr bool IsCp850Extra(unsigned char byte) { return byte >= 0x80; }

} // namespace grelan

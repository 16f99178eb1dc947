// Turns a text with PLplot's # escapes into the glyphs and switches the vector fonts draw.
#pragma once

#include "grelan/hershey_font.h"
#include "grelan/text_cp850.h"

#include <string_view>
#include <vector>

namespace grelan {

struct TextItem {
    enum class Kind { Glyph, Up, Down, Back, Overline, Underline };
    Kind kind;
    int glyph = 0;                // Hershey glyph number (Kind::Glyph)
    int font = 1;                 // font 1..8 the glyph is drawn in (bold for 5..8)
    Accent accent = Accent::None; // drawn over the glyph (Kind::Glyph)
};

// Font letters of #f, fonts 1..8 in order.
inline constexpr std::string_view kFontLetters = "sricSRIC";

// The font selected by a #f letter: an unknown letter, or a font whose glyph set the loaded file
// lacks, gives font 1.
int FontOfLetter(const HersheyFont& set, char letter);

// Decodes text starting in font. Escapes (esc is the stream's escape character): #u #d up and
// down, #b back space, #+ #- over- and underline, #f<letter> font, #g<letter> Greek, #(nnn)
// glyph number nnn, esc esc the escape character itself; unknown escapes are dropped. Code
// page 850 bytes from 0x80 up become a letter with its accent, or the text drawn in their place.
std::vector<TextItem> DecodeText(const HersheyFont& set, std::string_view text, int font, char esc);

} // namespace grelan

// The text module's process-wide state: the current font 1..8 and the vector font set.
#pragma once

namespace grelan {

inline constexpr int kFontCount = 8;

// The current font; follows PLplot's own font when that was changed behind grelan's back.
int CurrentFont();
// Sets the current font (1..8, unchecked) and PLplot's font to its glyph set.
void SetCurrentFont(int font);
// The glyph set 1..4 of a font: fonts 5..8 are the bold forms of 1..4.
constexpr int GlyphSetOf(int font) { return (font - 1) % 4 + 1; }
constexpr bool IsBold(int font) { return font > 4; }

// The stream's escape character; PLplot leaves it 0 until one is set and means '#'.
inline char StreamEscape(char esc) { return esc != '\0' ? esc : '#'; }

bool ExtendedFontSetChosen();
void ChooseFontSet(bool extended);

// PLplot's own glyph tables serve only its symbols: every text is drawn from grelan's font. So a
// stream starts PLplot with the set PLplot already holds, or else with the small standard set,
// and the chosen set is read when a symbol is first drawn; a plot without symbols never reads
// the extended file a second time.
void ChoosePlplotStartingGlyphs(); // before c_plinit
void LoadChosenPlplotGlyphs();     // before PLplot draws a symbol

} // namespace grelan

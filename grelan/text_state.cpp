// The current font and font set of grelan's text module, shared by the vector and PostScript text.
#include "grelan/text_state.h"

#include <plplot/plplotP.h>

#include <atomic>

namespace grelan {

namespace {
std::atomic<int> current_font{1};
std::atomic<bool> extended_set{true};
// The set PLplot has loaded, 0 standard or 1 extended; -1 before its first stream.
std::atomic<int> plplot_glyph_set{-1};
} // namespace

int CurrentFont()
{
    const int font = current_font.load();
    if (plsc != nullptr && plsc->cfont >= 1 && plsc->cfont <= 4 && plsc->cfont != GlyphSetOf(font))
        return plsc->cfont;
    return font;
}

void SetCurrentFont(int font)
{
    current_font.store(font);
    if (plsc != nullptr)
        plsc->cfont = GlyphSetOf(font);
}

bool ExtendedFontSetChosen() { return extended_set.load(); }

void ChooseFontSet(bool extended) { extended_set.store(extended); }

void ChoosePlplotStartingGlyphs()
{
    int held = -1;
    plplot_glyph_set.compare_exchange_strong(held, 0);
    c_plfontld(held < 0 ? 0 : held);
}

void LoadChosenPlplotGlyphs()
{
    const int chosen = ExtendedFontSetChosen() ? 1 : 0;
    if (plsc->level > 0 && plplot_glyph_set.exchange(chosen) != chosen)
        c_plfontld(chosen);
}

} // namespace grelan

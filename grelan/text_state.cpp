// The current font and font set of grelan's text module, shared by the vector and PostScript text.
#include "grelan/text_state.h"

#include <plplot/plplotP.h>

#include <atomic>

namespace grelan {

namespace {
std::atomic<int> current_font{1};
std::atomic<bool> extended_set{true};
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

} // namespace grelan

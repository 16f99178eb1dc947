// Decoding of texts into Hershey glyphs, font switches and level, back-space and line escapes.
#include "grelan/hershey_decode.h"

#include "grelan/text_state.h"

#include <cctype>

namespace grelan {

namespace {

// PLplot's Greek mnemonics: the n-th letter selects character 127 + n + 1 of the font.
constexpr std::string_view kGreekMnemonics = "ABGDEZYHIKLMNCOPRSTUFXQWabgdezyhiklmncoprstufxqw";
constexpr int kGreekBase = 127;
// The texts drawn in place of code page 850 characters use this escape character.
constexpr char kSpelledEscape = '#';
// Longest text decoded, as PLplot's own decoder.
constexpr std::size_t kMaxItems = 300;

} // namespace

// The result is the letter's place in kFontLetters counted from one: i stands at index 2 and gives
// font 3, provided the file has the glyph set for it.
int FontOfLetter(const HersheyFont& set, char letter)
{
    const auto at = kFontLetters.find(letter);
    if (at == std::string_view::npos)
        return 1;
    const int font = static_cast<int>(at) + 1;
    return GlyphSetOf(font) <= set.FontCount() ? font : 1;
}

std::vector<TextItem> DecodeText(const HersheyFont& set, std::string_view text, int font, char esc)
{
    using Kind = TextItem::Kind;
    std::vector<TextItem> items;
    // The starting font is checked once here; FontOfLetter keeps it valid at each later switch.
    if (font < 1 || font > kFontCount || GlyphSetOf(font) > set.FontCount())
        font = 1;
    // Holds font by reference, so a font escape acts on the glyphs decoded after it.
    auto glyph_of = [&](int ch) { return TextItem{Kind::Glyph, set.Lookup(GlyphSetOf(font), ch), font}; };

    std::size_t j = 0;
    // The limit counts items, not bytes: a font escape adds none.
    while (j < text.size() && items.size() < kMaxItems) {
        const auto byte = static_cast<unsigned char>(text[j++]);
        const int ch = byte;
        if (IsCp850Extra(byte)) {
            const Cp850Character& character = Cp850Of(byte);
            if (character.base != '\0') {
                TextItem item = glyph_of(static_cast<unsigned char>(character.base));
                item.accent = character.accent;
                items.push_back(item);
            } else {
                // Font switches inside the replacement end with it.
                for (const TextItem& item : DecodeText(set, character.spelled, font, kSpelledEscape))
                    if (items.size() < kMaxItems)
                        items.push_back(item);
            }
            continue;
        }
        // An escape character at the very end of the text has nothing to select and is drawn as
        // itself.
        if (text[j - 1] != esc || j >= text.size()) {
            items.push_back(glyph_of(ch));
            continue;
        }
        const char test = text[j++];
        switch (test) {
        case 'u':
        case 'U': items.push_back({Kind::Up}); break;
        case 'd':
        case 'D': items.push_back({Kind::Down}); break;
        case 'b':
        case 'B': items.push_back({Kind::Back}); break;
        case '+': items.push_back({Kind::Overline}); break;
        case '-': items.push_back({Kind::Underline}); break;
        case '(': {
            int number = 0;
            // Stopping once the number reaches 100000 keeps it at 999999 or less, so it cannot
            // overflow. Of #(1234567) it takes 123456, and the 7 and the bracket are then decoded
            // as ordinary text.
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])) && number < 100000)
                number = number * 10 + (text[j++] - '0');
            if (j < text.size() && text[j] == ')')
                ++j;
            // The number bypasses Lookup and is stored unchecked; HersheyFont::Decode gives
            // nothing for one outside the file's glyphs.
            items.push_back({Kind::Glyph, number, font});
            break;
        }
        case 'f':
        case 'F':
            if (j < text.size())
                font = FontOfLetter(set, text[j++]);
            break;
        case 'g':
        case 'G':
            if (j < text.size()) {
                // The letter a stands at index 24, so n is 25 and the character 152. A letter
                // without a mnemonic leaves n at 0 and selects character 127.
                const auto at = kGreekMnemonics.find(text[j++]);
                const int n = at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
                items.push_back(glyph_of(kGreekBase + n));
            }
            break;
        default:
            // A doubled escape character draws one. Any other unknown escape has used up both its
            // bytes by now and leaves no trace.
            if (test == esc)
                items.push_back(glyph_of(ch));
            break; // other escapes draw nothing
        }
    }
    return items;
}

} // namespace grelan

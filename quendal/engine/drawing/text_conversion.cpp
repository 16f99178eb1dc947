// Umlaut, Greek and plus-minus conversion for the vector fonts, and the visible length of a text.
#include "quendal/engine/drawing/text_conversion.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool IsOneOf(char c, std::string_view set) { return c != '\0' && set.find(c) != std::string_view::npos; }

// The Greek letters whose PLplot table position differs from their Latin name.
char GreekTableLetter(char c)
{
    switch (c) {
    case 'C': return 'X';
    case 'X': return 'C';
    case 'H': return 'Y';
    case 'Y': return 'Q';
    case 'Q': return 'H';
    case 'c': return 'x';
    case 'x': return 'c';
    case 'h': return 'y';
    case 'y': return 'q';
    case 'q': return 'h';
    default: return c;
    }
}

// One replacement: `consumed` characters at s give way to `replacement`.
struct Rewrite {
    std::size_t consumed = 0;
    std::string_view replacement;
};

const char* DottedSmall(char base)
{
    switch (base) {
    case 'a': return "a#u#b..#d";
    case 'o': return "o#u#b..#d";
    default: return "u#u#b..#d";
    }
}

const char* DottedCapital(char base, int style)
{
    const bool low = style < 2;
    switch (base) {
    case 'A': return low ? "A#u#b#u..#d#d" : "A#u#u#b..#d#d";
    case 'O': return low ? "O#u#b#u..#d#d" : "O#u#u#b..#d#d";
    default: return low ? "U#u#b#u..#d#d" : "U#u#u#b..#d#d";
    }
}

} // namespace

int QUENDAL_VISIBLE_TEXT_LENGTH(const char* text, int length)
{
    if (text == nullptr)
        return 0;
    const std::size_t end = length > 0 ? strnlen(text, static_cast<std::size_t>(length)) : std::strlen(text);
    int visible = 0;
    std::size_t s = 0;
    while (s < end) {
        if (text[s] != '#') {
            ++visible;
            ++s;
            continue;
        }
        const char next = s + 1 < end ? text[s + 1] : '\0';
        const std::size_t skip = IsOneOf(next, "+-DGUdgu") ? 2 : IsOneOf(next, "BFbf") ? 3 : 1;
        s += skip;
    }
    return visible;
}

void QUENDAL_CONVERT_UMLAUTS(char* text, int style, int size)
{
    if (text == nullptr || size <= 0)
        return;
    const auto n = static_cast<std::size_t>(size);
    std::string work(text, strnlen(text, n));
    // Each bound below is the room test: the replacement must start early enough in the buffer.
    auto room = [&](std::size_t s, std::size_t reserve) { return s + reserve < n; };
    std::size_t s = 0;
    while (s + 2 < n && s < work.size()) {
        const auto c = static_cast<unsigned char>(work[s]);
        const char next = s + 1 < work.size() ? work[s + 1] : '\0';
        const char after = s + 2 < work.size() ? work[s + 2] : '\0';
        Rewrite r;
        std::string greek;
        switch (c) {
        case 0x84: r = {1, room(s, 8) ? DottedSmall('a') : "ae"}; break;
        case 0x94: r = {1, room(s, 8) ? DottedSmall('o') : "oe"}; break;
        case 0x81: r = {1, room(s, 8) ? DottedSmall('u') : "ue"}; break;
        case 0x8E: r = {1, room(s, 12) ? DottedCapital('A', style) : "Ae"}; break;
        case 0x99: r = {1, room(s, 12) ? DottedCapital('O', style) : "Oe"}; break;
        case 0x9A: r = {1, room(s, 12) ? DottedCapital('U', style) : "Ue"}; break;
        case 0xE1: r = {1, "ss"}; break;
        case '#':
            if ((next == 'p' || next == 'P') && (after == 'm' || after == 'M')) {
                r = room(s + 1, 5) ? Rewrite{3, "#d-#b#u+"} : Rewrite{3, "+/-"};
            } else if (next == 'g' && (after == 'J' || after == 'j')) {
                r = room(s + 2, 3) ? Rewrite{3, after == 'J' ? "#(634)" : "#(647)"}
                                   : Rewrite{3, std::string_view(work.data() + s, 3)};
            } else if (next == 'g' && after != '\0') {
                greek = {'#', 'g', GreekTableLetter(after)};
                r = {3, greek};
            } else {
                // Any other escape passes over unchanged; a "#" at the very end passes alone.
                const std::size_t skip = next == '\0' ? 1 : 2;
                r = {skip, std::string_view(work.data() + s, skip)};
            }
            break;
        default: r = {1, std::string_view(work.data() + s, 1)}; break;
        }
        const std::string replacement(r.replacement);
        work.replace(s, r.consumed, replacement);
        s += replacement.size();
    }
    // The text ends where the walk stopped: characters it did not reach are not converted and
    // would draw as the wrong glyphs. At most `size` characters stay; the buffer holds one more.
    work.resize(std::min(s, n));
    std::memcpy(text, work.data(), work.size());
    text[work.size()] = '\0';
}

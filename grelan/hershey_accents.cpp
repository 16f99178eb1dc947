// Accent strokes over and under the vector fonts' plain letters, in the fonts' own units.
#include "grelan/hershey_accents.h"

#include <algorithm>
#include <climits>

namespace grelan {

namespace {

// Heights of PLplot's Hershey fonts, in font units.
constexpr int kBaseline = -9;
constexpr int kXHeight = 5;
// Space between the top of the letter and the accent.
constexpr int kAccentGap = 3;

using Stroke = std::vector<GlyphPoint>;

// The box around a glyph's points. It starts inside out, so the first point sets all four sides
// and left > right means that no point was seen.
struct Ink {
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    bool Empty() const { return left > right; }
};

Ink InkOf(const Glyph& glyph)
{
    Ink ink;
    for (const Stroke& stroke : glyph.strokes)
        for (const GlyphPoint& p : stroke) {
            ink.left = std::min(ink.left, p.x);
            ink.right = std::max(ink.right, p.x);
            ink.bottom = std::min(ink.bottom, p.y);
            ink.top = std::max(ink.top, p.y);
        }
    return ink;
}

bool WhollyAboveXHeight(const Stroke& stroke)
{
    return std::all_of(stroke.begin(), stroke.end(), [](const GlyphPoint& p) { return p.y > kXHeight; });
}

// A short lower-case letter's dot (i, j) gives way to the accent.
void RemoveDot(Glyph& glyph)
{
    auto& strokes = glyph.strokes;
    const bool has_dot = std::any_of(strokes.begin(), strokes.end(), WhollyAboveXHeight);
    // A letter is short when each stroke either lies wholly above 5 or stays at or below 6. A stem
    // from -9 to 12 does neither, so a tall letter keeps all its strokes.
    const bool short_letter = std::all_of(strokes.begin(), strokes.end(), [](const Stroke& stroke) {
        return WhollyAboveXHeight(stroke) ||
               std::all_of(stroke.begin(), stroke.end(), [](const GlyphPoint& p) { return p.y <= kXHeight + 1; });
    });
    if (has_dot && short_letter)
        strokes.erase(std::remove_if(strokes.begin(), strokes.end(), WhollyAboveXHeight), strokes.end());
}

// A shape given relative to the point (x, y).
Stroke Shape(int x, int y, std::initializer_list<GlyphPoint> points)
{
    Stroke stroke;
    for (const GlyphPoint& p : points)
        stroke.push_back({x + p.x, y + p.y});
    return stroke;
}

Stroke Dot(int x, int y) { return Shape(x, y, {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}, {-1, 0}}); }

} // namespace

Glyph WithAccent(Glyph letter, Accent accent)
{
    // Tested before RemoveDot, so that a letter without an accent keeps its dot.
    if (accent == Accent::None)
        return letter;
    RemoveDot(letter);
    if (accent == Accent::Dotless)
        return letter;

    // Measured after RemoveDot, so that the accent sits on the letter's body: with the body's top
    // at 5 it starts from 8, however high the dot was.
    Ink ink = InkOf(letter);
    if (ink.Empty()) // an accent standing alone: over a blank of x-height
        ink = {letter.left, letter.right, kBaseline, kXHeight};
    // The middle of the advance, not of the ink. The division rounds toward zero, so -5 and 6 give
    // 0.
    const int x = (letter.left + letter.right) / 2;
    const int y = ink.top + kAccentGap;
    auto& strokes = letter.strokes;
    switch (accent) {
    case Accent::Acute: strokes.push_back(Shape(x, y, {{-2, 0}, {2, 5}})); break;
    case Accent::Grave: strokes.push_back(Shape(x, y, {{-2, 5}, {2, 0}})); break;
    case Accent::Circumflex: strokes.push_back(Shape(x, y, {{-4, 0}, {0, 4}, {4, 0}})); break;
    case Accent::Tilde: strokes.push_back(Shape(x, y, {{-5, 1}, {-3, 3}, {-1, 3}, {1, 1}, {3, 1}, {5, 3}})); break;
    case Accent::Macron: strokes.push_back(Shape(x, y, {{-4, 1}, {4, 1}})); break;
    case Accent::Dieresis:
        // Each square reaches 1 unit either side of its centre, which leaves 4 units between the
        // two dots.
        strokes.push_back(Dot(x - 3, y));
        strokes.push_back(Dot(x + 3, y));
        break;
    case Accent::Ring:
        strokes.push_back(Shape(x, y, {{-1, 0}, {1, 0}, {2, 1}, {2, 3}, {1, 4}, {-1, 4}, {-2, 3}, {-2, 1}, {-1, 0}}));
        break;
    // Hangs from the base line whatever the ink, from -9 down to -14.
    case Accent::Cedilla: strokes.push_back(Shape(x, kBaseline, {{0, 0}, {0, -2}, {2, -3}, {1, -5}, {-2, -5}})); break;
    // Runs from corner to corner of the ink and a little beyond: ink from (-5, -9) to (5, 5) gets
    // a stroke from (-6, -11) to (6, 7).
    case Accent::Slash: strokes.push_back({{ink.left - 1, ink.bottom - 2}, {ink.right + 1, ink.top + 2}}); break;
    case Accent::Bar: {
        const int middle = (ink.bottom + ink.top) / 2;
        strokes.push_back({{ink.left - 1, middle}, {ink.right + 1, middle}});
        break;
    }
    case Accent::None:
    case Accent::Dotless: break;
    }
    return letter;
}

} // namespace grelan

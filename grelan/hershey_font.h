// PLplot's Hershey font files (plstnd5.fnt, plxtnd5.fnt): parsing with every count and index
// checked, loading from PLPLOT_LIB or PLplot's data folder, and glyph access.
//
// Layout, little-endian: u16 fonts x 256 + characters per font; the lookup table (fonts x
// characters i16 glyph numbers); u16 index length and that many i16 one-based pair offsets; u16
// buffer length and that many signed-byte pairs. A glyph is: header pair (bottom, top), extent
// pair (left, right), stroke points, pen-up (64, 0) between strokes, end (64, 64).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace grelan {

struct GlyphPoint {
    int x, y;
};

struct Glyph {
    int bottom = 0, top = 0; // header pair
    int left = 0, right = 0; // extent pair
    // Strokes as point lists; a pen-up separates them.
    std::vector<std::vector<GlyphPoint>> strokes;
    int Width() const { return right - left; }
};

// The font keeps the file's image and reads its tables in place: a copy of each table would be
// as much again of memory touched for the first time at every start.
class HersheyFont {
public:
    // A file's bytes: the first `size` of `bytes`.
    struct Image {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
    };

    // Parses a font file image; on failure returns nothing and sets error.
    static std::optional<HersheyFont> Parse(std::span<const std::uint8_t> bytes, std::string& error);
    static std::optional<HersheyFont> Parse(Image&& image, std::string& error);

    int FontCount() const { return font_count_; }
    int CharsPerFont() const { return chars_per_font_; }
    int GlyphCount() const { return static_cast<int>(index_length_); }
    // The extended set holds more than 2000 glyphs, the standard set far fewer.
    bool IsExtendedSet() const { return GlyphCount() > 2000; }
    // Glyph number of character code ch in font set font (1-based), or 0 when out of range.
    int Lookup(int font, int ch) const;
    // Decodes glyph number n (1-based); nothing when n has no glyph.
    std::optional<Glyph> Decode(int n) const;

private:
    std::int16_t I16At(std::size_t offset) const
    {
        return static_cast<std::int16_t>(bytes_.bytes[offset] | (bytes_.bytes[offset + 1] << 8));
    }

    Image bytes_;
    int font_count_ = 0;
    int chars_per_font_ = 0;
    // Where each table begins in bytes_, and the lengths the file gives. The lookup table follows
    // the shape word.
    static constexpr std::size_t kLookupOffset = 2;
    std::size_t index_offset_ = 0;
    std::size_t index_length_ = 0;
    std::size_t pairs_offset_ = 0;
    std::size_t pair_count_ = 0;
};

// The font set drawn with: the extended set, or the standard set when asked for or when the
// extended file cannot be read. Loaded once; null (after one message on standard error) when
// neither file can be read.
const HersheyFont* LoadedHersheyFont(bool extended);

} // namespace grelan

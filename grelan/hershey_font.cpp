// Reads PLplot's Hershey font files with every count and offset checked before use.
#include "grelan/hershey_font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/os2/large_pages.h"

namespace grelan {

namespace {

// An x of 64 marks a break instead of a point: with y 0 it ends the stroke, with y 64 the glyph.
// With any other y it is an ordinary point.
constexpr int kMark = 64;

// The whole file in one buffer of the file's size, read in one go. The buffer is not cleared
// first, and its pages are mapped in one call: clearing it would fault them in one at a time.
HersheyFont::Image ReadAll(int fd)
{
    struct stat info {};
    std::size_t capacity = 1;
    // The spare byte leaves room for the read that returns 0 at the end of the file. Without it a
    // file of 1000 bytes would fill the buffer and force a doubling and a copy just to find that
    // end.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    HersheyFont::Image image{std::make_unique_for_overwrite<std::uint8_t[]>(capacity), 0};
    PrefaultPages(image.bytes.get(), capacity);
    for (;;) {
        // The length asked for is never 0, as a full buffer is doubled at once below; a read of 0
        // bytes would look like the end of the file.
        const ssize_t got = ::read(fd, image.bytes.get() + image.size, capacity - image.size);
        if (got < 0 && errno == EINTR)
            continue;
        // An error ends the reading just as the end of the file does, and Parse then judges the
        // bytes that arrived by their lengths.
        if (got <= 0)
            break;
        image.size += static_cast<std::size_t>(got);
        if (image.size == capacity) {
            auto larger = std::make_unique_for_overwrite<std::uint8_t[]>(2 * capacity);
            std::memcpy(larger.get(), image.bytes.get(), image.size);
            image.bytes = std::move(larger);
            capacity *= 2;
        }
    }
    return image;
}

std::optional<HersheyFont> LoadFile(const std::string& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    HersheyFont::Image image = ReadAll(fd);
    ::close(fd);
    auto font = HersheyFont::Parse(std::move(image), error);
    if (!font)
        error = path + ": " + error;
    return font;
}

// PLPLOT_LIB is a list of folders searched like a path; PLplot's own data folder comes last.
std::optional<HersheyFont> LoadNamed(const char* name, std::string& error)
{
    if (const char* lib = std::getenv("PLPLOT_LIB"); lib != nullptr) {
        const std::string list = lib;
        std::size_t begin = 0;
        // The last folder ends at list.size(), which moves begin one past it and stops the loop:
        // "a:b" gives begin 0, 2 and then 4.
        while (begin <= list.size()) {
            const std::size_t end = std::min(list.find_first_of(":;", begin), list.size());
            const std::string folder = list.substr(begin, end - begin);
            // A folder without a usable file is no failure, so its message is dropped; the caller
            // sees only the one from the last folder tried.
            std::string ignored;
            // An empty entry would otherwise turn into a path in the root folder.
            if (!folder.empty())
                if (auto font = LoadFile(folder + "/" + name, ignored))
                    return font;
            begin = end + 1;
        }
    }
    return LoadFile(std::string(GRELAN_PLPLOT_FONT_DIR) + "/" + name, error);
}

} // namespace

std::optional<HersheyFont> HersheyFont::Parse(std::span<const std::uint8_t> bytes, std::string& error)
{
    Image image{std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size()), bytes.size()};
    std::copy(bytes.begin(), bytes.end(), image.bytes.get());
    return Parse(std::move(image), error);
}

// The file is a run of 16-bit counts and tables: the shape, the lookup table, the index with its
// length before it, and the coordinate pairs with their count before them. Takes over the buffer,
// so nothing is copied.
std::optional<HersheyFont> HersheyFont::Parse(Image&& image, std::string& error)
{
    HersheyFont font;
    font.bytes_ = std::move(image);
    const std::size_t size = font.bytes_.size;
    // Each length is checked against the bytes that follow it before it places the next table.
    std::size_t at = 0;
    const auto u16 = [&](std::size_t& value) {
        if (size - at < 2)
            return false;
        // Through the unsigned type, so that a count above 32767 does not turn negative.
        value = static_cast<std::uint16_t>(font.I16At(at));
        at += 2;
        return true;
    };
    const auto skip = [&](std::size_t count, std::size_t width) {
        // Dividing the bytes left avoids a product that could overflow. As at never passes size,
        // the subtraction cannot wrap: 7 bytes left hold 3 entries of width 2.
        if ((size - at) / width < count)
            return false;
        at += count * width;
        return true;
    };
    std::size_t shape = 0;
    if (!u16(shape)) {
        error = "font file too short";
        return std::nullopt;
    }
    // The high byte counts the fonts and the low byte the characters in each: 1152 means 4 fonts
    // of 128.
    font.font_count_ = static_cast<int>(shape / 256);
    font.chars_per_font_ = static_cast<int>(shape % 256);
    if (font.font_count_ < 1 || font.chars_per_font_ < 1) {
        error = "font file holds no fonts";
        return std::nullopt;
    }
    const std::size_t lookup_length =
        static_cast<std::size_t>(font.font_count_) * static_cast<std::size_t>(font.chars_per_font_);
    // Order matters: each count is read just before the offset of its table is taken from at.
    // After a failed step the offsets mean nothing, but then the font is not returned.
    bool whole = skip(lookup_length, 2) && u16(font.index_length_);
    font.index_offset_ = at;
    whole = whole && skip(font.index_length_, 2) && u16(font.pair_count_);
    font.pairs_offset_ = at;
    if (!whole || !skip(font.pair_count_, 2)) {
        error = "font file truncated";
        return std::nullopt;
    }
    return font;
}

// Gives 0 for a font or character outside the table, a number that Decode refuses. Rows follow
// each other by font: with 128 characters each, character 65 of font 2 is entry 193.
int HersheyFont::Lookup(int font, int ch) const
{
    if (font < 1 || font > font_count_ || ch < 0 || ch >= chars_per_font_)
        return 0;
    return I16At(kLookupOffset + 2 * (static_cast<std::size_t>(font - 1) * static_cast<std::size_t>(chars_per_font_) +
                                      static_cast<std::size_t>(ch)));
}

std::optional<Glyph> HersheyFont::Decode(int n) const
{
    if (n < 1 || n > GlyphCount())
        return std::nullopt;
    const long first = static_cast<long>(I16At(index_offset_ + 2 * static_cast<std::size_t>(n - 1))) - 1; // one-based
    const long pair_total = static_cast<long>(pair_count_);
    // The two heading pairs must fit as well, since they are read without a further check.
    if (first < 0 || first + 2 > pair_total)
        return std::nullopt;
    auto pair = [&](long i) {
        const std::size_t offset = pairs_offset_ + 2 * static_cast<std::size_t>(i);
        return GlyphPoint{static_cast<std::int8_t>(bytes_.bytes[offset]),
                          static_cast<std::int8_t>(bytes_.bytes[offset + 1])};
    };
    Glyph glyph;
    // The first pair holds the vertical limits and the second the horizontal ones; the strokes
    // start at the third.
    glyph.bottom = pair(first).x;
    glyph.top = pair(first).y;
    glyph.left = pair(first + 1).x;
    glyph.right = pair(first + 1).y;
    std::vector<GlyphPoint> stroke;
    // A glyph whose end mark is missing ends with the buffer.
    for (long i = first + 2; i < pair_total; ++i) {
        const GlyphPoint p = pair(i);
        if (p.x == kMark && (p.y == kMark || p.y == 0)) {
            if (!stroke.empty())
                glyph.strokes.push_back(std::move(stroke));
            // A vector that was moved from has no promised content, so it is emptied before the
            // next stroke.
            stroke.clear();
            if (p.y == kMark)
                break;
            continue;
        }
        stroke.push_back(p);
    }
    if (!stroke.empty())
        glyph.strokes.push_back(std::move(stroke));
    return glyph;
}

// The pointer stays valid while the program runs, as a font once loaded is never replaced. Null
// means that neither the wanted set nor the standard one could be loaded.
const HersheyFont* LoadedHersheyFont(bool extended)
{
    static std::mutex lock;
    static std::optional<HersheyFont> fonts[2];
    static bool tried[2] = {false, false};
    static bool reported = false;
    // Held during the loading too, so a second thread waits for the font instead of reading it
    // again.
    std::lock_guard guard(lock);
    // An extended request falls back from set 1 to set 0; a standard request tries set 0 alone.
    for (int set = extended ? 1 : 0; set >= 0; --set) {
        std::string error;
        if (!tried[set]) {
            // A failure is remembered as well, so a missing file is searched for once and not at
            // every call.
            tried[set] = true;
            fonts[set] = LoadNamed(set == 1 ? "plxtnd5.fnt" : "plstnd5.fnt", error);
            if (!fonts[set] && !reported) {
                std::fprintf(stderr, "grelan: cannot load the vector font: %s\n", error.c_str());
                reported = true;
            }
        }
        if (fonts[set])
            return &*fonts[set];
    }
    return nullptr;
}

} // namespace grelan

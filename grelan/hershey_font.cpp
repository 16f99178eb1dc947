// Reads PLplot's Hershey font files with every count and offset checked before use.
#include "grelan/hershey_font.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace grelan {

namespace {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }
    bool U16(std::uint16_t& value)
    {
        if (bytes_.size() - pos_ < 2)
            return false;
        value = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool I16Array(std::size_t count, std::vector<std::int16_t>& out)
    {
        if ((bytes_.size() - pos_) / 2 < count)
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i, pos_ += 2)
            out[i] = static_cast<std::int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        return true;
    }
    bool I8Array(std::size_t count, std::vector<std::int8_t>& out)
    {
        if (bytes_.size() - pos_ < count)
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            out[i] = static_cast<std::int8_t>(bytes_[pos_++]);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

constexpr int kMark = 64;

// The whole file in one buffer of the file's size, read in one go: a growing buffer would be
// copied a dozen times and fault in twice the font's size at every start.
std::vector<std::uint8_t> ReadAll(std::FILE* in)
{
    struct stat info {};
    std::size_t expected = 0;
    if (::fstat(::fileno(in), &info) == 0 && info.st_size > 0)
        expected = static_cast<std::size_t>(info.st_size);
    std::vector<std::uint8_t> bytes(expected + 1);
    std::size_t used = 0;
    for (;;) {
        used += std::fread(bytes.data() + used, 1, bytes.size() - used, in);
        if (used < bytes.size())
            break;
        bytes.resize(2 * bytes.size());
    }
    bytes.resize(used);
    return bytes;
}

std::optional<HersheyFont> LoadFile(const std::string& path, std::string& error)
{
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes = ReadAll(in);
    std::fclose(in);
    auto font = HersheyFont::Parse(bytes, error);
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
        while (begin <= list.size()) {
            const std::size_t end = std::min(list.find_first_of(":;", begin), list.size());
            const std::string folder = list.substr(begin, end - begin);
            std::string ignored;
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
    ByteReader reader(bytes);
    HersheyFont font;
    std::uint16_t shape = 0, index_length = 0, pair_count = 0;
    if (!reader.U16(shape)) {
        error = "font file too short";
        return std::nullopt;
    }
    font.font_count_ = shape / 256;
    font.chars_per_font_ = shape % 256;
    if (font.font_count_ < 1 || font.chars_per_font_ < 1) {
        error = "font file holds no fonts";
        return std::nullopt;
    }
    if (!reader.I16Array(static_cast<std::size_t>(font.font_count_) * font.chars_per_font_, font.lookup_) ||
        !reader.U16(index_length) || !reader.I16Array(index_length, font.index_) || !reader.U16(pair_count) ||
        !reader.I8Array(static_cast<std::size_t>(pair_count) * 2, font.pairs_)) {
        error = "font file truncated";
        return std::nullopt;
    }
    return font;
}

int HersheyFont::Lookup(int font, int ch) const
{
    if (font < 1 || font > font_count_ || ch < 0 || ch >= chars_per_font_)
        return 0;
    return lookup_[static_cast<std::size_t>(font - 1) * chars_per_font_ + ch];
}

std::optional<Glyph> HersheyFont::Decode(int n) const
{
    if (n < 1 || n > GlyphCount())
        return std::nullopt;
    const long first = static_cast<long>(index_[n - 1]) - 1; // one-based pair offset
    const long pair_total = static_cast<long>(pairs_.size() / 2);
    if (first < 0 || first + 2 > pair_total)
        return std::nullopt;
    auto pair = [&](long i) { return GlyphPoint{pairs_[2 * i], pairs_[2 * i + 1]}; };
    Glyph glyph;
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

const HersheyFont* LoadedHersheyFont(bool extended)
{
    static std::mutex lock;
    static std::optional<HersheyFont> fonts[2];
    static bool tried[2] = {false, false};
    static bool reported = false;
    std::lock_guard guard(lock);
    for (int set = extended ? 1 : 0; set >= 0; --set) {
        std::string error;
        if (!tried[set]) {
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

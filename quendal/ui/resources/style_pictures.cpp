// The style pictures, drawn with the marker, line-style and bar routines of the plot on one page
// of the raster device and cut into pointer images.
#include "quendal/ui/resources/style_pictures.h"

#include "grelan/grelan.h"
#include "platform/pm/menu.h"
#include "quendal/engine/drawing/draw_page.h"
#include "quendal/engine/drawing/draw_primitives.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/ui/resources/ids.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace style_pictures {

namespace {

// Produces the pictures of symbols, line styles and fill patterns by drawing them all on one
// sheet, reading the sheet back from a temporary file and cutting it into tiles.
// RegisterStylePictures drives this: DrawSheet sets up a plot stream and calls the three drawing
// functions, ReadSheet returns the pixels, and Cut makes one pointer image per tile. If the sheet
// can't be made, blank images are registered instead. The picture functions at the end map a style
// number to its pointer id, for registration and for callers alike.
constexpr int kLineStyles = 8;
constexpr int kPatterns = 8;
constexpr int kBlack = 0;
constexpr int kWhite = 15;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr float kPictureSymbolHeight = 3.5F; // a symbol that fills its tile
constexpr int kGraphLineWidth = 3;           // the width graphs are drawn with by default

// The sheet: a row of symbols at the top, line styles below, fill patterns at the bottom.
constexpr LONG kSheetWidth = kSymbolCount * kSymbolSide;
// The sheet is as wide as the row of symbols, so the eight line styles and the eight patterns have
// to fit into that width too.
constexpr LONG kSheetHeight = kSymbolSide + kLineHeight + kPatternSide;
constexpr LONG kSymbolTop = 0;
constexpr LONG kLineTop = kSymbolSide;
constexpr LONG kPatternTop = kSymbolSide + kLineHeight;

// The drawing functions and RegisterStylePictures both write out these rectangles, and the two
// must agree, or a picture would show part of a neighbour.
struct Tile {
    LONG left, top, width, height; // pixels, rows counted from the top of the sheet
};

// PLplot's viewport over a tile, in normalised page coordinates (y grows upward).
void ViewportOver(const Tile& tile)
{
    // The casts keep the division from being done in integers, which would give 0 for almost every
    // tile.
    const double x0 = static_cast<double>(tile.left) / kSheetWidth;
    const double x1 = static_cast<double>(tile.left + tile.width) / kSheetWidth;
    // Rows count downward and page coordinates upward, so the tile's top becomes the larger y: a
    // tile with top 0 has y1 = 1.
    const double y1 = 1.0 - static_cast<double>(tile.top) / kSheetHeight;
    const double y0 = 1.0 - static_cast<double>(tile.top + tile.height) / kSheetHeight;
    plvpor(x0, x1, y0, y1);
    // With this window the drawing coordinates are fractions of the tile, so 0.5, 0.5 is its
    // centre.
    plwind(0, 1, 0, 1);
}

void DrawSymbols(const CoordinateSystem& paper)
{
    const float x = 0.5F, y = 0.5F;
    for (int symbol = 0; symbol < kSymbolCount; ++symbol) {
        ViewportOver({symbol * kSymbolSide, kSymbolTop, kSymbolSide, kSymbolSide});
        QUENDAL_SELECT_COLOUR(kBlack, kWhite);
        QUENDAL_DRAW_MARKERS(&x, &y, symbol, kPictureSymbolHeight, 1, 1, kBlack, 0, paper);
        plwid(kGraphLineWidth);
    }
}

void DrawLineStyles()
{
    const PLFLT x[2] = {0.06, 0.94};
    const PLFLT y[2] = {0.5, 0.5};
    // Style numbers start at 1 and tiles at 0, hence style - 1 in the position.
    for (int style = 1; style <= kLineStyles; ++style) {
        ViewportOver({(style - 1) * kLineWidth, kLineTop, kLineWidth, kLineHeight});
        QUENDAL_SELECT_COLOUR(kBlack, kWhite);
        pllsty(ClampLineStyle(style));
        plwid(kGraphLineWidth);
        plline(2, x, y);
    }
    // Back to the solid line, or the pattern outlines drawn next would use the last style.
    pllsty(1);
}

void DrawPatterns()
{
    // The fifth point repeats the first, so that plline closes the outline.
    PLFLT x[5] = {0.12, 0.12, 0.88, 0.88, 0.12};
    PLFLT y[5] = {0.12, 0.88, 0.88, 0.12, 0.12};
    for (int pattern = 1; pattern <= kPatterns; ++pattern) {
        ViewportOver({(pattern - 1) * kPatternSide, kPatternTop, kPatternSide, kPatternSide});
        QUENDAL_SELECT_COLOUR(kBlack, kWhite);
        plpsty(BarFillPattern(pattern));
        plfill(5, x, y);
        // Pattern 0 is the solid fill; this ends the pattern before the outline is drawn over the
        // edge of the fill.
        plpsty(0);
        plline(5, x, y);
    }
}

// Reads the binary PPM the raster device wrote, top row first.
std::optional<std::vector<std::uint8_t>> ReadSheet(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // sscanf needs a terminated string, which the raw bytes are not, so the start of the file is
    // copied. A file that couldn't be opened gives an empty string and fails the check below.
    const std::string head(bytes.begin(),
                           bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), 32)));
    int width = 0, height = 0, depth = 0, header = 0;
    // %n stores how many characters were read and isn't counted in the result, so 3 means that all
    // three numbers were found.
    if (std::sscanf(head.c_str(), "P6 %d %d %d%n", &width, &height, &depth, &header) != 3 || width != kSheetWidth ||
        height != kSheetHeight || depth != 255)
        return std::nullopt;
    // A single whitespace character separates the header from the pixels. For "P6", "800 100" and
    // "255" on lines of their own, header is 14 and the pixels start at byte 15.
    const std::size_t start = static_cast<std::size_t>(header) + 1;
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    // Cut indexes without checks and relies on this test for a complete sheet.
    if (bytes.size() < start + size)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(start + size));
}

// A file of its own for the sheet, removed when it goes.
class SheetFile {
public:
    SheetFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quendal-pictures-XXXXXX").string();
        // mkstemp fills in the X characters and creates the file. The descriptor is closed at once
        // because the device opens the file by name; on failure path_ stays empty, which DrawSheet
        // checks.
        const int fd = mkstemp(pattern.data());
        if (fd >= 0) {
            close(fd);
            path_ = pattern;
        }
    }
    ~SheetFile()
    {
        if (!path_.empty())
            unlink(path_.c_str());
    }
    // A copy would remove the same file a second time, perhaps while the other object still uses
    // it.
    SheetFile(const SheetFile&) = delete;
    SheetFile& operator=(const SheetFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Draws the sheet on a stream of its own; the stream that was current is current again after.
std::optional<std::vector<std::uint8_t>> DrawSheet()
{
    // Declared first and so destroyed last, after ReadSheet has taken the pixels out of the file.
    const SheetFile file;
    if (file.path().empty())
        return std::nullopt;
    // A plain lock: the sheet is drawn once while the resources are registered, before the first
    // drawing thread exists, so no thread that holds the lock can be sending to this one.
    std::lock_guard plot(grelan::PlotLock());
    PLINT previous = 0;
    // The current stream has to be noted before plmkstrm, which makes the new one current.
    plgstrm(&previous);
    PLINT stream = 0;
    plmkstrm(&stream);
    plsdev("pbm");
    grelan_set_output_file(file.path().c_str());
    // ReadSheet rejects a file of any other size than this.
    const std::string geometry = std::to_string(kSheetWidth) + "x" + std::to_string(kSheetHeight);
    plsetopt("-geometry", geometry.c_str());
    QUENDAL_SETUP_COLOUR_MAPS();
    CoordinateSystem paper;
    paper.record.BACKGROUND_COLOUR = kWhite;
    paper.SetViewport(0, 1, 0, 1, 0);
    paper.BeginPage(1, 1, kKeepWorldWindow);
    PLINT level = 0;
    // Level 0 means that the stream was not initialised, and then nothing may be drawn on it.
    plglevel(&level);
    if (level > 0) {
        DrawSymbols(paper);
        DrawLineStyles();
        DrawPatterns();
    }
    // Ending the stream finishes its file, so this comes before the error check and the reading.
    // plend1 ends only the current stream and leaves the others open.
    plend1();
    plsstrm(previous);
    if (level == 0 || grelan_output_error(stream) != 0)
        return std::nullopt;
    return ReadSheet(file.path());
}

// The tile must lie within the sheet. One that is too far right would pick up pixels from the next
// row.
pm::PointerImage Cut(const std::vector<std::uint8_t>& sheet, const Tile& tile)
{
    pm::PointerImage image;
    image.width = tile.width;
    image.height = tile.height;
    image.argb.reserve(static_cast<std::size_t>(tile.width * tile.height));
    for (LONG row = 0; row < tile.height; ++row)
        for (LONG column = 0; column < tile.width; ++column) {
            // Three bytes per pixel, in rows of the full sheet width: row 2, column 5 of a tile at
            // left 40, top 0 starts at (2 * kSheetWidth + 45) * 3.
            const std::size_t at = (static_cast<std::size_t>(tile.top + row) * kSheetWidth + tile.left + column) * 3;
            // The bytes come as red, green, blue; pure red, 255 0 0, becomes 0xFFFF0000.
            image.argb.push_back(kOpaque | std::uint32_t{sheet[at]} << 16 | std::uint32_t{sheet[at + 1]} << 8 |
                                 sheet[at + 2]);
        }
    return image;
}

pm::PointerImage Blank(LONG width, LONG height)
{
    return pm::PointerImage{width, height,
                            std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), kOpaque | 0xFFFFFFu)};
}

} // namespace

ULONG SymbolPicture(int symbol)
{
    // The remainder drops the numbering offset, so kNumberedSymbolOffset + 3 shows the same
    // picture as symbol 3.
    return ids::kPointerSymbolFirst + static_cast<ULONG>(ClampSymbol(symbol % kNumberedSymbolOffset));
}

ULONG LinePicture(int line_style)
{
    // Only the last decimal digit counts: 13 gives the picture of style 3.
    return ids::kPointerLineStyleBase + static_cast<ULONG>(ClampLineStyle(line_style % 10));
}

ULONG PatternPicture(int symbol)
{
    int pattern = symbol % kNumberedSymbolOffset;
    // A remainder of 0, below 0 or above 8 falls back to pattern 8, so the id returned is one that
    // has been registered.
    if (pattern <= 0 || pattern > kPatterns)
        pattern = kPatterns;
    return ids::kPointerPatternBase + static_cast<ULONG>(pattern);
}

void RegisterStylePictures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Without a sheet each id still gets an opaque white image of the right size, so that
        // dialogs find a picture for every style.
        const std::optional<std::vector<std::uint8_t>> sheet = DrawSheet();
        for (int symbol = 0; symbol < kSymbolCount; ++symbol)
            pm::RegisterPointer(SymbolPicture(symbol),
                                sheet ? Cut(*sheet, {symbol * kSymbolSide, kSymbolTop, kSymbolSide, kSymbolSide})
                                      : Blank(kSymbolSide, kSymbolSide));
        for (int style = 1; style <= kLineStyles; ++style)
            pm::RegisterPointer(LinePicture(style),
                                sheet ? Cut(*sheet, {(style - 1) * kLineWidth, kLineTop, kLineWidth, kLineHeight})
                                      : Blank(kLineWidth, kLineHeight));
        for (int pattern = 1; pattern <= kPatterns; ++pattern)
            pm::RegisterPointer(PatternPicture(pattern), sheet ? Cut(*sheet, {(pattern - 1) * kPatternSide, kPatternTop,
                                                                              kPatternSide, kPatternSide})
                                                               : Blank(kPatternSide, kPatternSide));
    });
}

} // namespace style_pictures

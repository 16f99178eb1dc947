// FBM images: one plane mapped through a colour table, or three planes of red, green and blue.
#include "toravin/image_reader.h"

#include "toravin/failure.h"
#include "toravin/image_stream.h"
#include "toravin/settings.h"

#include <array>
#include <cstdio>

namespace toravin {
namespace {

// Decodes an FBM image into interleaved RGB bytes, starting just behind the magic that the caller
// has already consumed. The header is parsed first, then check_structure rejects impossible sizes
// and sets the image geometry, and only after that are the colour table and planes read. That
// order matters: the plane reader and the final loop do unchecked arithmetic and indexing that
// rely on those checks. A bad header or structure makes the result 0, while missing table or pixel
// data is filled in and the image still counts as read.
constexpr std::int64_t kMaxField = 0x7FFFFFFF;
constexpr std::size_t kTextFieldSize = 80;

// The members are 64 bits wide although no field exceeds kMaxField, so a product such as (rows -
// 1) * row_length stays below 2^62 and cannot overflow.
struct FbmHeader {
    std::int64_t columns = 0, rows = 0, planes = 0, bits = 0, physical_bits = 0;
    std::int64_t row_length = 0, plane_length = 0, color_length = 0, aspect = 0;
};

// One header field up to its zero byte: the run of digits just before that byte counts.
// -1 for a field with a "-", a field too long or too large, or the end of the stream.
std::int64_t read_fbm_number(ImageStream& stream)
{
    std::int64_t value = 0;
    bool invalid = false;
    for (int characters = 0;; ++characters) {
        int c = stream.get();
        if (c < 0)
            return -1;
        // The zero byte is tested before the length, so a field of 63 characters plus its zero
        // byte still passes and a 64th character fails.
        if (c == 0)
            return invalid ? -1 : value;
        if (characters >= 63) {
            print_error("Number too long in fbm header\n");
            return -1;
        }
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            // Once set, invalid stays set, but reading goes on to the zero byte. Resetting value
            // here keeps the next multiplication by 10 small however many digits follow.
            if (value > kMaxField)
                invalid = true, value = 0;
        } else if (c == '-') {
            invalid = true;
        } else {
            // Any other character starts the number again: "12 34" gives 34, and "12 " gives 0.
            value = 0;
        }
    }
}

bool read_fbm_header(ImageStream& stream, FbmHeader& header)
{
    // The list order is the order of the fields in the stream, so it must not be rearranged.
    for (std::int64_t* field : {&header.columns, &header.rows, &header.planes, &header.bits, &header.physical_bits,
                                &header.row_length, &header.plane_length, &header.color_length, &header.aspect}) {
        *field = read_fbm_number(stream);
        if (*field < 0)
            return false;
    }
    // The two text fields are read only to move the stream past them, to the colour table or the
    // first plane.
    std::array<std::uint8_t, kTextFieldSize> text{};
    for (int i = 0; i < 2; ++i)
        if (stream.read(text.data(), text.size()) != text.size())
            return false;
    return true;
}

bool check_structure(const FbmHeader& h, RgbImage& image)
{
    if (h.planes != 1 && h.planes != 3) {
        print_error("Sorry can't handle %lld planes\n", static_cast<long long>(h.planes));
        return false;
    }
    if (h.physical_bits != 8) {
        print_error("Sorry can't handle %lld physbits\n", static_cast<long long>(h.physical_bits));
        return false;
    }
    if (h.planes == 3 && h.color_length != 0) {
        print_error("Invalid file structure: RGB data plus color table\n");
        return false;
    }
    if (h.row_length < h.columns) {
        print_error("Invalid file structure:\n");
        print_error("Row length %lld is too small, expected >= %lld\n", static_cast<long long>(h.row_length),
                    static_cast<long long>(h.columns));
        return false;
    }
    // The last row needs no padding behind it. With 3 rows of 5 columns and a row length of 8, the
    // plane must hold 2 * 8 + 5 = 21 bytes, not 24.
    const std::int64_t occupied = h.rows > 0 ? (h.rows - 1) * h.row_length + h.columns : 0;
    if (h.plane_length < occupied) {
        print_error("Invalid file structure:\n");
        print_error("Plane length %lld is too small, expected >= %lld\n", static_cast<long long>(h.plane_length),
                    static_cast<long long>(occupied));
        return false;
    }
    // Zero columns or rows pass the length checks above and are refused here.
    if (!set_image_geometry(image, h.columns, h.rows))
        return false;
    if (h.planes == 1) {
        if (h.color_length == 0) {
            print_error("Invalid file structure: no color table\n");
            return false;
        }
        if (h.color_length % 3 != 0) {
            print_error("Invalid file structure:\n");
            print_error("Length of colors table is %lld = 3 * %lld + %lld\n", static_cast<long long>(h.color_length),
                        static_cast<long long>(h.color_length / 3), static_cast<long long>(h.color_length % 3));
            return false;
        }
        // This bound keeps 3 * n within the 768-byte table of read_fbm.
        if (h.color_length / 3 > 256) {
            print_error("Color table too long: %lld", static_cast<long long>(h.color_length / 3));
            return false;
        }
    }
    return true;
}

// Reads one plane of plane-length bytes and keeps the first `width` bytes of each row, row y
// beginning at y * row length; the bytes between them are passed over, so a plane that its header
// makes far longer than the image costs no memory. Short data: its message, and the bytes not read
// are 0.
void read_plane(ImageStream& stream, const FbmHeader& h, PixelBuffer& plane)
{
    const std::uint64_t width = static_cast<std::uint64_t>(h.columns), rows = static_cast<std::uint64_t>(h.rows);
    const std::uint64_t row_length = static_cast<std::uint64_t>(h.row_length);
    const std::uint64_t plane_length = static_cast<std::uint64_t>(h.plane_length);
    // Zero filling up front lets the loop stop at the first short read with the remaining pixels
    // already defined.
    plane.assign(width * rows, 0);
    std::uint64_t got = 0;
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint64_t row = stream.read(plane.data() + y * width, width);
        got += row;
        if (row < width)
            break;
        // Neither subtraction can wrap below zero, because check_structure ensured row_length >=
        // columns and plane_length >= the occupied bytes. The last gap runs to the end of the
        // plane, so that the next plane starts at the right byte: width 5, row length 8, 3 rows
        // and plane length 30 give gaps of 3, 3 and 9.
        const std::uint64_t gap = y + 1 < rows ? row_length - width : plane_length - ((rows - 1) * row_length + width);
        const std::uint64_t passed = stream.skip(gap);
        got += passed;
        if (passed < gap)
            break;
    }
    // Padding counts too, so a plane that ends inside its last gap is reported although its pixels
    // are complete.
    if (got < plane_length)
        report_incomplete_pixels(plane_length, got);
}

} // namespace

int read_fbm(RgbImage& image, ImageStream& stream)
{
    FbmHeader header;
    if (!read_fbm_header(stream, header)) {
        print_error("Invalid FBM header\n");
        return 0;
    }
    if (settings().verbose >= 1)
        std::printf(" %lld x %lld  (FBM: %lld planes, %lld bits)\n", static_cast<long long>(header.columns),
                    static_cast<long long>(header.rows), static_cast<long long>(header.planes),
                    static_cast<long long>(header.bits));
    if (!check_structure(header, image))
        return 0;

    std::array<std::uint32_t, 256> colors{}; // entries past the table stay black
    PixelBuffer planes[3];
    if (header.planes == 1) {
        // A colour-table byte missing at the end of the file counts as 255.
        const std::size_t n = static_cast<std::size_t>(header.color_length / 3);
        std::array<std::uint8_t, 3 * 256> table;
        table.fill(255);
        stream.read(table.data(), 3 * n);
        // The table holds all reds, then all greens, then all blues. With n = 2 and the bytes 10
        // 20 30 40 50 60, colour 0 is red 10, green 30, blue 50, packed with red in the lowest
        // byte.
        for (std::size_t i = 0; i < n; ++i)
            colors[i] = table[i] | table[n + i] << 8 | table[2 * n + i] << 16;
        read_plane(stream, header, planes[0]);
    } else {
        for (auto& plane : planes)
            read_plane(stream, header, plane);
    }

    // set_image_geometry has limited count so that count * 3 stays within the image byte limit.
    image.rgb.resize(static_cast<std::size_t>(image.count) * 3);
    std::uint8_t* out = image.rgb.data();
    for (std::int32_t y = 0; y < image.height; ++y) {
        // The planes were stored without row padding, so the image width is the row step here, not
        // the row length of the header.
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width);
        for (std::int32_t x = 0; x < image.width; ++x, out += 3) {
            if (header.planes == 1) {
                std::uint32_t color = colors[planes[0][row + x]];
                out[0] = color & 0xFF;
                out[1] = (color >> 8) & 0xFF;
                out[2] = (color >> 16) & 0xFF;
            } else {
                for (int c = 0; c < 3; ++c)
                    out[c] = planes[c][row + x];
            }
        }
    }
    return 1;
}

} // namespace toravin

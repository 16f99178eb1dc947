// The six PNM variants: PBM, PGM and PPM, each as ASCII or raw.
#include "toravin/image_reader.h"

#include "toravin/failure.h"
#include "toravin/image_stream.h"
#include "toravin/settings.h"

#include <array>
#include <cstdio>

namespace toravin {
namespace {

// With this cap checked after every digit, value * 10 + 9 stays far inside 64 bits, so the parser
// can't overflow.
constexpr std::int64_t kMaxNumber = 0x7FFFFFFF;
constexpr std::int64_t kMaxRawMaximum = 65535;

// Reads the header and the ASCII body from one shared stream. Line numbers for messages count from
// where the reader starts, so newlines must be counted inside comments too.
class PnmNumberReader {
public:
    explicit PnmNumberReader(ImageStream& stream) : stream_(stream) { }

    // A non-negative number, or -1 after its message.
    std::int64_t number()
    {
        // Anything that is not a digit is skipped before the number, and the first such character
        // after it is consumed as its end. A raw body therefore starts exactly one byte after the
        // last header number, unless that byte is '#', which takes the rest of its line along.
        std::int64_t value = 0;
        int digits = 0;
        for (;;) {
            int c = stream_.get();
            if (c < 0) {
                // A last number that the end of the file cuts off directly, without a newline,
                // still counts.
                if (digits > 0)
                    return value;
                print_error("Unexpected end of file in line %d\n", line_);
                return -1;
            }
            if (c >= '0' && c <= '9') {
                // Leading zeros never raise the value, so the digits need a limit of their own.
                if (++digits > 63) {
                    print_error("Number too long in line %d\n", line_);
                    return -1;
                }
                value = value * 10 + (c - '0');
                if (value > kMaxNumber) {
                    print_error("Number too large in line %d\n", line_);
                    return -1;
                }
                continue;
            }
            if (c == '#')
                skip_comment();
            else if (c == '\n')
                ++line_;
            if (digits > 0)
                return value;
        }
    }

    // 255 for "0" (white), 0 for "1" (black), -1 at the end.
    int pbm_bit()
    {
        // Each digit is a pixel by itself, so "0110" gives four pixels with or without spaces
        // between them.
        for (;;) {
            int c = stream_.get();
            if (c == '0')
                return 255;
            if (c == '1')
                return 0;
            if (c < 0) {
                print_error("Unexpected end of pbm file\n");
                return -1;
            }
            if (c == '#')
                skip_comment();
            else if (c == '\n')
                ++line_;
        }
    }

private:
    void skip_comment()
    {
        int c;
        do
            c = stream_.get();
        while (c >= 0 && c != '\n');
        if (c == '\n')
            ++line_;
    }

    ImageStream& stream_;
    int line_ = 1;
};

// Maps a sample (already shifted and cut to 8 bits) to its stored value, stretched when the
// maximum is below 255.
class SampleScale {
public:
    // The maximum must be positive, since the table divides by it. A maximum of 1000 is halved to
    // 250 with a shift of 2; sample 500 then becomes 125 and is stored as 125 * 255 / 250 = 127.
    // Samples above the maximum that still fit the table are held at 255.
    SampleScale(std::int64_t maximum)
    {
        while (maximum > 255) {
            maximum >>= 1;
            ++shift_;
        }
        for (int v = 0; v < 256; ++v)
            table_[v] = static_cast<std::uint8_t>(maximum <= 254 ? std::min<std::int64_t>(255, v * 255 / maximum) : v);
    }
    std::uint8_t operator()(std::int64_t sample) const { return table_[(sample >> shift_) & 0xFF]; }
    // Entry 254 is enough to tell: every maximum below 255 stretches it to 255. The shift has to
    // be checked as well, because 1023 ends at 255 with a plain table but a shift of 2.
    bool is_identity() const { return shift_ == 0 && table_[254] == 254; }

private:
    int shift_ = 0;
    std::array<std::uint8_t, 256> table_{};
};

const char* const kVariantNames[] = {" pbm ascii ", " pgm ascii ", " ppm ascii ",
                                     " pbm raw ",   " pgm raw ",   " ppm raw "};

const char* const kValueNames[] = {"black-white", "gray", "rgb"};

// ASCII bodies: values are collected into a buffer that grows with the data actually read. A body
// that ends early is still used: its message is printed and the values not read are 0.
void read_ascii_values(PnmNumberReader& reader, int magic, std::uint64_t needed, const SampleScale& scale,
                       PixelBuffer& values)
{
    values.clear();
    // The reservation made on the header's word alone stops at 1 MiB.
    values.reserve(needed < (1u << 20) ? needed : (1u << 20));
    while (values.size() < needed) {
        std::int64_t v = magic == 1 ? reader.pbm_bit() : reader.number();
        if (v < 0)
            break;
        // Bitmap values are already 0 or 255 and need no scaling.
        values.push_back(magic == 1 ? static_cast<std::uint8_t>(v) : scale(v));
    }
    if (values.size() == needed)
        return;
    print_error("Need %llu %s values but got only %llu\n", static_cast<unsigned long long>(needed),
                kValueNames[magic - 1], static_cast<unsigned long long>(values.size()));
    // The explicit 0 matters: a plain resize of a PixelBuffer leaves new bytes uninitialised.
    values.resize(needed, 0);
}

// Expects exactly image.count gray values: the resize does not clear, so fewer would leave pixels
// unset, and more would write past the end.
void spread_gray(const PixelBuffer& gray, RgbImage& image)
{
    image.rgb.resize(static_cast<std::size_t>(image.count) * 3);
    std::uint8_t* out = image.rgb.data();
    for (std::uint8_t v : gray) {
        out[0] = out[1] = out[2] = v;
        out += 3;
    }
}

void expand_raw_bits(const PixelBuffer& bits, RgbImage& image)
{
    // Rows are padded to whole bytes: a width of 10 takes 2 bytes, and the last 6 bits are
    // ignored.
    const std::size_t row_bytes = (static_cast<std::size_t>(image.width) + 7) / 8;
    image.rgb.resize(static_cast<std::size_t>(image.count) * 3);
    std::uint8_t* out = image.rgb.data();
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * row_bytes;
        for (std::int32_t x = 0; x < image.width; ++x) {
            // The leftmost pixel is the highest bit, and a set bit is black. Pixel 9 is bit 0x40
            // of the row's second byte.
            std::uint8_t v = (row[x >> 3] & (0x80 >> (x & 7))) ? 0 : 255;
            out[0] = out[1] = out[2] = v;
            out += 3;
        }
    }
}

// Only for samples of one byte, so for maxima up to 255, where the shift is 0.
void scale_in_place(PixelBuffer& samples, const SampleScale& scale)
{
    if (!scale.is_identity())
        for (std::uint8_t& v : samples)
            v = scale(v);
}

// Raw PGM and PPM samples of two bytes each (high byte first), for a maximum above 255.
PixelBuffer scale_wide_samples(const PixelBuffer& raw, const SampleScale& scale)
{
    PixelBuffer samples(raw.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = scale((raw[2 * i] << 8) | raw[2 * i + 1]);
    return samples;
}

} // namespace

int read_pnm(RgbImage& image, ImageStream& stream, int magic)
{
    if (magic < 1 || magic > 6) {
        print_error("Invalid ppm/pgm/pbm file type\n");
        return 0;
    }
    const bool verbose = settings().verbose >= 1;
    if (verbose)
        std::printf("%s", kVariantNames[magic - 1]);
    const bool bitmap = magic == 1 || magic == 4;
    const bool raw = magic >= 4;
    PnmNumberReader reader(stream);
    std::int64_t width = reader.number();
    if (width < 0)
        return 0;
    std::int64_t height = reader.number();
    if (height < 0)
        return 0;
    // Bitmaps have no maximum in their header; asking for one would eat into the pixel data.
    std::int64_t maximum = bitmap ? 255 : reader.number();
    if (maximum < 0)
        return 0;
    if (verbose)
        std::printf(" %lld x %lld  (%lld)\n", static_cast<long long>(width), static_cast<long long>(height),
                    static_cast<long long>(maximum));
    // Has to come before the SampleScale below, which would divide by zero.
    if (maximum == 0) {
        print_error("Invalid maximum value: 0\n");
        return 0;
    }
    // A raw sample has at most two bytes. ASCII maxima may be larger, as SampleScale shifts them
    // down to 8 bits.
    if (raw && maximum > kMaxRawMaximum) {
        print_error("Invalid maximum value for raw data: %lld\n", static_cast<long long>(maximum));
        return 0;
    }
    if (!set_image_geometry(image, width, height))
        return 0;

    const SampleScale scale(maximum);
    const std::uint64_t count = static_cast<std::uint64_t>(image.count);
    const std::uint64_t channels = magic % 3 == 0 ? 3 : 1;
    PixelBuffer data;
    if (!raw) {
        read_ascii_values(reader, magic, count * channels, scale, data);
    } else if (bitmap) {
        // Missing bytes are 0: white pixels.
        const std::uint64_t row_bytes = (static_cast<std::uint64_t>(image.width) + 7) / 8;
        read_pixel_block(stream, row_bytes * static_cast<std::uint64_t>(image.height), data);
        expand_raw_bits(data, image);
        return 1;
    } else {
        const bool two_bytes = maximum > 255;
        // Raw colour samples go straight into the pixel buffer, reusing its memory.
        PixelBuffer& block = channels == 3 && !two_bytes ? image.rgb : data;
        read_pixel_block(stream, count * channels * (two_bytes ? 2 : 1), block);
        if (two_bytes)
            data = scale_wide_samples(data, scale);
        else
            scale_in_place(block, scale);
        // One-byte colour samples are already in place, and moving the unused data over them would
        // lose the picture.
        if (&block == &image.rgb)
            return 1;
    }
    // What arrives here is in data: ASCII values, raw gray, or two-byte colour reduced to one byte
    // per sample.
    if (channels == 3)
        image.rgb = std::move(data);
    else
        spread_gray(data, image);
    return 1;
}

} // namespace toravin

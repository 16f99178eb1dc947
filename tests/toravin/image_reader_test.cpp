// The PNM and FBM readers on files written byte by byte: variants, scaling, and refusals.
#include "toravin/image_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace toravin;
using Bytes = PixelBuffer; // the type of RgbImage::rgb

namespace {

// Outcome of one read: the reader's return value, the image, and the text it wrote to standard
// error.
struct Read {
    int ok;
    RgbImage image;
    std::string errors;
};

// Captures both output streams around the call. Text on standard output is dropped, so tests judge
// the return value, the image and the errors.
Read read_memory(const std::string& bytes)
{
    Read result;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    result.ok = read_image_from_memory(result.image, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    testing::internal::GetCapturedStdout();
    result.errors = testing::internal::GetCapturedStderr();
    return result;
}

// An FBM header: the magic, nine zero-terminated fields of 8 characters, two 80-byte texts.
std::string fbm_header(std::vector<std::string> fields)
{
    // The literal gives 7 characters and the zero byte completes the 8-byte magic. With nine
    // fields of up to 7 characters the header has 8 + 72 + 160 = 240 bytes.
    std::string header("%bitmap", 7);
    header.push_back('\0');
    for (const std::string& field : fields) {
        // Right-aligns the field in 7 characters: "2" gets six spaces, and its zero byte fills the
        // eighth place. std::min keeps the unsigned subtraction from wrapping for a longer field;
        // "1.000000" goes in unpadded and takes 9 bytes with its zero.
        header += std::string(7 - std::min<std::size_t>(7, field.size()), ' ') + field;
        header.push_back('\0');
    }
    header += std::string(160, '\0');
    return header;
}

} // namespace

class ImageReader : public testing::Test {
protected:
    void SetUp() override { toravin_test::reset_settings(); }
};

TEST_F(ImageReader, ReadsEveryPnmVariant)
{
    struct Case {
        const char* name;
        std::string file;
        int width, height;
        Bytes rgb;
    };
    // With maxval 15 a sample v becomes v * 255 / 15: 7 gives 119, and 16, above the maxval, is
    // held at 255. Maxval 65535 keeps the high byte instead: 256 gives 1, where stretching would
    // give 0. The 2-byte case states its length, 13 + 6 = 19, because its zero byte would end the
    // literal early.
    const Case cases[] = {
        {"P1", "P1\n3 1\n0 1 0\n", 3, 1, {255, 255, 255, 0, 0, 0, 255, 255, 255}},
        {"P2 65535 is shifted, not stretched", "P2\n2 1\n65535\n65535 256\n", 2, 1, {255, 255, 255, 1, 1, 1}},
        {"P3 maxval 15 is stretched", "P3\n2 1\n15\n15 7 0  16 1 2\n", 2, 1, {255, 119, 0, 255, 17, 34}},
        {"P5 comment before the data", "P5\n2 1\n255# note\n\x10\x20", 2, 1, {16, 16, 16, 32, 32, 32}},
        {"P6", "P6 1 1 255\n\x01\x02\x03", 1, 1, {1, 2, 3}},
        {"P6 with 2-byte samples", std::string("P6 1 1 65535\n\x12\x34\xFF\xFF\x00\x80", 19), 1, 1, {0x12, 0xFF, 0x00}},
    };
    for (const Case& c : cases) {
        Read r = read_memory(c.file);
        ASSERT_EQ(r.ok, 1) << c.name << ": " << r.errors;
        EXPECT_EQ(r.image.width, c.width) << c.name;
        EXPECT_EQ(r.image.height, c.height) << c.name;
        EXPECT_EQ(r.image.rgb, c.rgb) << c.name;
    }
}

TEST_F(ImageReader, RawPbmRowsStartOnNewBytesAndIgnoreTrailingBits)
{
    // A row of 10 columns takes 2 bytes, high bit first: 80 hex sets column 0, and 40 hex in the
    // second byte sets column 9. In row 1 the 3F hex sets just the six bits behind column 9. The
    // length 12 keeps the zero byte in the string.
    Read r = read_memory(std::string("P4\n10 2\n\x80\x40\x00\x3F", 12));
    ASSERT_EQ(r.ok, 1) << r.errors;
    // Row 0: columns 0 and 9 black; row 1 white although the bits behind column 9 are set.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(r.image.rgb[3 * x], (x == 0 || x == 9) ? 0 : 255) << x;
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(r.image.rgb[3 * (10 + x)], 255) << x;
}

TEST_F(ImageReader, RefusesBadInputWithAMessage)
{
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {"P7", "P7\n1 1\n255\n", "No ppm/pgm/pbm or fbm format\n"},
        {"empty", "", "Empty data stream\n"},
        {"maxval 0", "P5 1 1 0\n\x01", "Invalid maximum value: 0\n"},
        {"raw maxval above 65535", "P5 1 1 70000\n\x01\x01", "Invalid maximum value"},
        {"zero width", "P5 0 4 255\n", "Invalid geometry: 0 x 4\n"},
        {"product overflows", "P6 2000000000 2000000000 255\n", "Image too large"},
        {"number too long", "P2 " + std::string(70, '0') + " 1 255\n1", "Number too long in line 1\n"},
        {"number too large", "P2 99999999999 1 255\n1", "Number too large in line 1\n"},
        {"end in header", "P6 12\n", "Unexpected end of file in line 2\n"},
    };
    for (const Case& c : cases) {
        Read r = read_memory(c.file);
        EXPECT_EQ(r.ok, 0) << c.name;
        // The message may stand anywhere in the error text, so other output around it is allowed.
        // A refusal must also leave no pixels behind.
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << ": " << r.errors;
        EXPECT_TRUE(r.image.rgb.empty()) << c.name;
    }
}

TEST_F(ImageReader, ShortPixelDataIsUsedWithItsMessageAndTheMissingSamplesZero)
{
    const std::string incomplete = "DATA INCOMPLETE: Can't read all pixels\n";
    // 2 x 2, three planes of 4 bytes: red complete, green half, blue missing.
    const std::string planes = fbm_header({"2", "2", "3", "8", "8", "2", "4", "0", "1"}) + "\x01\x02\x03\x04\x05\x06";
    // 2 x 1, two colours: red and green bytes, the blue ones and the plane missing.
    const std::string table = fbm_header({"2", "1", "1", "8", "8", "2", "2", "6", "1"}) + "\x10\x20\x30\x40";
    // The header's plane is far longer than the file: only what the rows use is kept.
    const std::string long_plane =
        fbm_header({"2", "2", "3", "8", "8", "2", "2000000000", "0", "1"}) + "\x01\x02\x03\x04";
    struct Case {
        const char* name;
        std::string file;
        Bytes rgb;
        std::string messages;
    };
    // Missing raw samples count as zero before conversion: black in P5 and P6, but white in P4,
    // where a zero bit is white. The missing pixels of P1 come out black. In the colour table case
    // the blue bytes become 255 without a message, and the absent plane leaves both pixels at
    // index 0, so both show entry 0. The long plane is reported short three times, red included,
    // although its 4 bytes fill the 2 x 2 picture.
    const Case cases[] = {
        {"P5",
         "P5 4 1 255\n\x01\x02",
         {1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 0, 0},
         incomplete + "Expected 4 bytes and got only 2\n"},
        {"P6", "P6 2 1 255\n\x01\x02\x03\x04", {1, 2, 3, 4, 0, 0}, incomplete + "Expected 6 bytes and got only 4\n"},
        {"P5 stretched", "P5 2 1 15\n\x0F", {255, 255, 255, 0, 0, 0}, incomplete + "Expected 2 bytes and got only 1\n"},
        {"P4: missing bits are white",
         "P4 10 1\n\x80",
         {0,   0,   0,   255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
          255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255},
         incomplete + "Expected 2 bytes and got only 1\n"},
        {"P3",
         "P3 2 1 255\n1 2 3 4",
         {1, 2, 3, 4, 0, 0},
         "Unexpected end of file in line 2\nNeed 6 rgb values but got only 4\n"},
        {"P2",
         "P2 2 1 15\n15",
         {255, 255, 255, 0, 0, 0},
         "Unexpected end of file in line 2\nNeed 2 gray values but got only 1\n"},
        {"P1: missing values stay 0",
         "P1 3 1\n0",
         {255, 255, 255, 0, 0, 0, 0, 0, 0},
         "Unexpected end of pbm file\nNeed 3 black-white values but got only 1\n"},
        {"FBM planes",
         planes,
         {1, 5, 0, 2, 6, 0, 3, 0, 0, 4, 0, 0},
         incomplete + "Expected 4 bytes and got only 2\n" + incomplete + "Expected 4 bytes and got only 0\n"},
        {"FBM table: missing bytes are 255",
         table,
         {0x10, 0x30, 255, 0x10, 0x30, 255},
         incomplete + "Expected 2 bytes and got only 0\n"},
        {"FBM plane longer than the file",
         long_plane,
         {1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0},
         incomplete + "Expected 2000000000 bytes and got only 4\n" + incomplete +
             "Expected 2000000000 bytes and got only 0\n" + incomplete + "Expected 2000000000 bytes and got only 0\n"},
    };
    for (const Case& c : cases) {
        Read r = read_memory(c.file);
        ASSERT_EQ(r.ok, 1) << c.name << ": " << r.errors;
        EXPECT_EQ(r.image.rgb, c.rgb) << c.name;
        // Compared as a whole, unlike the refusals above, so a missing, extra or reordered message
        // fails the case.
        EXPECT_EQ(r.errors, c.messages) << c.name;
    }
    // A large image of which nearly nothing is present is still read whole.
    Read large = read_memory("P6 1000 1000 255\n\x01\x02");
    ASSERT_EQ(large.ok, 1);
    EXPECT_EQ(large.image.rgb.size(), 3000000u);
    // The two bytes present are 1 and 2, so the rest of the 3000000 must be zero and not leftover
    // memory.
    EXPECT_EQ(std::count(large.image.rgb.begin(), large.image.rgb.end(), 0), 3000000 - 2);
    EXPECT_EQ(large.errors, incomplete + "Expected 3000000 bytes and got only 2\n");
}

TEST_F(ImageReader, ReadsFbmWithColorTableAndWithThreePlanes)
{
    // 2 x 2, one plane, rows of 3 bytes, colour table of 2 entries (red bytes, green, blue).
    std::string mapped = fbm_header({"2", "2", "1", "8", "8", "3", "6", "6", "1.000000"});
    // The table is stored by channel: reds 10 20, greens 30 40, blues 50 60 (hex). Entry 0 is
    // therefore (10, 30, 50) and entry 1 is (20, 40, 60).
    mapped += std::string("\x10\x20"
                          "\x30\x40"
                          "\x50\x60",
                          6);
    // Rows are 3 bytes long for 2 pixels. The 07 closing each row is padding outside the two-entry
    // table, so a reader that took the width for the row length would show wrong colours.
    mapped += std::string("\x00\x01\x07"
                          "\x01\x00\x07",
                          6);
    Read r = read_memory(mapped);
    ASSERT_EQ(r.ok, 1) << r.errors;
    EXPECT_EQ(r.image.rgb, (Bytes{0x10, 0x30, 0x50, 0x20, 0x40, 0x60, 0x20, 0x40, 0x60, 0x10, 0x30, 0x50}));

    std::string planes = fbm_header({"2", "1", "3", "24", "8", "2", "2", "0", "1"});
    planes += std::string("\x01\x02"
                          "\x03\x04"
                          "\x05\x06",
                          6);
    r = read_memory(planes);
    ASSERT_EQ(r.ok, 1) << r.errors;
    EXPECT_EQ(r.image.rgb, (Bytes{1, 3, 5, 2, 4, 6}));
}

TEST_F(ImageReader, FbmFieldIsTheRunOfDigitsBeforeItsZeroByte)
{
    std::string header("%bitmap", 7);
    header.push_back('\0');
    // Here "1" and its zero take 2 bytes, not 8, so a reader stepping by a fixed width would lose
    // its place. The spaces before 640 must be skipped.
    for (const char* field : {"    640", "1", "3", "8", "8", "640", "640", "0", "1.000000"}) {
        header += field;
        header.push_back('\0');
    }
    header += std::string(160, '\0');
    header += std::string(640 * 3, '\x09');
    Read r = read_memory(header);
    ASSERT_EQ(r.ok, 1) << r.errors;
    EXPECT_EQ(r.image.width, 640);
}

TEST_F(ImageReader, RefusesBadFbmStructure)
{
    struct Case {
        const char* name;
        std::vector<std::string> fields;
        const char* message;
    };
    // The third field is the planes, the fifth physbits, then come row length, plane length and
    // colour table length in bytes. A 4 x 2 picture needs rows of 4 and planes of 4 * 2 = 8 bytes.
    // 771 = 3 * 257 is one entry more than a byte can select.
    const Case cases[] = {
        {"planes", {"2", "2", "2", "8", "8", "2", "4", "0", "1"}, "Sorry can't handle 2 planes\n"},
        {"physbits", {"2", "2", "3", "8", "4", "2", "4", "0", "1"}, "Sorry can't handle 4 physbits\n"},
        {"rgb plus table", {"2", "2", "3", "8", "8", "2", "4", "3", "1"}, "RGB data plus color table\n"},
        {"row length", {"4", "2", "3", "8", "8", "3", "8", "0", "1"}, "Row length 3 is too small, expected >= 4\n"},
        {"plane length", {"4", "2", "3", "8", "8", "4", "7", "0", "1"}, "Plane length 7 is too small, expected >= 8\n"},
        {"no table", {"2", "2", "1", "8", "8", "2", "4", "0", "1"}, "no color table\n"},
        {"table not of triples",
         {"2", "2", "1", "8", "8", "2", "4", "7", "1"},
         "Length of colors table is 7 = 3 * 2 + 1\n"},
        {"table too long", {"2", "2", "1", "8", "8", "2", "4", "771", "1"}, "Color table too long: 257"},
        {"negative field", {"2", "-2", "1", "8", "8", "2", "4", "3", "1"}, "Invalid FBM header\n"},
    };
    for (const Case& c : cases) {
        Read r = read_memory(fbm_header(c.fields) + "\x01\x02\x03\x04");
        EXPECT_EQ(r.ok, 0) << c.name;
        EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.name << ": " << r.errors;
    }
}

// Raw 8-bit colour pixels of a large image are read straight into the pixel buffer, wherever the
// header leaves them (inside the first read, past it, past the stream's buffer); an image short of
// bytes, or one that must be scaled, is read as well. The buffer serves the next image of the size.
TEST_F(ImageReader, LargeRawColourPixelsAreReadIntoTheReusedBuffer)
{
    const int width = 200, height = 150;
    std::string pixels(std::size_t{width} * height * 3, '\0');
    // 7 and 251 have no common factor, so the values repeat after 251 bytes. A block put at a
    // place wrong by a power of two therefore cannot match by chance.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<char>(i * 7 % 251);
    const std::string header = "P6\n200 150\n255\n";
    // Builds a header whose pixels start exactly at pixels_at. The plain header has 15 bytes, and
    // the comment adds "# ", filler and a line break: for 5000 that is 2 + 4982 + 1 = 4985 bytes.
    // pixels_at must be at least 18, or the unsigned length wraps.
    const auto with_comment = [&](std::size_t pixels_at) {
        const std::string comment = "# " + std::string(pixels_at - header.size() - 3, 'c') + "\n";
        return "P6\n" + comment + header.substr(3);
    };
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"pixels in the first read", header + pixels},
        {"pixels past the first read", with_comment(5000) + pixels},
        {"pixels past the stream's buffer", with_comment(9000) + pixels},
        {"bytes after the pixels", header + pixels + "more"},
    };
    for (const auto& c : cases) {
        Read r = read_memory(c.file);
        ASSERT_EQ(r.ok, 1) << c.name << ": " << r.errors;
        ASSERT_EQ(r.image.rgb.size(), pixels.size()) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.image.rgb.data()), pixels.size()), pixels) << c.name;
        EXPECT_EQ(r.errors, "") << c.name;
    }

    // Dropping the first byte moves the rest down by one, so the missing byte is the last one,
    // which must be zero.
    Read short_of_a_byte = read_memory(header + pixels.substr(1));
    EXPECT_EQ(short_of_a_byte.image.rgb.back(), 0);
    EXPECT_NE(short_of_a_byte.errors.find("Expected 90000 bytes and got only 89999"), std::string::npos);

    std::string darker = pixels;
    // The remainder brings the values to 0..200, within the maxval of 200 used below. The cast
    // matters where char is signed: a byte above 127 would be negative and could stay so after the
    // %.
    for (char& v : darker)
        v = static_cast<char>(static_cast<std::uint8_t>(v) % 201);
    Read to_scale = read_memory("P6\n200 150\n200\n" + darker);
    ASSERT_EQ(to_scale.image.rgb.size(), pixels.size());
    // Byte 1 is 7, and 7 * 255 / 200 = 8.925 is cut to 8.
    EXPECT_EQ(to_scale.image.rgb[1], 7 * 255 / 200);

    TemporaryFolder folder;
    const std::string first = folder.File("first.ppm"), second = folder.File("second.ppm");
    toravin_test::write_bytes(first, header + pixels);
    // The maxval stays 255 here, so the darker bytes come back unscaled.
    toravin_test::write_bytes(second, header + darker);
    RgbImage image;
    ASSERT_EQ(read_image(image, first), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.rgb.data()), pixels.size()), pixels);
    // Kept for comparing addresses and not read through after free_image. That call must empty the
    // image, yet the next read of 90000 bytes must get the same buffer back.
    const std::uint8_t* buffer = image.rgb.data();
    free_image(image);
    EXPECT_TRUE(image.rgb.empty());
    ASSERT_EQ(read_image(image, second), 1);
    EXPECT_EQ(image.rgb.data(), buffer);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.rgb.data()), darker.size()), darker);
}

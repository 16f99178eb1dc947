// Each record's file form: fields at their offsets, little-endian, reserved bytes zero.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "quendal/engine/model/add_text.h"
#include "quendal/engine/model/contour.h"
#include "quendal/engine/model/coordinate_system.h"
#include "quendal/engine/model/graph.h"
#include "quendal/engine/model/vector.h"
#include "quendal/engine/model/zlegend.h"
#include "tests/common/record_offsets.h"

namespace {

namespace ro = record_offsets;
namespace cs = record_offsets::coordinate_system;

// Encodes records into byte arrays and checks chosen fields at their file offsets, the zero bytes
// between fields and the total sizes. The buffer is filled with 0xAA before Encode, so a reserved
// byte that Encode skips is not mistaken for a written zero. U16 and U32 put the bytes together
// lowest first, whatever the byte order of the machine. The last test sends a record through
// Decode and compares the two encodings as a whole.
template <typename Record>
std::array<std::uint8_t, Record::kFileSize> Encoded(const Record& record)
{
    std::array<std::uint8_t, Record::kFileSize> bytes{};
    bytes.fill(0xAA);
    record.Encode(bytes);
    return bytes;
}

std::uint16_t U16(const std::uint8_t* b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
std::uint32_t U32(const std::uint8_t* b, std::size_t at)
{
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more moved up
    // by 24 would reach the sign bit.
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// The end is exclusive: 510 to 512 checks bytes 510 and 511.
bool AllZero(const std::uint8_t* b, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (b[i] != 0)
            return false;
    return true;
}

TEST(RecordLayout, SizesAreTheFileSizes)
{
    EXPECT_EQ(CoordinateSystemRecord::kFileSize, ro::kCoordinateSystemBytes);
    EXPECT_EQ(GraphDescriptor::kFileSize, ro::kGraphBytes);
    EXPECT_EQ(ZLegendRecord::kFileSize, ro::kZLegendBytes);
    EXPECT_EQ(ContourRecord::kFileSize, ro::kContourBytes);
    EXPECT_EQ(AddTextRecord::kFileSize, ro::kTextBytes);
    EXPECT_EQ(VectorRecord::kFileSize, 28U);
}

TEST(RecordLayout, CoordinateSystemFieldsSitAtTheirOffsets)
{
    CoordinateSystemRecord r;
    r.AXIS_RATIO = 0.5F;
    // Negative values show that the two's complement form is stored at the field's width: -2
    // becomes FFFE in 16 bits, and -3 below becomes FFFFFFFD in 32 bits.
    r.BACKGROUND_COLOUR = -2;
    r.X_MINOR = -3;
    r.LEGEND_POSITION = 15;
    r.LEGEND_FONT = 7;
    std::strcpy(r.TITLE, "T");
    const auto b = Encoded(r);
    EXPECT_EQ(U32(b.data(), cs::kAxisRatio), 0x3F000000U);
    EXPECT_EQ(U16(b.data(), cs::kBackgroundColour), 0xFFFEU);
    EXPECT_EQ(U32(b.data(), cs::kXMinor), 0xFFFFFFFDU);
    EXPECT_EQ(U16(b.data(), cs::kLegendPosition), 15U);
    EXPECT_EQ(U32(b.data(), cs::kLegendFont), 7U);
    EXPECT_EQ(b[420], 'T');
    // Everything behind the one-letter title has to be zero, including the unused rest of the text
    // field, so no old memory reaches the file.
    EXPECT_TRUE(AllZero(b.data(), 421, ro::kCoordinateSystemBytes));
}

TEST(RecordLayout, GraphReservedBytesAreZeroAndTypesAtTheirOffsets)
{
    GraphDescriptor r;
    std::memset(r.Y_FILE, 'y', sizeof(r.Y_FILE)); // unterminated: cut to 254 characters
    r.X_START = kAutomaticXStart;
    r.LINE_WIDTH = 9;
    const auto b = Encoded(r);
    EXPECT_EQ(b[ro::graph::kYFile + 253], 'y');
    EXPECT_EQ(b[ro::graph::kYFile + 254], 0);
    EXPECT_TRUE(AllZero(b.data(), 510, 512));
    EXPECT_TRUE(AllZero(b.data(), 1042, 1044));
    EXPECT_TRUE(AllZero(b.data(), 1570, 1572));
    // This bit pattern is the smallest positive normal float, an exact marker and not a rounded
    // number.
    EXPECT_EQ(U32(b.data(), ro::graph::kXStart), 0x00800000U);
    // Not set above: 3 is the default of a new descriptor.
    EXPECT_EQ(U16(b.data(), ro::graph::kYType), 3U);
    EXPECT_EQ(U16(b.data(), ro::graph::kLineWidth), 9U);
}

TEST(RecordLayout, ContourZonesAndPaletteAtTheirOffsets)
{
    ContourRecord r;
    r.TRANSFORM[2] = 12;
    r.COLOUR_ZONES[4].COLOURS = 5;
    r.BLUE[4] = 1.0F;
    r.LINE_WIDTH = 4;
    const auto b = Encoded(r);
    // Element 2 of an array of 16-bit values starts 2 * 2 = 4 bytes in.
    EXPECT_EQ(U16(b.data(), ro::contour::kTransform + 4), 12U);
    // A zone takes 12 bytes, so zone 4 starts at 4 * 12 = 48, and its COLOURS field lies 8 bytes
    // further.
    EXPECT_EQ(U32(b.data(), ro::contour::kZones + 48 + 8), 5U);
    // Element 4 of a float array starts 4 * 4 = 16 bytes in; 0x3F800000 is 1.0.
    EXPECT_EQ(U32(b.data(), ro::contour::kBlue + 16), 0x3F800000U);
    EXPECT_EQ(U16(b.data(), ro::contour::kLineWidth), 4U);
    EXPECT_TRUE(AllZero(b.data(), 1090, 1092));
    EXPECT_TRUE(AllZero(b.data(), 1262, 1264));
    EXPECT_TRUE(AllZero(b.data(), 1782, ro::kContourBytes));
}

TEST(RecordLayout, SmallRecordsAtTheirOffsets)
{
    ZLegendRecord z;
    z.POSITION = 4;
    std::strcpy(z.LABEL, "Z");
    const auto zb = Encoded(z);
    EXPECT_EQ(U16(zb.data(), ro::z_legend::kPosition), 4U);
    EXPECT_EQ(zb[80], 'Z');
    // The three gaps each end at a multiple of four, where the next field starts.
    EXPECT_TRUE(AllZero(zb.data(), 22, 24));
    EXPECT_TRUE(AllZero(zb.data(), 42, 44));
    EXPECT_TRUE(AllZero(zb.data(), 54, 56));

    VectorRecord v;
    v.Y[1] = 2.0F;
    v.SHOW = 1;
    const auto vb = Encoded(v);
    EXPECT_EQ(U32(vb.data(), 16), 0x40000000U);
    EXPECT_EQ(U32(vb.data(), 24), 1U);
    EXPECT_TRUE(AllZero(vb.data(), 2, 4));

    AddTextRecord t;
    t.FONT = 6;
    const auto tb = Encoded(t);
    EXPECT_EQ(U32(tb.data(), 36), 6U);
}

TEST(RecordLayout, DecodeOfEncodeGivesTheSameBytes)
{
    ContourRecord r;
    r.POINT_COUNT = -77;
    r.FACTOR[1] = 3.5F;
    std::strcpy(r.LEVEL_FILE, "levels.txt");
    const auto first = Encoded(r);
    ContourRecord back;
    back.Decode(first);
    // Comparing encodings covers the whole file form without needing a comparison operator on the
    // record.
    EXPECT_EQ(Encoded(back), first);
}

} // namespace

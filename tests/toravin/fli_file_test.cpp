// Packing of values, the file header and the colour chunk.
#include "toravin/byte_sink.h"
#include "toravin/fli_writer.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace toravin;
using Bytes = std::vector<std::uint8_t>;

TEST(PutValue, EveryKind)
{
    struct Case {
        std::int64_t value;
        int kind;
        Bytes bytes;
    };
    // Values outside a signed kind become 0 instead of being cut: -300 would otherwise leave 212.
    // An unsigned byte does wrap, 300 - 256 = 44, while a negative double word becomes 0. The
    // unknown kind 6 writes nothing.
    const Case cases[] = {
        {-1, kSignedByte, {255}},
        {-300, kSignedByte, {0}},
        {300, kByte, {44}},
        {-5, kSignedWord, {0xFB, 0xFF}},
        {-70000, kSignedWord, {0, 0}},
        {0x1234, kWord, {0x34, 0x12}},
        {-7, kDoubleWord, {0, 0, 0, 0}},
        {0x01020304, kDoubleWord, {4, 3, 2, 1}},
        {9, 6, {}},
    };
    for (const Case& c : cases) {
        // The filler 0xEE keeps an unwritten byte from passing as a zero.
        Bytes buffer(4, 0xEE);
        ByteSink sink{buffer.data(), buffer.size()};
        put_value(sink, c.value, c.kind);
        // Slicing at sink.offset checks the number of bytes written as well as their values.
        EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(sink.offset)), c.bytes)
            << c.value << " kind " << c.kind;
    }
}

TEST(FliHeaderLayout, FieldsAtTheirOffsets)
{
    FliHeader header;
    header.file_size = 0x11223344;
    header.magic = kMagicFli;
    header.frames = 3;
    header.width = 320;
    header.height = 200;
    header.speed = 0x12345;
    header.frame2_offset = 1000;
    const Bytes bytes = encode_fli_header(header);
    ASSERT_EQ(bytes.size(), 88u);
    // Speed fills only the word at offset 16, so 0x12345 is cut to 0x2345. The magic word is at
    // offset 4 and the width 320 = 0x140 at offset 8.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20),
              (Bytes{0x44, 0x33, 0x22, 0x11, 0x11, 0xAF, 3, 0, 0x40, 1, 200, 0, 8, 0, 0, 0, 0x45, 0x23, 0, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 80, bytes.end()), (Bytes{128, 0, 0, 0, 0xE8, 3, 0, 0}));
}

class ColourChunk : public testing::Test {
protected:
    // The tests change the shared settings, so each one starts from a fresh 20 x 10 setup.
    void SetUp() override { toravin_test::reset_settings(20, 10); }
    std::size_t make(const FrameRecord* a, const FrameRecord* b, const FrameRecord& c, Bytes& chunk)
    {
        toravin_test::MemoryOutput out;
        FliWriter writer(out);
        testing::internal::CaptureStdout();
        std::size_t size = writer.make_color_chunk(a, b, c);
        testing::internal::GetCapturedStdout();
        // Copied while the local writer still exists, as the pointer comes from it. Size 0 gives
        // an empty chunk.
        chunk.assign(writer.color_chunk(), writer.color_chunk() + size);
        return size;
    }
};

TEST_F(ColourChunk, FirstFrameHoldsOnePacketOfAll256Entries)
{
    FrameRecord frame;
    frame.colors.fill(pack_color(255, 128, 3));
    for (bool old_format : {false, true}) {
        settings().old_format = old_format;
        Bytes chunk;
        // Without earlier frames the whole table is written: 6 header bytes, 2 for the packet
        // count, skip and length, then 256 * 3 colour bytes, 778 in all. A length byte of 0 stands
        // for 256. The old format stores 6-bit levels, so 255, 128, 3 become 63, 32, 0.
        ASSERT_EQ(make(nullptr, nullptr, frame, chunk), 778u);
        EXPECT_EQ(chunk[4], old_format ? 11 : 4);
        EXPECT_EQ(Bytes(chunk.begin() + 6, chunk.begin() + 13),
                  old_format ? (Bytes{1, 0, 0, 0, 63, 32, 0}) : (Bytes{1, 0, 0, 0, 255, 128, 3}));
    }
}

TEST_F(ColourChunk, IndividualTablesWriteOnlyTheChangedStretch)
{
    settings().individual_tables = true;
    FrameRecord before, after;
    after.colors = before.colors;
    for (int i : {5, 6, 7})
        after.colors[i] = pack_color(i, i, i);
    Bytes chunk;
    // 6 + 2 + 2 + 3 * 3 = 19 bytes, padded to 20. The packet skips 5 entries and writes 3.
    ASSERT_EQ(make(&before, &before, after, chunk), 20u);
    EXPECT_EQ(chunk, (Bytes{20, 0, 0, 0, 4, 0, 1, 0, 5, 3, 5, 5, 5, 6, 6, 6, 7, 7, 7, 0}));

    settings().individual_tables = false;
    // With individual tables off, a later frame gets no colour chunk even though its table
    // differs.
    EXPECT_EQ(make(&before, &before, after, chunk), 0u);
}

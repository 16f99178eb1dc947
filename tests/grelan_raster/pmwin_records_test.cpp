// Wire and memory layouts: the 16-byte command, the 36-byte shared block, the object names.
#include "grelan/pmwin_command.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_shared_block.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds the value byte by byte, so the check does not depend on the host's byte order or on
// alignment. The top byte is widened to unsigned first, as shifting 0x80 or more by 24 would reach
// the sign bit of an int.
uint32_t WordAt(const uint8_t* bytes, size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 | uint32_t{bytes[offset + 3]} << 24;
}

TEST(PmWinCommandRecord, FourLittleEndianWordsAtFixedOffsets)
{
    const PmWinCommand c{PMWIN_CMD_OPEN_WINDOW, 19, PmWinCommand::PackSize(640, 480),
                         PmWinCommand::PackPosition(-1, 100)};
    const auto wire = c.Encode();
    EXPECT_EQ(WordAt(wire.data(), 0), 1u);
    EXPECT_EQ(WordAt(wire.data(), 4), 19u);
    EXPECT_EQ(WordAt(wire.data(), 8), 640u << 16 | 480u);
    // -1 is cut to 0xFFFF in the upper half and 100 stays in the lower, giving 0xFFFF0064.
    EXPECT_EQ(WordAt(wire.data(), 12), 0xFFFFu << 16 | 100u);
    const PmWinCommand back = PmWinCommand::Decode(wire);
    EXPECT_EQ(back.code, c.code);
    EXPECT_EQ(back.argument3, c.argument3);
}

TEST(PmWinSharedBlockRecord, EventFieldsLieAtTheirOffsets)
{
    // The four spare bytes start as zero and are checked last, to catch a write past the block.
    alignas(8) uint8_t bytes[PmWinSharedBlock::kSize + 4] = {};
    PmWinSharedBlock block(bytes);
    block.PublishLimits(1272, 946);
    EXPECT_EQ(WordAt(bytes, 24), 1272u);
    EXPECT_EQ(WordAt(bytes, 28), 946u);
    EXPECT_EQ(WordAt(bytes, 32), 1u);
    block.PostPointer(7, PMWIN_BUTTON2_CLICK, 320, -2);
    EXPECT_EQ(WordAt(bytes, 0), 320u);
    EXPECT_EQ(WordAt(bytes, 4), 0xFFFFFFFEu);
    EXPECT_EQ(WordAt(bytes, 8), 2u);
    EXPECT_EQ(WordAt(bytes, 12), 7u);
    EXPECT_EQ(WordAt(bytes, 16), 1u);
    block.PostKey(5, 0x3B00);
    // The key code is only 16 bits wide and the guard follows at offset 22, so reading a full word
    // here would mix the two.
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0x3B00);
    EXPECT_EQ(WordAt(bytes, 16), 2u);
    EXPECT_EQ(bytes[22] % 2, 0) << "slot guard released";
    EXPECT_EQ(WordAt(bytes, 36), 0u) << "nothing beyond 36 bytes";
}

// The numbers are padded to at least four and two digits, and longer ones are kept whole: 7
// becomes 0007, 123456 stays as it is.
TEST(PmWinNames, ProcessIdAndBitmapIdArePadded)
{
    EXPECT_EQ(PmWinPipeName(7), "\\PIPE\\PMWINDRV0007");
    EXPECT_EQ(PmWinSharedBlockName(7), "\\sharemem\\PMWINDRV0007");
    EXPECT_EQ(PmWinBitmapName(7, 1), "\\sharemem\\PMWINDRV0007.01");
    EXPECT_EQ(PmWinBitmapName(123456, 19), "\\sharemem\\PMWINDRV123456.19");
}

} // namespace

// Wire form of PmWinCommand: fields at offsets 0, 4, 8 and 12, little-endian.
#include "grelan/pmwin_command.h"

namespace {

// Turns a command into its 16 bytes and back, one byte at a time, so the result does not depend on
// the machine's byte order. Encode and Decode must keep the same field offsets, and the two
// packing functions fit a pair of numbers into one argument.
void PutInt32(uint8_t* at, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(v >> (8 * i));
}

int32_t GetInt32(const uint8_t* at)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(at[i]) << (8 * i);
    return static_cast<int32_t>(v);
}

int32_t PackHalves(int32_t high, int32_t low)
{
    // Each half keeps its low 16 bits: 800 and 600 give 0x03200258. Without the mask, a negative
    // low value would overwrite the high half.
    return static_cast<int32_t>((static_cast<uint32_t>(high) & 0xFFFFu) << 16 | (static_cast<uint32_t>(low) & 0xFFFFu));
}

} // namespace

PmWinCommand::Wire PmWinCommand::Encode() const
{
    Wire wire{};
    PutInt32(&wire[0], code);
    PutInt32(&wire[4], argument1);
    PutInt32(&wire[8], argument2);
    PutInt32(&wire[12], argument3);
    return wire;
}

PmWinCommand PmWinCommand::Decode(const Wire& wire)
{
    PmWinCommand c;
    c.code = GetInt32(&wire[0]);
    c.argument1 = GetInt32(&wire[4]);
    c.argument2 = GetInt32(&wire[8]);
    c.argument3 = GetInt32(&wire[12]);
    return c;
}

int32_t PmWinCommand::PackSize(int32_t width, int32_t height) { return PackHalves(width, height); }

int32_t PmWinCommand::PackPosition(int32_t x, int32_t y) { return PackHalves(x, y); }

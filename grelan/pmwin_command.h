// PmWinCommand: the 16-byte window-driver command, four little-endian int32 fields.
#pragma once

#include <array>
#include <cstdint>

struct PmWinCommand {
    int32_t code = 0; // the server acts on the low 8 bits
    int32_t argument1 = 0;
    int32_t argument2 = 0;
    int32_t argument3 = 0;

    static constexpr uint64_t kWireSize = 16;
    using Wire = std::array<uint8_t, kWireSize>;

    Wire Encode() const;
    static PmWinCommand Decode(const Wire& wire);

    // Argument packing of PMWIN_CMD_OPEN_WINDOW.
    static int32_t PackSize(int32_t width, int32_t height);
    static int32_t PackPosition(int32_t x, int32_t y);
};
static_assert(PmWinCommand::kWireSize == 4 * sizeof(int32_t));

// The codes one WM_CHAR reports: characters, the key table by modifier, Ctrl and Alt forms.
#include "grelan/window_server/pmwin_keys.h"

#include <gtest/gtest.h>

namespace {

// Checks the key codes that pmwin derives from a keyboard message or an accelerator command,
// without a window or a server. A table of message parameter pairs goes through
// CharMessageKeyCode, and nullopt stands for a message that reports nothing. Mp1 packs the flags
// into the low half and a repeat count of 1 with the scan code above it into the high half, so
// scan code 0x2D gives 0x2D01 there.
MPARAM Mp1(USHORT flags, uint8_t scanCode = 0) { return MPFROM2SHORT(flags, static_cast<USHORT>(1 | scanCode << 8)); }

struct CharCase {
    const char* what;
    MPARAM mp1;
    MPARAM mp2;
    std::optional<uint16_t> code;
};

TEST(KeyTable, CharMessagesReportTheDocumentedCodes)
{
    // Ctrl turns 0x63 into 0x03, and with Alt the scan code 0x2D moves to the high byte, 0x2D00;
    // without Alt the same scan code reports nothing.
    const CharCase cases[] = {
        {"character", Mp1(KC_CHAR), MPFROM2SHORT('a', 0), 'a'},
        {"release ignored", Mp1(KC_CHAR | KC_KEYUP), MPFROM2SHORT('a', 0), std::nullopt},
        {"plain F1", Mp1(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_F1), 0x3B00},
        {"Shift Left", Mp1(KC_VIRTUALKEY | KC_SHIFT), MPFROM2SHORT(0, VK_LEFT), 0x0034},
        {"Alt before Ctrl and Shift", Mp1(KC_VIRTUALKEY | KC_ALT | KC_CTRL | KC_SHIFT), MPFROM2SHORT(0, VK_F4), 0x6B00},
        {"Ctrl before Shift", Mp1(KC_VIRTUALKEY | KC_CTRL | KC_SHIFT), MPFROM2SHORT(0, VK_F12), 0x8A00},
        {"Shift F10", Mp1(KC_VIRTUALKEY | KC_SHIFT), MPFROM2SHORT(0, VK_F10), 0x5D00},
        {"virtual key not in the table", Mp1(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_SHIFT), std::nullopt},
        {"Ctrl with a character", Mp1(KC_CTRL), MPFROM2SHORT(0x63, 0), 0x0003},
        {"Alt with a scan code", Mp1(KC_ALT | KC_SCANCODE, 0x2D), MPFROM2SHORT(0, 0), 0x2D00},
        {"nothing to report", Mp1(KC_SCANCODE, 0x2D), MPFROM2SHORT(0, 0), std::nullopt},
    };
    for (const CharCase& c : cases)
        EXPECT_EQ(pmwin::CharMessageKeyCode(c.mp1, c.mp2), c.code) << c.what;
}

TEST(KeyTable, AcceleratorCommandsGiveFixedCodes)
{
    EXPECT_EQ(pmwin::AcceleratorKeyCode(257), 0x5D00);
    EXPECT_EQ(pmwin::AcceleratorKeyCode(258), 0x6B00);
    EXPECT_EQ(pmwin::AcceleratorKeyCode(259), 0x3B00); // F1, not a typed blank
    EXPECT_EQ(pmwin::AcceleratorKeyCode(260), 0x3C00); // F2, not a typed "!"
    EXPECT_EQ(pmwin::AcceleratorKeyCode(261), std::nullopt);
}

} // namespace

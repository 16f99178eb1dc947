// The window server's key table and the translation of WM_CHAR and accelerator commands.
#include "grelan/window_server/pmwin_keys.h"

#include <array>

namespace pmwin {
namespace {

struct KeyRow {
    USHORT virtualKey;
    uint16_t plain, shift, ctrl, alt;
};

constexpr USHORT VK_BACKTAB = 0x07;

// Searched in this order.
constexpr std::array<KeyRow, 24> kKeyTable{{
    {VK_ESC, 0x001B, 0x001B, 0x001B, 0x001B},    {VK_BACKTAB, 0x0F00, 0x0F00, 0x0F00, 0x0F00},
    {VK_PAGEUP, 0x4900, 0x0039, 0x8400, 0x9900}, {VK_PAGEDOWN, 0x5100, 0x0033, 0x7600, 0xA100},
    {VK_END, 0x4F00, 0x0031, 0x7500, 0x9F00},    {VK_HOME, 0x4700, 0x0037, 0x7700, 0x9700},
    {VK_LEFT, 0x4B00, 0x0034, 0x7300, 0x9B00},   {VK_UP, 0x4800, 0x0038, 0x8D00, 0x9800},
    {VK_RIGHT, 0x4D00, 0x0036, 0x7400, 0x9D00},  {VK_DOWN, 0x5000, 0x0032, 0x9100, 0xA000},
    {VK_INSERT, 0x5200, 0x0030, 0x9200, 0xA200}, {VK_DELETE, 0x5300, 0x002E, 0x9300, 0xA300},
    {VK_F1, 0x3B00, 0x5400, 0x5E00, 0x6800},     {VK_F2, 0x3C00, 0x5500, 0x5F00, 0x6900},
    {VK_F3, 0x3D00, 0x5600, 0x6000, 0x6A00},     {VK_F4, 0x3E00, 0x5700, 0x6100, 0x6B00},
    {VK_F5, 0x3F00, 0x5800, 0x6200, 0x6C00},     {VK_F6, 0x4000, 0x5900, 0x6300, 0x6D00},
    {VK_F7, 0x4100, 0x5A00, 0x6400, 0x6E00},     {VK_F8, 0x4200, 0x5B00, 0x6500, 0x6F00},
    {VK_F9, 0x4300, 0x5C00, 0x6600, 0x7000},     {VK_F10, 0x4400, 0x5D00, 0x6700, 0x7100},
    {VK_F11, 0x8500, 0x8700, 0x8900, 0x8B00},    {VK_F12, 0x8600, 0x8800, 0x8A00, 0x8C00},
}};

} // namespace

std::optional<uint16_t> VirtualKeyCode(USHORT virtualKey, USHORT keyFlags)
{
    for (const KeyRow& row : kKeyTable) {
        if (row.virtualKey != virtualKey)
            continue;
        if (keyFlags & KC_ALT)
            return row.alt;
        if (keyFlags & KC_CTRL)
            return row.ctrl;
        if (keyFlags & KC_SHIFT)
            return row.shift;
        return row.plain;
    }
    return std::nullopt;
}

std::optional<uint16_t> AcceleratorKeyCode(USHORT command)
{
    switch (command) {
    case 257: return 0x5D00;
    case 258: return kCloseKeyCode;
    // F1 and F2 report the codes the key table gives those keys, never the codes of a typed blank
    // or "!": the drawing thread opens the manual and the preview on these.
    case 259: return 0x3B00;
    case 260: return 0x3C00;
    default: return std::nullopt;
    }
}

// mp1: flags (low), repeat count, scan code (high byte); mp2: character (low), virtual key (high).
std::optional<uint16_t> CharMessageKeyCode(MPARAM mp1, MPARAM mp2)
{
    const USHORT flags = SHORT1FROMMP(mp1);
    const auto scanCode = static_cast<uint16_t>((mp1 >> 24) & 0xFF);
    const USHORT character = SHORT1FROMMP(mp2);
    const USHORT virtualKey = SHORT2FROMMP(mp2);
    if (flags & KC_KEYUP)
        return std::nullopt;
    if (flags & KC_CHAR)
        return character;
    if (flags & KC_VIRTUALKEY)
        return VirtualKeyCode(virtualKey, flags);
    if ((flags & KC_CTRL) && character != 0)
        return static_cast<uint16_t>(character & 0x1F);
    if ((flags & KC_ALT) && (flags & KC_SCANCODE))
        return static_cast<uint16_t>(scanCode << 8);
    return std::nullopt;
}

} // namespace pmwin

// Whole-bitmap fill and the RGB565 colour table entry.
#include "grelan/pmwin.h"

#include <cstring>

extern "C" {

// Fills a whole bitmap with one 16-bit pixel value and packs 8-bit colour components into 16-bit
// table entries. Both functions check their arguments first and write nothing when they return an
// error.
int32_t PmWinFillBitmap(PmWinBitmap* bitmap, uint32_t pixel)
{
    if (bitmap == nullptr || bitmap->pixels == nullptr)
        return PMWIN_ERR_BAD_BITMAP;
    const uint32_t pair = (pixel & 0xFFFFu) * 65537u; // the pixel in both halves
    const uint64_t whole = bitmap->size & ~uint64_t{3};
    uint8_t* p = bitmap->pixels;
    for (uint64_t at = 0; at < whole; at += 4)
        std::memcpy(p + at, &pair, 4);
    // For a size of 10, whole is 8 and this writes bytes 8 and 9.
    if (bitmap->size % 4 >= 2) {
        const auto single = static_cast<uint16_t>(pixel);
        std::memcpy(p + whole, &single, 2);
    }
    return PMWIN_OK;
}

int32_t PmWinSetLut16(uint16_t* table, uint32_t index, uint32_t r, uint32_t g, uint32_t b)
{
    index &= 0xFFFFu;
    r &= 0xFFFFu;
    g &= 0xFFFFu;
    b &= 0xFFFFu;
    if (index > 255)
        return PMWIN_ERR_BAD_INDEX;
    if (r > 255 || g > 255 || b > 255)
        return PMWIN_ERR_BAD_COMPONENT;
    if (table == nullptr)
        return PMWIN_ERR_BAD_INDEX;
    // Components 255, 128, 0 give 31 << 11 | 32 << 5 | 0, which is 0xFC00.
    table[index] = static_cast<uint16_t>((r / 8) << 11 | (g / 4) << 5 | (b / 8));
    return PMWIN_OK;
}

} // extern "C"

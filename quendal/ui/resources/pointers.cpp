// The icon of the graph windows and the About dialog (pointer 256) and the arrows of the navigation
// dialog's shift buttons, drawn as small pictures. The cursor-mode cross (144) and the busy
// pointers (303, 304) are shapes the window layer knows.
#include <cstdint>

#include "platform/pm/menu.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/resources/resources.h"

namespace resources {

namespace {

constexpr LONG kSize = 32;
constexpr std::uint32_t kClear = 0x00000000u;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlue = 0xFF1E50C8u;
constexpr std::uint32_t kRed = 0xFFC81E1Eu;

struct Canvas {
    pm::PointerImage image{kSize, kSize, std::vector<std::uint32_t>(kSize* kSize, kClear)};
    void Set(LONG x, LONG y, std::uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < kSize && y < kSize)
            image.argb[static_cast<std::size_t>(y * kSize + x)] = argb;
    }
    void Fill(LONG x0, LONG y0, LONG x1, LONG y1, std::uint32_t argb)
    {
        for (LONG y = y0; y <= y1; ++y)
            for (LONG x = x0; x <= x1; ++x)
                Set(x, y, argb);
    }
};

// A small plot: white page, axes and a rising curve with markers.
pm::PointerImage Icon()
{
    Canvas c;
    c.Fill(1, 1, 30, 30, kWhite);
    c.Fill(5, 3, 5, 27, kBlack);
    c.Fill(5, 27, 28, 27, kBlack);
    for (LONG x = 6; x <= 28; ++x)
        c.Set(x, 26 - (x - 6) * (x - 6) / 22, kBlue);
    for (LONG x : {10, 17, 24})
        c.Fill(x - 1, 25 - (x - 6) * (x - 6) / 22, x + 1, 27 - (x - 6) * (x - 6) / 22, kRed);
    return c.image;
}

// A filled triangle pointing up or down, in the text colour of a button.
pm::PointerImage Arrow(bool up)
{
    constexpr LONG kArrowSize = 16;
    pm::PointerImage image{kArrowSize, kArrowSize, std::vector<std::uint32_t>(kArrowSize * kArrowSize, kClear)};
    for (LONG row = 0; row < 8; ++row) {
        const LONG y = up ? 4 + row : 11 - row;
        for (LONG x = 7 - row; x <= 8 + row; ++x)
            image.argb[static_cast<std::size_t>(y * kArrowSize + x)] = kBlack;
    }
    return image;
}

} // namespace

void RegisterPointers()
{
    pm::RegisterPointer(ids::kPointerIcon, Icon());
    pm::RegisterPointer(ids::kPointerArrowUp, Arrow(true));
    pm::RegisterPointer(ids::kPointerArrowDown, Arrow(false));
}

} // namespace resources

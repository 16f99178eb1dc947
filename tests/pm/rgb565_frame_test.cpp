// An attached RGB565 bitmap as the screen takes it: the frame shows what Qt's own mirroring and
// conversion of the bitmap show, pixel for pixel.
#include "platform/pm/qt/rgb565_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Builds the reference picture with Qt alone. The bitmap stores its bottom row first, so the rows
// are mirrored vertically before the conversion to RGB32.
QImage AsQtConvertsIt(const pm::AttachedPixels& p)
{
    // The stride counts pixels, while QImage wants bytes: 37 pixels a row make 74 bytes.
    return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, static_cast<qsizetype>(p.stride) * 2,
                  QImage::Format_RGB16)
        .mirrored(false, true)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(Rgb565Frame, EveryColourAndBothOrientationsAsQtShowsThem)
{
    std::srand(17);
    // 65536 values fill a 256 x 256 picture exactly, so each RGB565 value is converted once.
    std::vector<std::uint16_t> every(65536);
    for (std::size_t i = 0; i < every.size(); ++i)
        every[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint16_t> noise(37 * 23);
    for (std::uint16_t& v : noise)
        v = static_cast<std::uint16_t>(std::rand());
    // The third case has rows of 37 pixels of which 30 belong to the picture, so stepping by the
    // width instead of the stride would shear it.
    const struct {
        const char* name;
        pm::AttachedPixels pixels;
    } cases[] = {
        {"every colour", {every.data(), 256, 256, 256}},
        {"odd size", {noise.data(), 37, 23, 37}},
        {"rows longer than the picture", {noise.data(), 30, 20, 37}},
        {"one pixel", {noise.data(), 1, 1, 1}},
    };
    // One frame serves all the cases, so FillFrame also has to resize a frame that is already
    // filled.
    QImage frame;
    for (const auto& c : cases) {
        pm::FillFrame(c.pixels, frame);
        EXPECT_EQ(frame.format(), QImage::Format_RGB32) << c.name;
        EXPECT_TRUE(frame == AsQtConvertsIt(c.pixels)) << c.name;
    }
}

TEST(Rgb565Frame, AFrameOfTheSizeIsFilledInPlace)
{
    const std::uint16_t first[4] = {0xF800, 0xF800, 0x001F, 0x001F}; // bottom row red, top row blue
    const std::uint16_t second[4] = {0x07E0, 0x07E0, 0xFFFF, 0xFFFF};
    QImage frame;
    pm::FillFrame({first, 2, 2, 2}, frame);
    const uchar* bits = frame.constBits();
    // Image row 0 is the bitmap's last row, first[2] and first[3]: 0x001F becomes opaque blue.
    EXPECT_EQ(frame.pixel(0, 0), 0xFF0000FFU);
    EXPECT_EQ(frame.pixel(1, 1), 0xFFFF0000U);
    pm::FillFrame({second, 2, 2, 2}, frame);
    EXPECT_EQ(frame.constBits(), bits);
    EXPECT_EQ(frame.pixel(0, 0), 0xFFFFFFFFU);
    EXPECT_EQ(frame.pixel(0, 1), 0xFF00FF00U);
}

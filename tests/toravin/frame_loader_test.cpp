// The frame loader: placement in the frame, border colour, stable slots of -I, doubling.
#include "toravin/frame_loader.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace toravin;

TEST(Placement, OriginPerMode)
{
    struct Case {
        Placement mode;
        std::int64_t position, frame, image, origin;
    };
    // Centring halves the difference: (320 - 321) / 2 is 0, where a shift would give -1. FromEnd
    // counts back from the far edge: 640 - 100 - 10 = 530. The position of 3000000000 needs 64-bit
    // arithmetic throughout.
    const Case cases[] = {
        {Placement::Centred, 0, 320, 300, 10},  {Placement::Centred, 0, 320, 321, 0}, // cut toward zero
        {Placement::Centred, 0, 320, 330, -5},  {Placement::FromEnd, 10, 640, 100, 530},
        {Placement::FromStart, 7, 640, 100, 7}, {Placement::FromStart, 3000000000LL, 640, 100, 3000000000LL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placement_origin(static_cast<int>(c.mode), c.position, c.frame, c.image), c.origin);
}

class FrameLoader : public testing::Test {
protected:
    void SetUp() override { toravin_test::reset_settings(20, 10); }

    // An image file of one colour with a differently coloured first column.
    std::string write_image(const std::string& name, int width, int height, std::array<std::uint8_t, 3> fill,
                            std::array<std::uint8_t, 3> first)
    {
        std::vector<std::uint8_t> rgb;
        // Both arrays are lvalues of one type, so the conditional refers to the array itself and
        // not to a copy; begin() and end() therefore belong together.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rgb.insert(rgb.end(), (x == 0 ? first : fill).begin(), (x == 0 ? first : fill).end());
        const std::string path = folder_.File(name);
        toravin_test::write_bytes(path, toravin_test::ppm_bytes(width, height, rgb));
        return path;
    }

    FrameRecord load(const std::string& path)
    {
        FrameRecord frame;
        testing::internal::CaptureStdout();
        load_frame(path, 0, frame);
        testing::internal::GetCapturedStdout();
        return frame;
    }

    // Each test gets its own fixture object and with it its own folder.
    TemporaryFolder folder_;
};

TEST_F(FrameLoader, LargerImageIsCutAndCentred)
{
    settings().individual_tables = true;
    // The colour table is remembered between loads, so it is reset here lest slots from another
    // test decide the indices.
    reset_individual_remapping();
    const FrameRecord frame = load(write_image("wide.ppm", 30, 4, {255, 0, 0}, {0, 255, 0}));
    // x0 = (20 - 30) / 2 = -5: the green first column is cut off; rows 3..6 hold the image.
    const std::uint32_t red = pack_color(255, 0, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            // The slot given to red is not fixed, so image pixels are compared through the table.
            // Border pixels must be index 0 itself.
            const std::uint8_t index = frame.pixels[y * 20 + x];
            if (y >= 3 && y < 7)
                EXPECT_EQ(frame.colors[index], red) << x << "," << y;
            else
                EXPECT_EQ(index, 0) << x << "," << y;
        }
}

TEST_F(FrameLoader, BorderColourSwapsEntryZeroAndKeepsTheImageLook)
{
    settings().individual_tables = true;
    // The image is 10 wide in a frame of 20, so x0 = 5: pixel 0 is border and pixel 5 the first
    // image pixel. Swapping entries 0 and 5 must also swap the image's indices, or blue would
    // change its look.
    settings().border_color = 5;
    reset_individual_remapping();
    const FrameRecord frame = load(write_image("small.ppm", 10, 10, {0, 0, 255}, {0, 0, 255}));
    // The border shows what entry 5 held; the image still shows blue.
    EXPECT_EQ(frame.pixels[0], 0);
    EXPECT_EQ(frame.colors[frame.pixels[5]], pack_color(0, 0, 255));
    EXPECT_NE(frame.pixels[5], 0);
}

TEST_F(FrameLoader, IndividualTablesKeepAColourInItsSlot)
{
    settings().individual_tables = true;
    reset_individual_remapping();
    const FrameRecord first = load(write_image("a.ppm", 20, 10, {0, 0, 0}, {200, 10, 10}));
    // No reset between the two loads: the second must find the first one's table. This image has
    // no black, and its green is new.
    const FrameRecord second = load(write_image("b.ppm", 20, 10, {10, 200, 10}, {200, 10, 10}));
    EXPECT_EQ(first.pixels[1], 0); // black takes slot 0: the remembered table starts black
    // A colour shared by both frames keeps its index, so its pixels do not count as changed.
    EXPECT_EQ(first.pixels[0], second.pixels[0]);
    EXPECT_EQ(second.colors[second.pixels[0]], pack_color(200, 10, 10));
    EXPECT_EQ(second.colors[second.pixels[1]], pack_color(10, 200, 10));
    EXPECT_EQ(second.colors[first.pixels[1]], pack_color(0, 0, 0)); // the old slot keeps black
}

TEST(DoubleImage, EveryPixelTwiceAndABlackRowBehindEachRow)
{
    RgbImage image;
    image.width = 2;
    image.height = 1;
    image.count = 2;
    image.rgb = {1, 2, 3, 4, 5, 6};
    // The image is changed in place. 4 * 2 pixels of 3 bytes make 24: the doubled row takes the
    // first 12 and the black row the last 12.
    double_image(image);
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgb, (PixelBuffer{1, 2, 3, 1, 2, 3, 4, 5, 6, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

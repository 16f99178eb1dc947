// The octree quantiser: palettes of small images, colour depth, limits and non-fitting pixels.
#include "toravin/octree.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace toravin;

namespace {

// Builds a one-row picture from packed colours, whose lowest byte is red, followed by green and
// blue.
RgbImage image_of(const std::vector<std::uint32_t>& colors)
{
    RgbImage image;
    image.width = static_cast<std::int32_t>(colors.size());
    image.height = 1;
    image.count = image.width;
    for (std::uint32_t c : colors)
        for (int shift : {0, 8, 16})
            image.rgb.push_back(static_cast<std::uint8_t>(c >> shift));
    return image;
}

struct Quantised {
    std::vector<std::uint8_t> indices;
    ColorTable table;
    int colors;
    std::string printed;
};

// Runs the whole sequence on the shared tree: empty it, count the pixels of source, finish the
// table, then map the other image. The order matters, since mapping uses the tree that source
// left; a colour of mapped that source lacks may find no branch there.
Quantised build_and_map(const RgbImage& source, const RgbImage& mapped)
{
    testing::internal::CaptureStdout();
    octree_reset();
    octree_add_pixels(source);
    finish_color_table();
    Quantised q;
    // quantize_pixels writes one index per pixel through a bare pointer, so the space must exist
    // before the call.
    q.indices.resize(static_cast<std::size_t>(mapped.count));
    q.colors = quantize_pixels(mapped, q.indices.data(), q.table);
    q.printed = testing::internal::GetCapturedStdout();
    return q;
}

} // namespace

class Quantiser : public testing::Test {
protected:
    // Tests below change color_depth, max_colors or node_limit and do not restore them; without
    // this the next test would run with their values.
    void SetUp() override { toravin_test::reset_settings(); }
};

TEST_F(Quantiser, OneColourGivesOnePaletteColourEverywhere)
{
    const RgbImage image = image_of(std::vector<std::uint32_t>(50, pack_color(10, 200, 30)));
    Quantised q = build_and_map(image, image);
    EXPECT_EQ(q.colors, 1);
    for (std::uint32_t entry : q.table)
        EXPECT_EQ(entry, pack_color(10, 200, 30));
    EXPECT_EQ(q.printed.find("non-fitting"), std::string::npos);
}

TEST_F(Quantiser, TwoColoursSplitOnTheRedTopBitAreLevelOneLeaves)
{
    // 200 has its top bit set and 20 has not, while green and blue agree, so the root's children
    // already separate the two. The dark red gets index 0 although it comes second in the image:
    // the numbers follow the branches, not the order of appearance.
    const RgbImage image = image_of({pack_color(200, 5, 5), pack_color(20, 5, 5), pack_color(200, 5, 5)});
    Quantised q = build_and_map(image, image);
    EXPECT_EQ(q.colors, 2);
    EXPECT_EQ(q.indices, (std::vector<std::uint8_t>{1, 0, 1}));
    EXPECT_EQ(q.table[0], pack_color(20, 5, 5));
    EXPECT_EQ(q.table[1], pack_color(200, 5, 5));
}

TEST_F(Quantiser, ReducedDepthMergesColoursThatDifferOnlyInLowBits)
{
    // At 5 bits the low three are dropped: 8 (00001000) and 15 (00001111) share 00001, and both
    // become 8 rather than the mean of the two.
    settings().color_depth = 5;
    const RgbImage image = image_of({pack_color(8, 8, 8), pack_color(15, 15, 15)});
    Quantised q = build_and_map(image, image);
    EXPECT_EQ(q.colors, 1);
    EXPECT_EQ(q.table[0], pack_color(8, 8, 8));
    EXPECT_EQ(q.indices, (std::vector<std::uint8_t>{0, 0}));
}

TEST_F(Quantiser, MissingBranchMapsToTheNearestColourAndIsReported)
{
    // The root tells colours apart by the top bits of red, green and blue: black and (100, 20, 20)
    // have none of them set, (250, 250, 250) has all three.
    const RgbImage source = image_of({pack_color(0, 0, 0), pack_color(250, 250, 250), pack_color(100, 20, 20)});
    // (200, 20, 20) finds no branch at the root: the nearest child holds black and (100, 20, 20).
    const RgbImage frame = image_of({pack_color(200, 20, 20), pack_color(250, 250, 250)});
    Quantised q = build_and_map(source, frame);
    EXPECT_EQ(q.table[q.indices[0]], pack_color(100, 20, 20));
    EXPECT_EQ(q.table[q.indices[1]], pack_color(250, 250, 250));
    // One of the two mapped pixels does not fit, hence 50 %.
    EXPECT_NE(q.printed.find(" Quantize: 1 non-fitting pixel(s) = 50.0000 %"), std::string::npos) << q.printed;
}

TEST_F(Quantiser, EqualAndNearlyEqualRowsCountAndMapLikeTheSamePixelsInOneRow)
{
    // Bands of rows that differ from the row above in a moving dot, between rows of noise, with
    // more colours than the tree keeps and a node limit that stops the tree early; no colour has
    // the blue top bit, which the mapped image's columns of magenta have, so that they map as
    // non-fitting.
    settings().node_limit = 16;
    std::mt19937 random(5);
    RgbImage image;
    image.width = 37, image.height = 24, image.count = 37 * 24;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Rows 5, 11, 17 and 23 are noise. The dot moves 7 columns per row and wraps at 37:
            // column 7 in row 1, 14 in row 2, 5 in row 6.
            const bool noise = y % 6 == 5, moving_dot = x == y * 7 % 37;
            // 0x7FFFFF clears the top bit of blue in the noise; the other colours have blue 7.
            const std::uint32_t c = noise        ? static_cast<std::uint32_t>(random()) & 0x7FFFFF
                                    : moving_dot ? pack_color(y * 9, 255, 7)
                                                 : pack_color(x / 5 * 30, y / 6 * 60, 7);
            for (int shift : {0, 8, 16})
                image.rgb.push_back(static_cast<std::uint8_t>(c >> shift));
        }
    // The same 888 pixels laid out as one row have no row above them to be equal to, which makes
    // this the reference result.
    RgbImage one_row = image;
    one_row.width = image.count, one_row.height = 1;
    RgbImage frame = image, frame_row = one_row;
    // i / 3 is the pixel, its remainder by 37 the column and its quotient the row. Columns 3, 10,
    // 17, 24 and 31 turn magenta in 18 of the 24 rows: 5 * 18 = 90, the count expected below.
    for (std::size_t i = 0; i < frame.rgb.size(); i += 3)
        if (i / 3 % 37 % 7 == 3 && i / 3 / 37 % 4 != 0) // columns of three rows in four
            for (RgbImage* mapped : {&frame, &frame_row})
                mapped->rgb[i] = 255, mapped->rgb[i + 1] = 0, mapped->rgb[i + 2] = 255;

    const Quantised rows = build_and_map(image, frame);
    const Quantised flat = build_and_map(one_row, frame_row);
    EXPECT_EQ(rows.colors, flat.colors);
    EXPECT_EQ(rows.table, flat.table);
    EXPECT_EQ(rows.indices, flat.indices);
    EXPECT_NE(rows.printed.find(" Quantize: 90 non-fitting pixel(s)"), std::string::npos) << rows.printed;
    EXPECT_EQ(rows.printed, flat.printed);
}

TEST_F(Quantiser, ColourLimitIsKeptAndUnusedEntriesRepeatEntryZero)
{
    settings().max_colors = 9;
    std::vector<std::uint32_t> colors;
    // The masks keep the low 8 bits, so the colours repeat after 256 steps of i: 256 different
    // ones, 16 times each, must come down to at most 9.
    for (int i = 0; i < 4096; ++i)
        colors.push_back(pack_color((i * 37) & 0xFF, (i * 91) & 0xFF, (i * 13) & 0xFF));
    const RgbImage image = image_of(colors);
    Quantised q = build_and_map(image, image);
    EXPECT_LE(q.colors, 9);
    EXPECT_GE(q.colors, 2);
    for (int i = q.colors; i < 256; ++i)
        EXPECT_EQ(q.table[i], q.table[0]);
    for (std::uint8_t index : q.indices)
        EXPECT_LT(index, q.colors);
}

TEST_F(Quantiser, UpToTheColourLimitEveryColourIsKeptExactly)
{
    // Red alone makes the 256 colours distinct, so they are exactly as many as the table has
    // entries.
    std::vector<std::uint32_t> colors;
    for (int i = 0; i < 256; ++i)
        colors.push_back(pack_color(i, (i * 7) & 0xFF, 255 - i));
    const RgbImage image = image_of(colors);
    Quantised q = build_and_map(image, image);
    EXPECT_EQ(q.colors, 256);
    // Looks the colour up through its index, since the table need not be in the order of the
    // image.
    for (std::size_t i = 0; i < colors.size(); ++i)
        EXPECT_EQ(q.table[q.indices[i]], colors[i]) << i;
}

TEST_F(Quantiser, ColourTableFileReadsBackAsTheSameColours)
{
    const RgbImage image = image_of({pack_color(1, 2, 3), pack_color(200, 100, 50), pack_color(9, 250, 9)});
    // The result is ignored: the call is made for the colour table it leaves in the shared state,
    // from which write_color_table takes its colours.
    build_and_map(image, image);
    TemporaryFolder folder;
    const std::string path = folder.File("table.ppm");
    toravin_test::MemoryOutput out;
    ASSERT_EQ(write_color_table(out), 1);
    toravin_test::write_bytes(path, out.bytes);
    const std::string& text = out.bytes;
    // rfind at position 0 tests for a prefix. The two lines starting with # must be skipped as
    // comments when the file is read back.
    EXPECT_EQ(text.rfind("P3\n3 1\n255\n#   r   g   b    index\n#---------------------\n", 0), 0u) << text;

    RgbImage back;
    testing::internal::CaptureStdout();
    ASSERT_EQ(read_image(back, path), 1);
    testing::internal::GetCapturedStdout();
    // Sets leave the order of the colours open, which the file need not share with the image.
    std::set<std::vector<std::uint8_t>> expected, found;
    for (int i = 0; i < 3; ++i) {
        expected.insert({image.rgb.begin() + 3 * i, image.rgb.begin() + 3 * i + 3});
        found.insert({back.rgb.begin() + 3 * i, back.rgb.begin() + 3 * i + 3});
    }
    EXPECT_EQ(found, expected);
}

namespace {

// An image of width x height whose pixel (x, y) is colour(x, y).
template <typename Colour>
RgbImage painted(int width, int height, Colour colour)
{
    // colour is called three times per pixel, once for each channel, so a callable with state,
    // such as the random one below, gives each channel a new draw.
    RgbImage image;
    image.width = width, image.height = height, image.count = width * height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift : {0, 8, 16})
                image.rgb.push_back(static_cast<std::uint8_t>(colour(x, y) >> shift));
    return image;
}

} // namespace

TEST_F(Quantiser, KeptRunsMapLikeThePixelsTheyWereTakenFrom)
{
    // Runs longer than a run word holds, blocks of equal rows, dots, and colours the tree does not
    // hold (the blue top bit only in the mapped image), which map as non-fitting.
    settings().node_limit = 16;
    const auto plot = [](int x, int y) -> std::uint32_t {
        // Magenta falls on 12 columns of rows 4, 13, 22 and 31, which makes 48 pixels.
        if (y % 9 == 4 && x % 50 == 7)
            return pack_color(255, 0, 255);
        if (y / 3 % 4 == 1 && x == y * 13 % 600)
            return pack_color(y * 5, 255, 7);
        // The first 520 pixels of a row without dots are one long run; the part to the right
        // changes its green every 10 rows.
        return x < 520 ? pack_color(255, 255, 127) : pack_color(0, y / 10 * 60, 0);
    };
    // The same picture with magenta replaced by the background, so that the tree built from it
    // holds no colour with the blue top bit.
    const RgbImage source = painted(600, 40, [&](int x, int y) {
        const std::uint32_t c = plot(x, y);
        return c == pack_color(255, 0, 255) ? pack_color(255, 255, 127) : c;
    });
    const RgbImage mapped = painted(600, 40, plot);

    RunStore& store = run_store();
    store.reset(2, kKeptRunsBudget);
    testing::internal::CaptureStdout();
    octree_reset();
    octree_add_pixels(source);
    ImageRuns* runs = store.open(2, mapped);
    ASSERT_NE(runs, nullptr);
    // The runs are written as a walk of the tree pass writes them; the counts go to a tree that
    // is built anew below.
    octree_add_pixels(mapped, runs);
    store.close(2);
    // The mapped image was counted too, magenta included. Without this reset its colours would
    // have branches of their own, and the non-fitting case would go untested.
    octree_reset();
    octree_add_pixels(source);
    finish_color_table();
    const KeptImage* kept = store.find(2);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->width, 600);
    EXPECT_EQ(kept->height, 40);
    Quantised from_pixels, from_runs;
    from_pixels.indices.resize(600 * 40);
    from_runs.indices.resize(600 * 40);
    from_pixels.colors = quantize_pixels(mapped, from_pixels.indices.data(), from_pixels.table);
    // This text also holds whatever was printed while the tree was built, hence the cut at "
    // Quantize" in the comparison below.
    const std::string pixels_printed = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    from_runs.colors = quantize_runs(*kept, from_runs.indices.data(), from_runs.table);
    const std::string runs_printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(from_runs.indices, from_pixels.indices);
    EXPECT_EQ(from_runs.table, from_pixels.table);
    EXPECT_EQ(from_runs.colors, from_pixels.colors);
    EXPECT_NE(runs_printed.find("non-fitting"), std::string::npos) << runs_printed;
    EXPECT_EQ(runs_printed, pixels_printed.substr(pixels_printed.find(" Quantize")));
    // The store is shared by the whole process, so it is emptied for the tests that follow.
    store.reset(0, 0);
}

TEST_F(Quantiser, TheRunStoreKeepsOnlyImagesWhoseRunsPayAndFitItsBudget)
{
    std::mt19937 random(3);
    const RgbImage noise = painted(64, 64, [&](int, int) { return static_cast<std::uint32_t>(random()) & 0xFFFFFF; });
    const RgbImage many = painted(64, 64, [](int x, int y) { return pack_color(x * 4, y / 8 * 30, 9); });
    const RgbImage bands = painted(64, 64, [](int x, int y) { return pack_color(x / 16 * 60, y / 8 * 30, 9); });
    // Offers one image to the store. open may return null, close is called either way, and find
    // tells whether the runs were kept.
    const auto keep = [](RunStore& store, int number, const RgbImage& image) {
        ImageRuns* runs = store.open(number, image);
        if (runs)
            octree_add_pixels(image, runs);
        store.close(number);
        return store.find(number) != nullptr;
    };
    testing::internal::CaptureStdout();
    octree_reset();
    RunStore& store = run_store();
    // The bands: 8 blocks of 8 equal rows, each two block words and 4 runs (96 bytes), and 32
    // colours (128 bytes).
    store.reset(6, 500);
    EXPECT_FALSE(keep(store, 1, noise)) << "a run per pixel saves nothing";
    EXPECT_FALSE(keep(store, 2, many)) << "512 colours do not fit the colour slots";
    // An image of bands takes 96 + 128 = 224 bytes: two make 448 and fit into 500, a third would
    // make 672. The two images refused before must not have used up the budget.
    EXPECT_TRUE(keep(store, 3, bands));
    EXPECT_TRUE(keep(store, 4, bands));
    EXPECT_FALSE(keep(store, 5, bands)) << "beyond the budget";
    EXPECT_FALSE(keep(store, 7, bands)) << "not in the list";
    // The refusals in between must not push out the images already kept.
    ASSERT_TRUE(store.find(3) && store.find(4));
    EXPECT_EQ(store.find(4)->colors.size(), 32u);
    store.reset(6, 500);
    EXPECT_EQ(store.find(3), nullptr) << "a new list forgets the last one";
    testing::internal::GetCapturedStdout();
}

TEST_F(Quantiser, ImagesCountAlikeWhetherTheirRunsAreKeptOrNot)
{
    // A plot of few colours with blocks of equal rows, a picture of more colours than the runs
    // keep, and a plot with colours the first images lack; counted with and without keeping their
    // runs, in a store that holds them all or fills up within the first image, at the full and a
    // reduced colour depth, and with a node limit that stops the tree early.
    const RgbImage plot = painted(120, 30, [](int x, int y) {
        if (x == y * 4 || x == 119 - y * 3)
            return pack_color(200, y * 8, 0);
        return y / 5 % 2 ? pack_color(255, 255, 255) : pack_color(x / 30 * 80, 128, 128);
    });
    // x * 2 and y * 8 stay below 256, so the 120 * 30 pixels have 3600 different colours.
    const RgbImage many = painted(120, 30, [](int x, int y) { return pack_color(x * 2, y * 8, (x + y) % 3 * 100); });
    const RgbImage later =
        painted(120, 30, [](int x, int y) { return x % 40 == y ? pack_color(7, 7, 250) : pack_color(255, 255, 255); });
    const struct {
        const char* name;
        int color_depth;
        int node_limit;
        std::size_t budget;
    } cases[] = {
        {"every image kept", 8, 512, kKeptRunsBudget},
        {"store full within the first image", 8, 512, 300},
        {"reduced colour depth", 4, 512, kKeptRunsBudget},
        {"node limit", 8, 16, kKeptRunsBudget},
    };
    for (const auto& c : cases) {
        settings().color_depth = c.color_depth;
        settings().node_limit = c.node_limit;
        settings().verbose = 2;
        // Counts the three images into an emptied tree and returns the palette with the printed
        // text. The images are counted whether or not there are runs to write: the pointer is null
        // without keep, and also when open refuses an image.
        const auto count = [&](bool keep) {
            RunStore& store = run_store();
            store.reset(3, c.budget);
            testing::internal::CaptureStdout();
            octree_reset();
            int number = 0;
            for (const RgbImage* image : {&plot, &many, &later}) {
                ++number;
                octree_add_pixels(*image, keep ? store.open(number, *image) : nullptr);
                store.close(number);
            }
            finish_color_table();
            return std::pair{octree().palette, testing::internal::GetCapturedStdout()};
        };
        const auto kept = count(true);
        // Checked before count(false), whose reset empties the store. With 300 bytes the runs of
        // the first image do not fit, so find must return null there.
        EXPECT_EQ(run_store().find(1) != nullptr, c.budget == kKeptRunsBudget) << c.name;
        EXPECT_EQ(kept, count(false)) << c.name;
    }
    run_store().reset(0, 0);
}

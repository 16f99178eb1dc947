// The frame loader: read, quantise, keep colour slots stable, swap the border colour, place.
#include "toravin/frame_loader.h"

#include "toravin/failure.h"
#include "toravin/settings.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace toravin {
namespace {

// Turns an image into a frame of palette indices: the pixels come from the run store or the file,
// are quantised, optionally renumbered to stable slots, have index 0 exchanged with the border
// colour, and are then placed in the frame. The renumbering keeps its table and slot ages between
// calls, so frames must be loaded in sequence and the state reset before an unrelated sequence.
// The working buffers are static as well, so load_frame cannot run in two threads at once.
struct IndividualRemapping {
    ColorTable remembered{};
    // Number of remapped frames since the slot was last used; 0 means that the latest one used it.
    std::array<std::uint32_t, 256> ages{};
};

IndividualRemapping& remapping()
{
    static IndividualRemapping state;
    return state;
}

// Exchanges the table entries and the matching pixels together, so the picture looks the same
// while the border colour moves to index 0, the value place_image puts in the margins. With border
// 5, pixels 0 become 5, pixels 5 become 0 and the others stay. border must be a valid table index.
void swap_border_color(PixelBuffer& indices, ColorTable& table, int border)
{
    if (border == 0)
        return;
    std::swap(table[0], table[border]);
    const auto b = static_cast<std::uint8_t>(border);
    for (std::uint8_t& index : indices)
        index = index == 0 ? b : index == b ? 0 : index;
}

int count_used_indices(const PixelBuffer& indices)
{
    std::array<bool, 256> used{};
    for (std::uint8_t index : indices)
        used[index] = true;
    return static_cast<int>(std::count(used.begin(), used.end(), true));
}

// Equal sizes are not enough: an offset can still shift the image, so both origins must be 0 as
// well.
bool image_fills_frame(const RgbImage& image)
{
    const ConverterSettings& options = settings();
    return image.width == options.width && image.height == options.height &&
           placement_origin(static_cast<int>(options.placement_x), options.offset_x, options.width, image.width) == 0 &&
           placement_origin(static_cast<int>(options.placement_y), options.offset_y, options.height, image.height) == 0;
}

// Copies the visible part of the image into the frame; the rest of the frame is index 0.
void place_image(const PixelBuffer& indices, const RgbImage& image, PixelBuffer& frame)
{
    const ConverterSettings& options = settings();
    const std::int64_t frame_width = options.width, frame_height = options.height;
    const std::int64_t x0 =
        placement_origin(static_cast<int>(options.placement_x), options.offset_x, frame_width, image.width);
    const std::int64_t y0 =
        placement_origin(static_cast<int>(options.placement_y), options.offset_y, frame_height, image.height);
    // Clips the image to the frame. A 400-pixel image centred in a 320-pixel frame has x0 = -40,
    // which gives columns 0 to 320 and a source that starts at image column 40.
    const std::int64_t first_column = std::max<std::int64_t>(0, x0);
    const std::int64_t last_column = std::min<std::int64_t>(frame_width, x0 + image.width);
    const std::int64_t first_row = std::max<std::int64_t>(0, y0);
    const std::int64_t last_row = std::min<std::int64_t>(frame_height, y0 + image.height);
    // With no overlap the ranges below would have negative lengths, so the frame becomes all
    // border here.
    if (first_column >= last_column || first_row >= last_row) {
        std::fill(frame.begin(), frame.end(), 0);
        return;
    }
    std::uint8_t* out = frame.data();
    // The frame buffer may still hold an earlier picture, so the margins are cleared explicitly on
    // all four sides.
    std::fill(out, out + first_row * frame_width, 0);
    std::fill(out + last_row * frame_width, out + frame_height * frame_width, 0);
    for (std::int64_t y = first_row; y < last_row; ++y) {
        std::uint8_t* row = out + y * frame_width;
        const std::uint8_t* source = indices.data() + (y - y0) * image.width + (first_column - x0);
        std::fill(row, row + first_column, 0);
        std::memcpy(row + first_column, source, static_cast<std::size_t>(last_column - first_column));
        std::fill(row + last_column, row + frame_width, 0);
    }
}

} // namespace

std::int64_t placement_origin(int placement, std::int64_t position, std::int64_t frame_size, std::int64_t image_size)
{
    switch (static_cast<Placement>(placement)) {
    case Placement::FromStart: return position;
    // position is the distance from the far edge: frame 320, image 100 and position 10 give 210.
    case Placement::FromEnd: return frame_size - position - image_size;
    case Placement::Centred: break;
    }
    // Centring ignores position. The division rounds toward zero, so a 323-pixel image in a
    // 320-pixel frame starts at -1.
    return (frame_size - image_size) / 2;
}

void reset_individual_remapping() { remapping() = IndividualRemapping{}; }

void remap_individual_table(std::uint8_t* indices, ColorTable& table, std::int64_t pixel_count, int color_count)
{
    IndividualRemapping& state = remapping();
    std::array<bool, 256> taken{};
    std::array<int, 256> slot_of;
    slot_of.fill(-1);
    // First pass: each colour takes the lowest free slot that already holds it. It must finish for
    // all colours before the second pass, or a new colour could take a slot that a later colour
    // would have matched.
    for (int i = 0; i < color_count; ++i) {
        for (int slot = 0; slot < 256; ++slot) {
            if (!taken[slot] && state.remembered[slot] == table[i]) {
                slot_of[i] = slot;
                taken[slot] = true;
                break;
            }
        }
    }
    // Second pass: each new colour replaces the slot unused for longest, the lowest one on a tie.
    // This leaves recently used colours in place in case they return.
    for (int i = 0; i < color_count; ++i) {
        if (slot_of[i] >= 0)
            continue;
        int oldest = -1;
        for (int slot = 0; slot < 256; ++slot)
            if (!taken[slot] && (oldest < 0 || state.ages[slot] > state.ages[oldest]))
                oldest = slot;
        if (oldest < 0)
            abort_run("Error remapping image\n");
        slot_of[i] = oldest;
        taken[oldest] = true;
    }
    // Indices at or above color_count have no slot and become 0.
    for (std::int64_t p = 0; p < pixel_count; ++p)
        indices[p] = static_cast<std::uint8_t>(slot_of[indices[p]] < 0 ? 0 : slot_of[indices[p]]);
    // The new colours are stored before table is overwritten, since table is still in the old
    // order here. Slots this frame does not use keep their earlier colours, so they cause no table
    // change between frames.
    for (int i = 0; i < color_count; ++i)
        state.remembered[slot_of[i]] = table[i];
    table = state.remembered;
    for (int slot = 0; slot < 256; ++slot)
        state.ages[slot] = taken[slot] ? 0 : state.ages[slot] + 1;
}

void double_image(RgbImage& image)
{
    // Doubled in 64 bits, so the size check sees the true values.
    const std::int64_t width = std::int64_t{image.width} * 2, height = std::int64_t{image.height} * 2;
    RgbImage doubled;
    if (!set_image_geometry(doubled, width, height))
        abort_run("error allocating %lld bytes\n", static_cast<long long>(width * height));
    // The zero fill supplies the black rows; the loop writes only the even ones.
    doubled.rgb.assign(static_cast<std::size_t>(doubled.count) * 3, 0);
    for (std::int32_t y = 0; y < image.height; ++y) {
        const std::uint8_t* source = image.rgb.data() + std::size_t(y) * image.width * 3;
        std::uint8_t* target = doubled.rgb.data() + std::size_t(2 * y) * width * 3;
        for (std::int32_t x = 0; x < image.width; ++x, source += 3, target += 6) {
            std::memcpy(target, source, 3);
            std::memcpy(target + 3, source, 3);
        }
    }
    image = std::move(doubled);
}

void load_frame(const std::string& name, int number, FrameRecord& frame)
{
    const ConverterSettings& options = settings();
    std::printf("Load '%s'\n", name.c_str());
    static RgbImage image; // buffers are reused from frame to frame
    static PixelBuffer indices;
    const KeptImage* kept = run_store().find(number);
    // A kept image needs only its geometry here, since quantize_runs takes its colours and runs
    // from the store.
    if (kept) {
        if (!set_image_geometry(image, kept->width, kept->height))
            abort_run("error reading '%s'\n", name.c_str());
    } else if (!read_image(image, name)) {
        abort_run("error reading '%s'\n", name.c_str());
    }
    // The colour table is built from this image alone, and before doubling, so the inserted black
    // rows do not take part in it.
    if (options.individual_tables) {
        octree_reset();
        octree_add_pixels(image);
        finish_color_table();
    }
    if (options.double_images)
        double_image(image);
    // An image that fills the frame exactly is quantised straight into it.
    frame.pixels.resize(static_cast<std::size_t>(options.width) * options.height);
    // Must follow the doubling, which changes the size being compared.
    const bool fills_frame = image_fills_frame(image);
    PixelBuffer& target = fills_frame ? frame.pixels : indices;
    target.resize(static_cast<std::size_t>(image.count));
    int color_count =
        kept ? quantize_runs(*kept, target.data(), frame.colors) : quantize_pixels(image, target.data(), frame.colors);
    if (options.individual_tables)
        remap_individual_table(target.data(), frame.colors, image.count, color_count);
    // Comes after the remapping, which has already remembered its table. The swap alters only the
    // frame's copy, so the next frame is still matched against the unswapped slots.
    swap_border_color(target, frame.colors, options.border_color);
    if (options.verbose >= 1)
        std::printf(" %d color(s) used\n", count_used_indices(target));
    if (!fills_frame)
        place_image(indices, image, frame.pixels);
    free_image(image);
}

} // namespace toravin

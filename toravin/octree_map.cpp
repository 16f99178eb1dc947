// Mapping pixels to palette indices through the finished octree; the colour-table file.
#include "toravin/octree.h"

#include "toravin/color_cache.h"
#include "toravin/pixel_runs.h"
#include "toravin/settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

namespace toravin {
namespace {

struct Mapping {
    std::uint8_t index;
    bool non_fitting;
};

Mapping map_color(const OctreeNode* node, unsigned r, unsigned g, unsigned b)
{
    while (!node->leaf) {
        const unsigned bit = 0x80u >> node->level;
        const OctreeNode* child = node->children[((r & bit) ? 4 : 0) | ((g & bit) ? 2 : 0) | ((b & bit) ? 1 : 0)];
        if (!child)
            break;
        node = child;
    }
    if (node->leaf)
        return {node->index, false};
    // The branch is missing: follow the nearest child by the largest channel difference.
    while (!node->leaf) {
        const OctreeNode* nearest = nullptr;
        int nearest_distance = 256;
        for (const OctreeNode* child : node->children) {
            if (!child)
                continue;
            int distance = std::max({std::abs(child->mean_red - static_cast<int>(r)),
                                     std::abs(child->mean_green - static_cast<int>(g)),
                                     std::abs(child->mean_blue - static_cast<int>(b))});
            if (distance < nearest_distance) {
                nearest = child;
                nearest_distance = distance;
            }
        }
        if (!nearest)
            break;
        node = nearest;
    }
    return {node->index, true};
}

using MappingCache = ColorCache<Mapping, 16>;

Mapping cached_mapping(MappingCache& cache, const OctreeNode* root, std::uint32_t color)
{
    auto& entry = cache.slot(color);
    if (!cache.holds(entry, color))
        cache.claim(entry, color, map_color(root, color & 0xFF, (color >> 8) & 0xFF, color >> 16));
    return entry.value;
}

// Fills a run of indices that ends before `end`. Most runs of a picture are too short for a call
// to memset to pay: where the image leaves room they are written in pieces of 16 bytes that may
// reach past the run, since runs and rows are filled in order and what lies behind a run is written
// after it.
void fill_indices(std::uint8_t* indices, const std::uint8_t* end, std::uint8_t index, std::size_t run)
{
    constexpr std::size_t kPiece = 16;
    if (run > 64 || static_cast<std::size_t>(end - indices) < run + kPiece - 1) {
        std::memset(indices, index, run);
        return;
    }
    const std::uint64_t word = index * 0x0101010101010101u;
    for (std::size_t i = 0; i < run; i += kPiece) {
        std::memcpy(indices + i, &word, 8);
        std::memcpy(indices + i + 8, &word, 8);
    }
}

// Maps an image's runs to indices. walk(visit_run, visit_row) calls visit_run(y, key, first pixel,
// length) for the runs of each block of equal rows, then visit_row(y, repeats), from the top;
// mapper_for(by_colour) gives the function from a run's key to its Mapping, by_colour mapping a
// colour.
template <typename Walk, typename MapperFor>
int quantize_walk(Walk walk, MapperFor mapper_for, std::size_t width, std::int64_t count, std::uint8_t* indices,
                  ColorTable& table)
{
    const OctreeState& tree = octree();
    std::int64_t non_fitting = 0;
    if (tree.root) {
        // The mapping is a pure function of the colour and the finished tree; the cache only saves
        // tree walks, and it lasts as long as the tree, so a common table serves every frame.
        static MappingCache cache;
        static std::uint64_t cached_tree = 0;
        if (cached_tree != tree.version) {
            cache.clear();
            cached_tree = tree.version;
        }
        const auto map = mapper_for([&](std::uint32_t color) { return cached_mapping(cache, tree.root, color); });
        std::int64_t row_non_fitting = 0;
        walk(
            [&](std::size_t y, auto key, std::size_t first, std::size_t run) {
                const Mapping m = map(key);
                fill_indices(indices + y * width + first, indices + count, m.index, run);
                row_non_fitting += m.non_fitting ? std::int64_t(run) : 0;
            },
            [&](std::size_t y, std::size_t repeats) {
                const std::uint8_t* row = indices + y * width;
                for (std::size_t k = 1; k < repeats; ++k)
                    std::memcpy(indices + (y + k) * width, row, width);
                non_fitting += row_non_fitting * static_cast<std::int64_t>(repeats);
                row_non_fitting = 0;
            });
    }
    if (non_fitting > 0)
        std::printf(" Quantize: %lld non-fitting pixel(s) = %.4f %%\n", static_cast<long long>(non_fitting),
                    100.0 * static_cast<double>(non_fitting) / static_cast<double>(count));
    table = tree.palette;
    return tree.color_count;
}

} // namespace

int quantize_pixels(const RgbImage& image, std::uint8_t* indices, ColorTable& table)
{
    const std::size_t width = static_cast<std::size_t>(image.width);
    const auto walk = [&](auto visit_run, auto visit_row) {
        for_each_row_block(image.rgb.data(), width, static_cast<std::size_t>(image.height),
                           [&](std::size_t y, std::size_t repeats) {
                               for_each_pixel_run(image.rgb.data() + y * width * 3, width,
                                                  [&](std::uint32_t color, std::size_t first, std::size_t run) {
                                                      visit_run(y, color, first, run);
                                                  });
                               visit_row(y, repeats);
                           });
    };
    return quantize_walk(
        walk, [](auto by_color) { return by_color; }, width, image.count, indices, table);
}

int quantize_runs(const KeptImage& image, std::uint8_t* indices, ColorTable& table)
{
    const auto walk = [&](auto visit_run, auto visit_row) { image.for_each_block(visit_row, visit_run); };
    // Each of the image's colours is mapped once; its runs name it by its slot.
    const auto mapper_for = [&](auto by_color) {
        std::array<Mapping, ImageRuns::kMostColors> by_slot{};
        for (std::size_t slot = 0; slot < image.colors.size(); ++slot)
            by_slot[slot] = by_color(image.colors[slot]);
        return [by_slot](std::size_t slot) { return by_slot[slot]; };
    };
    return quantize_walk(walk, mapper_for, static_cast<std::size_t>(image.width),
                         std::int64_t{image.width} * image.height, indices, table);
}

int write_color_table(ByteOutput& output)
{
    const OctreeState& tree = octree();
    std::string text = "P3\n" + std::to_string(tree.color_count) + " 1\n255\n";
    text += "#   r   g   b    index\n#---------------------\n";
    for (int i = 0; i < tree.color_count; ++i) {
        const std::uint32_t c = tree.palette[i];
        char line[64];
        std::snprintf(line, sizeof line, "  %3u %3u %3u  # %d\n", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, i);
        text += line;
    }
    return output.write(text) ? 1 : 0;
}

} // namespace toravin

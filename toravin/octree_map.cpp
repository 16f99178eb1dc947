// Mapping pixels to palette indices through the finished octree; the colour-table file.
#include "toravin/octree.h"

#include "toravin/color_cache.h"
#include "toravin/settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace toravin {
namespace {

struct Mapping {
    std::uint8_t index = 0;
    bool non_fitting = false;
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

} // namespace

int quantize_pixels(const RgbImage& image, std::uint8_t* indices, ColorTable& table)
{
    const OctreeState& tree = octree();
    std::int64_t non_fitting = 0;
    if (tree.root) {
        // The mapping is a pure function of the colour; the cache only saves tree walks.
        static ColorCache<Mapping, 16> cache;
        cache.clear();
        const std::uint8_t* p = image.rgb.data();
        const std::uint8_t* end = p + static_cast<std::size_t>(image.count) * 3;
        while (p < end) {
            const std::uint8_t r = p[0], g = p[1], b = p[2];
            const std::uint8_t* q = pixel_run_end(p, end);
            const std::size_t run = static_cast<std::size_t>(q - p) / 3;
            const std::uint32_t color = pack_color(r, g, b);
            auto& entry = cache.slot(color);
            if (!cache.holds(entry, color))
                cache.claim(entry, color, map_color(tree.root, r, g, b));
            const Mapping m = entry.value;
            std::memset(indices, m.index, run);
            indices += run;
            non_fitting += m.non_fitting ? static_cast<std::int64_t>(run) : 0;
            p = q;
        }
    }
    if (non_fitting > 0)
        std::printf(" Quantize: %lld non-fitting pixel(s) = %.4f %%\n", static_cast<long long>(non_fitting),
                    100.0 * static_cast<double>(non_fitting) / image.count);
    table = tree.palette;
    return tree.color_count;
}

int write_color_table(std::FILE* output)
{
    const OctreeState& tree = octree();
    std::fprintf(output, "P3\n%d 1\n255\n", tree.color_count);
    std::fprintf(output, "#   r   g   b    index\n#---------------------\n");
    for (int i = 0; i < tree.color_count; ++i) {
        const std::uint32_t c = tree.palette[i];
        std::fprintf(output, "  %3u %3u %3u  # %d\n", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, i);
    }
    return std::ferror(output) ? 0 : 1;
}

} // namespace toravin

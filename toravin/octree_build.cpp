// Counting pixels into the octree and scanning images for the common palette.
#include "toravin/octree.h"

#include "toravin/failure.h"
#include "toravin/color_cache.h"
#include "toravin/pixel_runs.h"
#include "toravin/settings.h"

#include <array>
#include <span>

namespace toravin {
namespace {

inline int child_slot(unsigned r, unsigned g, unsigned b, int level)
{
    const unsigned bit = 0x80u >> level;
    return ((r & bit) ? 4 : 0) | ((g & bit) ? 2 : 0) | ((b & bit) ? 1 : 0);
}

OctreeNode* new_node(OctreeState& tree, int level)
{
    OctreeNode& node = tree.nodes.emplace_back();
    node.level = static_cast<std::uint8_t>(level);
    ++tree.level_counts[level];
    return &node;
}

// Adds `weight` equal pixels; true when a node was created on the way.
bool add_pixel(OctreeState& tree, unsigned r, unsigned g, unsigned b, std::uint64_t weight)
{
    bool created = false;
    if (!tree.root) {
        tree.root = new_node(tree, 0);
        created = true;
    }
    OctreeNode* node = tree.root;
    for (int level = 0;; ++level) {
        node->pixel_count += weight;
        node->red_sum += r * weight;
        node->green_sum += g * weight;
        node->blue_sum += b * weight;
        if (level >= tree.depth)
            return created;
        OctreeNode*& child = node->children[child_slot(r, g, b, level)];
        if (!child) {
            child = new_node(tree, level + 1);
            ++node->child_count;
            created = true;
        }
        node = child;
    }
}

void limit_depth(OctreeState& tree, int node_limit)
{
    for (int level = 0; level < tree.depth; ++level) {
        if (tree.level_counts[level] >= node_limit) {
            tree.depth = level;
            return;
        }
    }
}

// Counts of colours whose path already exists, added to the tree later in one walk per colour.
// Exact where it matters: such pixels create no node, the sums do not depend on the order, and a
// later walk stops at a depth no deeper than the one the pixel saw, while every level down to the
// final depth is still reached (the depth only shrinks). Nodes below it are never used.
class PendingColors {
public:
    PendingColors() { cache_.clear(); }

    // Adds `weight` pixels of a colour seen lately; false for a colour not in the cache, which
    // is then entered with nothing pending (the caller walks its first pixel).
    bool add(OctreeState& tree, std::uint32_t color, std::uint64_t weight)
    {
        auto& entry = cache_.slot(color);
        if (cache_.holds(entry, color)) {
            entry.value += weight;
            return true;
        }
        release(tree, entry);
        cache_.claim(entry, color, 0);
        return false;
    }

    void flush(OctreeState& tree)
    {
        cache_.for_each_used([&](Cache::Entry& entry) { release(tree, entry); });
        cache_.clear();
    }

private:
    using Cache = ColorCache<std::uint64_t, 14, true>;

    void release(OctreeState& tree, Cache::Entry& entry)
    {
        if (cache_.in_use(entry) && entry.value > 0) {
            const std::uint32_t c = entry.color;
            add_pixel(tree, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, entry.value);
        }
        entry.value = 0;
    }

    static inline Cache cache_;
};

int count_nodes(const OctreeNode* node, int depth)
{
    int total = 1;
    if (!node->leaf && node->level < depth)
        for (const OctreeNode* child : node->children)
            if (child)
                total += count_nodes(child, depth);
    return total;
}

} // namespace

OctreeState& octree()
{
    static OctreeState state;
    return state;
}

void octree_reset()
{
    OctreeState& tree = octree();
    tree.root = nullptr;
    tree.reducible = nullptr;
    tree.nodes.clear();
    tree.level_counts.fill(0);
    tree.depth = kMaxLevel;
    ++tree.version;
}

void octree_add_pixels(const RgbImage& image, ImageRuns* keep)
{
    OctreeState& tree = octree();
    const ConverterSettings& options = settings();
    const unsigned channel_mask = (0xFFu << (8 - options.color_depth)) & 0xFFu;
    const std::uint32_t mask = channel_mask | channel_mask << 8 | channel_mask << 16;
    ++tree.version;
    // A colour not seen lately walks now: it may create nodes and so limit the depth.
    auto walk_first_pixel = [&](std::uint32_t color) {
        if (add_pixel(tree, color & 0xFF, (color >> 8) & 0xFF, color >> 16, 1))
            limit_depth(tree, options.node_limit);
    };
    PendingColors pending;
    auto add_run = [&](std::uint32_t color, std::uint64_t pixels) {
        if (pending.add(tree, color, pixels))
            return;
        walk_first_pixel(color);
        if (pixels > 1)
            pending.add(tree, color, pixels - 1);
    };
    // The runs that are kept look up their colour's slot anyway: while they do, the pixels after
    // each colour's first are counted by slot and added when the image is walked, as pending
    // colours are.
    std::array<std::uint64_t, ImageRuns::kMostColors> slot_pixels{};
    auto add_kept_run = [&](std::uint32_t color, std::size_t run, std::uint64_t pixels) {
        const std::size_t known = keep->colors().size();
        const std::size_t slot = keep->add_run(color, run);
        if (slot < known) {
            slot_pixels[slot] += pixels;
            return true;
        }
        if (slot == ImageRuns::kMostColors)
            return false;
        walk_first_pixel(color & mask);
        slot_pixels[slot] = pixels - 1;
        return true;
    };
    // The sums do not depend on the order of the pixels, and the rows of a block of equal rows
    // hold no colour that the block's first row has not walked: the block is counted in one go.
    const std::size_t width = static_cast<std::size_t>(image.width);
    for_each_row_block(image.rgb.data(), width, static_cast<std::size_t>(image.height),
                       [&](std::size_t y, std::size_t repeats) {
                           if (keep)
                               keep->add_block(repeats);
                           for_each_pixel_run(image.rgb.data() + y * width * 3, width,
                                              [&](std::uint32_t color, std::size_t, std::size_t run) {
                                                  const std::uint64_t pixels = run * repeats;
                                                  if (!keep || !keep->complete() || !add_kept_run(color, run, pixels))
                                                      add_run(color & mask, pixels);
                                              });
                       });
    pending.flush(tree);
    if (keep) {
        const std::span<const std::uint32_t> colors = keep->colors();
        for (std::size_t slot = 0; slot < colors.size(); ++slot) {
            const std::uint32_t c = colors[slot] & mask;
            if (slot_pixels[slot] > 0)
                add_pixel(tree, c & 0xFF, (c >> 8) & 0xFF, c >> 16, slot_pixels[slot]);
        }
    }
    for (int level = tree.depth + 1; level <= kMaxLevel; ++level)
        tree.level_counts[level] = 0;
    if (options.verbose >= 2) {
        std::printf(" Octree - node count (%d):", tree.depth);
        for (int count : tree.level_counts)
            std::printf(" %d", count);
        std::printf("\n");
    }
}

void normalize_counters()
{
    // The counters are 64 bits wide and need no carrying; what remains is the size report.
    const OctreeState& tree = octree();
    if (settings().verbose >= 2 && tree.root)
        std::printf(" Octree - total size: %d\n", count_nodes(tree.root, tree.depth));
}

void scan_image(const std::string& name, int number)
{
    std::printf("Scanning '%s'\n", name.c_str());
    static RgbImage image;
    if (!read_image(image, name))
        abort_run("Error processing '%s'\n", name.c_str());
    RunStore& store = run_store();
    octree_add_pixels(image, store.open(number, image));
    if (number > 0)
        store.close(number);
    normalize_counters();
    free_image(image);
}

} // namespace toravin

// Counting pixels into the octree and scanning images for the common palette.
#include "toravin/octree.h"

#include "toravin/failure.h"
#include "toravin/settings.h"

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

int count_nodes(const OctreeNode* node, int depth)
{
    int total = 1;
    if (!node->leaf && node->level < depth)
        for (const OctreeNode* child : node->children)
            if (child)
                total += count_nodes(child, depth);
    return total;
}

}  // namespace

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
}

void octree_add_pixels(const RgbImage& image)
{
    OctreeState& tree = octree();
    const ConverterSettings& options = settings();
    const unsigned mask = (0xFFu << (8 - options.color_depth)) & 0xFFu;
    const std::uint8_t* p = image.rgb.data();
    const std::uint8_t* end = p + static_cast<std::size_t>(image.count) * 3;
    while (p < end) {
        const std::uint8_t r = p[0], g = p[1], b = p[2];
        // A run of equal pixels is counted at once: after its first pixel no node can be
        // created, and the depth only changes after a pixel that created one.
        const std::uint8_t* q = p + 3;
        while (q < end && q[0] == r && q[1] == g && q[2] == b)
            q += 3;
        const std::uint64_t run = static_cast<std::uint64_t>(q - p) / 3;
        if (add_pixel(tree, r & mask, g & mask, b & mask, 1))
            limit_depth(tree, options.node_limit);
        if (run > 1)
            add_pixel(tree, r & mask, g & mask, b & mask, run - 1);
        p = q;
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

void scan_image(const std::string& name)
{
    std::printf("Scanning '%s'\n", name.c_str());
    RgbImage image;
    if (!read_image(image, name))
        abort_run("Error processing '%s'\n", name.c_str());
    octree_add_pixels(image);
    normalize_counters();
    free_image(image);
}

}  // namespace toravin

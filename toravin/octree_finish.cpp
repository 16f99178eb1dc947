// Folding and reducing the octree until its leaves fit the colour limit, then numbering them.
#include "toravin/octree.h"

#include "toravin/failure.h"
#include "toravin/settings.h"

#include <algorithm>

namespace toravin {
namespace {

// Pre-order walk; a reducible node goes to the front of the list and its children are visited
// too, so every node's descendants stand before it.
void collect_reducible(OctreeState& tree, OctreeNode* node)
{
    // Nodes below the depth are cut off without loss, because add_pixel has added their pixels to
    // the sums of each node on the path.
    if (node->level >= tree.depth) {
        node->leaf = 1;
        ++tree.leaf_count;
        return;
    }
    node->leaf = 0;
    if (node->level >= tree.leaf_level && node->level <= tree.reduce_to_level && node->child_count != 0) {
        node->next_reducible = tree.reducible;
        tree.reducible = node;
    }
    for (OctreeNode* child : node->children)
        if (child)
            collect_reducible(tree, child);
}

bool children_are_leaves(const OctreeNode* node)
{
    for (const OctreeNode* child : node->children)
        if (child && !child->leaf)
            return false;
    return true;
}

// Since descendants stand first in the list, one pass folds a whole chain of single children from
// the bottom up. leaf_count stays as it is: one leaf replaces another.
void fold_single_child_nodes(OctreeState& tree)
{
    OctreeNode** link = &tree.reducible;
    while (*link) {
        OctreeNode* node = *link;
        if (node->child_count == 1 && children_are_leaves(node)) {
            node->leaf = 1;
            *link = node->next_reducible;
        } else {
            link = &node->next_reducible;
        }
    }
}

void reduce_smallest_node(OctreeState& tree)
{
    OctreeNode** best = nullptr;
    // Walking the links rather than the nodes lets the winner be unhooked without a search for its
    // predecessor. Equal counts keep the node found first.
    for (OctreeNode** link = &tree.reducible; *link; link = &(*link)->next_reducible) {
        const OctreeNode* node = *link;
        if (children_are_leaves(node) && (!best || node->pixel_count < (*best)->pixel_count))
            best = link;
    }
    if (!best) {
        print_error("Internal error: ZERO reduce\n");
        throw RunAborted();
    }
    OctreeNode* chosen = *best;
    chosen->leaf = 1;
    *best = chosen->next_reducible;
    // The children stop being leaves and the node becomes one: with 3 children the count falls by
    // 2.
    tree.leaf_count -= chosen->child_count - 1;
}

std::uint8_t rounded_mean(std::uint64_t sum, std::uint64_t count)
{
    // Needs a count above zero. Adding 0.5 before the truncating cast rounds to nearest: sum 5
    // over 2 pixels gives 3.0, so 3.
    double mean = static_cast<double>(sum) * (1.0 / static_cast<double>(count)) + 0.5;
    return static_cast<std::uint8_t>(mean > 255.0 ? 255.0 : mean);
}

void assign_color_indices(OctreeState& tree, OctreeNode* node)
{
    if (node->pixel_count > 0) {
        node->mean_red = rounded_mean(node->red_sum, node->pixel_count);
        node->mean_green = rounded_mean(node->green_sum, node->pixel_count);
        node->mean_blue = rounded_mean(node->blue_sum, node->pixel_count);
    }
    // The walk ends at the topmost leaf of each path, so old leaves beneath a folded node get no
    // palette entry.
    if (node->leaf || node->level >= tree.depth) {
        if (tree.color_count >= 256) {
            print_error("Internal error: more than 256 colors\n");
            throw RunAborted();
        }
        node->index = static_cast<std::uint8_t>(tree.color_count);
        tree.palette[tree.color_count++] = pack_color(node->mean_red, node->mean_green, node->mean_blue);
        node->leaf = 1;
        ++tree.level_counts[node->level];
        return;
    }
    for (OctreeNode* child : node->children)
        if (child)
            assign_color_indices(tree, child);
}

} // namespace

// Expects node counts per level from the counting phase and replaces them with leaf counts,
// besides possibly lowering the depth.
void finish_color_table()
{
    OctreeState& tree = octree();
    const ConverterSettings& options = settings();
    const int reduce_levels = options.reduce_levels < 0 ? 0 : options.reduce_levels;

    tree.leaf_level = tree.depth - 1;
    // Finds the last level before the node count reaches the limit. With a limit of 256 and level
    // 4 the first to hold 300 nodes, leaf_level is 3; two reduce levels then give reduce_to_level
    // 5 and depth 6.
    for (int level = 1; level <= tree.depth - 1; ++level) {
        if (tree.level_counts[level] >= options.max_colors) {
            tree.leaf_level = level - 1;
            break;
        }
    }
    tree.reduce_to_level = tree.leaf_level + reduce_levels;
    if (tree.reduce_to_level >= tree.depth) {
        // The range would pass the deepest inner level, so it slides up: depth 8, leaf_level 7 and
        // two reduce levels become levels 5 to 7.
        tree.reduce_to_level = tree.depth - 1;
        tree.leaf_level = std::max(0, tree.reduce_to_level - reduce_levels);
    } else {
        tree.depth = tree.reduce_to_level + 1;
    }

    tree.leaf_count = 0;
    tree.reducible = nullptr;
    if (tree.root)
        collect_reducible(tree, tree.root);
    fold_single_child_nodes(tree);
    while (tree.leaf_count > options.max_colors)
        reduce_smallest_node(tree);

    // Folding and renumbering change what a colour maps to, so mappings cached earlier must no
    // longer match.
    ++tree.version;
    tree.palette.fill(0);
    tree.color_count = 0;
    tree.level_counts.fill(0);
    if (tree.root)
        assign_color_indices(tree, tree.root);
    if (options.verbose >= 1)
        std::printf(" Number of colors: %d\n", tree.color_count);
    if (options.verbose >= 2) {
        std::printf(" Octree - leaf count (%d):", tree.depth);
        for (int count : tree.level_counts)
            std::printf(" %d", count);
        std::printf("\n");
    }
    // Unused entries repeat the first colour; for an empty tree they stay zero.
    for (int i = tree.color_count; i < 256; ++i)
        tree.palette[i] = tree.palette[0];
}

} // namespace toravin

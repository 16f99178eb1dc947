// The octree quantiser: counts pixels into a depth-limited octree and folds it into a palette.
#pragma once

#include "toravin/byte_output.h"
#include "toravin/image_reader.h"
#include "toravin/image_runs.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

namespace toravin {

// Palette entries are red | green << 8 | blue << 16.
using ColorTable = std::array<std::uint32_t, 256>;

inline std::uint32_t pack_color(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; }

struct OctreeNode {
    std::uint8_t leaf = 0;
    std::uint8_t level = 0;
    std::uint8_t index = 0;
    std::uint8_t mean_red = 0, mean_green = 0, mean_blue = 0;
    std::uint8_t child_count = 0; // non-empty child slots
    std::uint64_t pixel_count = 0;
    std::uint64_t red_sum = 0, green_sum = 0, blue_sum = 0;
    OctreeNode* children[8] = {}; // slot = 4 * red bit + 2 * green bit + blue bit of the level
    OctreeNode* next_reducible = nullptr;
};

inline constexpr int kMaxLevel = 8;

// Tree state of the process. Invariant after finish_color_table: every path from the root ends
// at a leaf that holds a palette index, and no more leaves exist than the colour limit.
struct OctreeState {
    OctreeNode* root = nullptr;
    std::deque<OctreeNode> nodes; // owns every node; addresses stay valid while it grows
    std::array<int, kMaxLevel + 1> level_counts{};
    int depth = kMaxLevel;
    int leaf_level = 0;
    int reduce_to_level = 0;
    int leaf_count = 0;
    OctreeNode* reducible = nullptr;
    int color_count = 0;
    ColorTable palette{};
    std::uint64_t version = 0; // grows whenever the tree changes: mappings cached for one tree
};

OctreeState& octree();

void octree_reset();
// Reads, counts and frees one image, keeping its runs as image `number` of the run store when it
// can (0: not kept); an unreadable image aborts the run.
void scan_image(const std::string& name, int number = 0);
// Counts the image's pixels into the tree; with `keep`, also writes its runs there.
void octree_add_pixels(const RgbImage& image, ImageRuns* keep = nullptr);
void normalize_counters();
void finish_color_table();
// One palette index per pixel into indices (count bytes); copies the palette; returns the
// number of colours.
int quantize_pixels(const RgbImage& image, std::uint8_t* indices, ColorTable& table);
// The same for an image kept as runs.
int quantize_runs(const KeptImage& image, std::uint8_t* indices, ColorTable& table);
// The palette as a one-row ASCII PPM; 1 when every write succeeded.
int write_color_table(ByteOutput& output);

} // namespace toravin

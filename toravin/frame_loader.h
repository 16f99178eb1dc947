// Turning one image file into a frame of palette indices with its colour table.
#pragma once

#include "toravin/octree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toravin {

struct FrameRecord {
    PixelBuffer pixels; // frame width * height indices, rows from the top
    ColorTable colors{};
};

// Clears the remembered table and slot ages of individual quantising (-I).
void reset_individual_remapping();

// Reads, quantises and places the image into the frame; failures abort the run. An image the run
// store kept as image `number` is taken from there instead of its file.
void load_frame(const std::string& name, int number, FrameRecord& frame);

// Renumbers indices so that colours keep the slots they had in earlier frames (-I).
void remap_individual_table(std::uint8_t* indices, ColorTable& table, std::int64_t pixel_count, int color_count);

// Every pixel twice side by side, and a black row behind every row (-W).
void double_image(RgbImage& image);

// Where the image's first column (or row) lands in the frame, in 64 bits: it may lie outside.
std::int64_t placement_origin(int placement, std::int64_t position, std::int64_t frame_size, std::int64_t image_size);

} // namespace toravin

// Reading PBM, PGM, PPM and FBM images, directly or through a filter, into RGB pixels.
#pragma once

#include "toravin/pixel_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toravin {

class ImageStream;

// Pixels row after row from the top, each red, green, blue; empty when no image is held.
struct RgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t count = 0; // width * height
    PixelBuffer rgb;
};

inline constexpr int kMagicEmpty = -1;
inline constexpr int kMagicUnknown = 0;
inline constexpr int kMagicFbm = 1000;

// Largest pixel buffer accepted: width * height * 3 must fit a signed 32-bit number.
inline constexpr std::int64_t kMaxImageBytes = 0x7FFFFFFF;

// The limit that set_image_geometry applies, kMaxImageBytes unless lowered (the fuzz target keeps
// its images small).
std::int64_t& image_bytes_limit();

// 1 on success, 0 on failure (message printed). Reads through the filter as the settings say.
int read_image(RgbImage& image, const std::string& name);

int free_image(RgbImage& image);

// 1 when the name has a directory entry of any kind.
int file_exists(const std::string& name);

// Parses a whole image held in memory (the fuzz target's entry).
int read_image_from_memory(RgbImage& image, const std::uint8_t* data, std::size_t size);

// 1..6 for P1..P6, kMagicFbm, kMagicUnknown, or kMagicEmpty (message printed).
int read_magic(ImageStream& stream);

int read_pnm(RgbImage& image, ImageStream& stream, int magic);
int read_fbm(RgbImage& image, ImageStream& stream);

// Sets width, height and count after checking that the pixel buffer fits; 0 with a message.
int set_image_geometry(RgbImage& image, std::int64_t width, std::int64_t height);

// Reads n bytes into block. Short data is no failure: the "DATA INCOMPLETE" lines are printed and
// the missing bytes are 0.
void read_pixel_block(ImageStream& stream, std::uint64_t n, PixelBuffer& block);

// The "DATA INCOMPLETE" lines for a block of `expected` bytes of which `got` arrived.
void report_incomplete_pixels(std::uint64_t expected, std::uint64_t got);

} // namespace toravin

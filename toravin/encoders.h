// Pixel chunks of a frame: BRUN for the first frame, LC (old FLI) or DELTA (FLC) for the rest.
#pragma once

#include "toravin/byte_sink.h"

#include <cstddef>
#include <cstdint>

namespace toravin {

inline constexpr int kChunkColor256 = 4;
inline constexpr int kChunkDelta = 7;
inline constexpr int kChunkColor64 = 11;
inline constexpr int kChunkLc = 12;
inline constexpr int kChunkBrun = 15;

inline constexpr std::size_t kChunkHeaderSize = 6;
inline constexpr int kMaxLineWidth = 1280;

// The frame geometry and the change rule shared by the encoders.
struct FrameGeometry {
    int width; // even, at most kMaxLineWidth
    int height;
    bool double_buffer; // a pixel also counts as changed when it differs from frame A
};

// Each returns the chunk size in bytes written at the sink's start (0: no chunk).
std::size_t make_brun_chunk(const std::uint8_t* c, const FrameGeometry& geometry, ByteSink& sink);
std::size_t make_lc_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                          const FrameGeometry& geometry, ByteSink& sink);
std::size_t make_delta_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                             const FrameGeometry& geometry, ByteSink& sink);

// Pads the chunk that began at `start` to even length and writes its header there.
std::size_t close_chunk(ByteSink& sink, std::size_t start, int type);

// The size of the chunk buffer for a frame: ((width + 5) * height) * 2 + 1024.
std::size_t chunk_buffer_size(int width, int height);

} // namespace toravin

// The FLI/FLC file: header, frames of a colour chunk and a pixel chunk, written to a stream.
#pragma once

#include "toravin/byte_output.h"
#include "toravin/frame_loader.h"

#include <cstdint>
#include <vector>

namespace toravin {

inline constexpr std::size_t kFliHeaderSize = 128;
inline constexpr std::size_t kFliHeaderRewrittenSize = 88;
inline constexpr std::size_t kFliFrameHeaderSize = 16;
inline constexpr std::size_t kColorChunkCapacity = 778; // one packet of all 256 entries
inline constexpr std::uint16_t kMagicFlc = 0xAF12;
inline constexpr std::uint16_t kMagicFli = 0xAF11;
inline constexpr std::uint16_t kMagicFrame = 0xF1FA;

struct FliHeader {
    std::uint32_t file_size = 0;
    std::uint16_t magic = kMagicFlc;
    std::uint16_t frames = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t depth = 8;
    std::uint16_t flags = 0;
    std::uint32_t speed = 0; // only the low 16 bits are stored
    std::uint32_t frame1_offset = kFliHeaderSize;
    std::uint32_t frame2_offset = 0;
};

// The first 88 bytes of the 128-byte header, field by field; the rest stays zero.
std::vector<std::uint8_t> encode_fli_header(const FliHeader& header);

class FliWriter {
public:
    // Allocates the chunk buffer for the frame size of the settings.
    explicit FliWriter(ByteOutput& output);

    // Writes the frame that shows c after b (a: the third frame of the change rules).
    // For the first frame a and b are null. Returns the frame size, or -1.
    std::int64_t write_frame(const FrameRecord* a, const FrameRecord* b, const FrameRecord& c);

    // The colour chunk in its own buffer; 0 when no entry changed.
    std::size_t make_color_chunk(const FrameRecord* a, const FrameRecord* b, const FrameRecord& c);
    const std::uint8_t* color_chunk() const { return color_chunk_.data(); }

private:
    ByteOutput& output_;
    std::vector<std::uint8_t> chunk_buffer_;
    std::vector<std::uint8_t> color_chunk_;
};

} // namespace toravin

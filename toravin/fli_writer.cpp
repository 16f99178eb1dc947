// Writing FLI/FLC frames: frame header, colour chunk, pixel chunk.
#include "toravin/fli_writer.h"

#include "toravin/encoders.h"
#include "toravin/failure.h"
#include "toravin/settings.h"

#include <array>

namespace toravin {

// Serialises the file header and the frames of an FLI/FLC animation. For a frame, the colour chunk
// and the pixel chunk are first built in two buffers that the writer keeps between calls, because
// the frame header in front of them must state their total size and number. A null b marks the
// first frame, which carries a full colour table and a complete picture; later frames hold only
// what differs from the frames before. The settings are read again at each call and must still
// match the size for which the buffers were allocated.
std::vector<std::uint8_t> encode_fli_header(const FliHeader& header)
{
    std::vector<std::uint8_t> bytes(kFliHeaderRewrittenSize, 0);
    ByteSink sink{bytes.data(), bytes.size()};
    put_value(sink, header.file_size, kDoubleWord);
    put_value(sink, header.magic, kWord);
    put_value(sink, header.frames, kWord);
    put_value(sink, header.width, kWord);
    put_value(sink, header.height, kWord);
    put_value(sink, header.depth, kWord);
    put_value(sink, header.flags, kWord);
    // The masked value still occupies four bytes, so 0x12345 is stored as 0x2345 with two zero
    // bytes above it.
    put_value(sink, header.speed & 0xFFFF, kDoubleWord);
    // The fields so far end at byte 20. The two offsets have fixed places, and the second one
    // fills bytes 84 to 87, the end of the buffer.
    put_value_at(sink, 80, header.frame1_offset, kDoubleWord);
    put_value_at(sink, 84, header.frame2_offset, kDoubleWord);
    return bytes;
}

FliWriter::FliWriter(ByteOutput& output)
    : output_(output), chunk_buffer_(chunk_buffer_size(settings().width, settings().height)),
      color_chunk_(kColorChunkCapacity)
{
}

std::size_t FliWriter::make_color_chunk(const FrameRecord* a, const FrameRecord* b, const FrameRecord& c)
{
    const ConverterSettings& options = settings();
    std::array<bool, 256> taken{};
    int taken_count = 0;
    if (!b) {
        taken.fill(true);
        taken_count = 256;
        std::printf(" Set %d colors in table\n", taken_count);
    } else if (options.individual_tables) {
        for (int i = 0; i < 256; ++i) {
            // With reverse play an entry must also be stored when it differs from a, even if b
            // already has it.
            taken[i] = c.colors[i] != b->colors[i] || (options.reverse_play && a && c.colors[i] != a->colors[i]);
            taken_count += taken[i];
        }
        if (taken_count > 0)
            std::printf(" Color table: %d change(s)\n", taken_count);
    }
    // Without individual tables nothing is marked after the first frame, so later frames get no
    // colour chunk.
    if (taken_count == 0)
        return 0;

    // Writing starts behind the chunk header and the two-byte packet count, which is filled in
    // once the packets are known. A single full packet is the largest case: a further packet costs
    // 2 bytes but needs a skipped entry, which saves 3. For example, 128 isolated entries take 640
    // bytes against 770.
    ByteSink sink{color_chunk_.data(), color_chunk_.size(), kChunkHeaderSize + 2};
    int packets = 0;
    for (int i = 0; i < 256;) {
        const int skip_start = i;
        while (i < 256 && !taken[i])
            ++i;
        if (i == 256)
            break;
        const int stretch_start = i;
        while (i < 256 && taken[i])
            ++i;
        // The skip counts from the end of the previous packet. If entries 3, 4 and 10 changed, the
        // packets are skip 3, count 2 and then skip 5, count 1.
        put_value(sink, stretch_start - skip_start, kByte);
        put_value(sink, i - stretch_start, kByte); // 256 is stored as 0
        for (int entry = stretch_start; entry < i; ++entry) {
            const std::uint32_t color = c.colors[entry];
            for (int shift : {0, 8, 16}) {
                const std::uint8_t value = (color >> shift) & 0xFF;
                // The old format has 6 bits per component, so 255 becomes 63.
                sink.put(options.old_format ? value >> 2 : value);
            }
        }
        ++packets;
    }
    put_value_at(sink, kChunkHeaderSize, packets, kWord);
    return close_chunk(sink, 0, options.old_format ? kChunkColor64 : kChunkColor256);
}

std::int64_t FliWriter::write_frame(const FrameRecord* a, const FrameRecord* b, const FrameRecord& c)
{
    const ConverterSettings& options = settings();
    const FrameGeometry geometry{options.width, options.height, options.double_buffer};
    const std::size_t color_size = make_color_chunk(a, b, c);
    ByteSink pixels{chunk_buffer_.data(), chunk_buffer_.size()};
    std::size_t pixel_size = 0;
    int chunks = 0;
    if (!b) {
        if (color_size == 0) {
            print_error("Error: no colors in first frame\n");
            return -1;
        }
        pixel_size = make_brun_chunk(c.pixels.data(), geometry, pixels);
        if (pixel_size == 0) {
            print_error("Error: no pixels in first frame\n");
            return -1;
        }
        chunks = 2;
    } else {
        chunks = color_size > 0 ? 1 : 0;
        // Without a third frame b stands in for a, so a comparison with a finds no change beyond
        // those against b.
        const std::uint8_t* a_pixels = a ? a->pixels.data() : b->pixels.data();
        pixel_size = options.old_format
                         ? make_lc_chunk(a_pixels, b->pixels.data(), c.pixels.data(), geometry, pixels)
                         : make_delta_chunk(a_pixels, b->pixels.data(), c.pixels.data(), geometry, pixels);
        if (pixel_size > 0)
            ++chunks;
        else
            std::printf(" No new pixels\n");
    }

    // The size includes the frame header itself. A frame with neither chunk is still written, as
    // 16 bytes with a chunk count of 0.
    const std::size_t frame_size = kFliFrameHeaderSize + color_size + pixel_size;
    std::array<std::uint8_t, kFliFrameHeaderSize> header{};
    ByteSink sink{header.data(), header.size()};
    put_value(sink, static_cast<std::int64_t>(frame_size), kDoubleWord);
    put_value(sink, kMagicFrame, kWord);
    put_value(sink, chunks, kWord);
    put_value(sink, 0, kDoubleWord);
    put_value(sink, 0, kDoubleWord);
    // An absent chunk has size 0, so bytes left in its buffer from an earlier frame stay out of
    // the file. A failure at the second or third write leaves the earlier parts already written.
    if (!output_.write(header.data(), header.size()) || !output_.write(color_chunk_.data(), color_size) ||
        !output_.write(chunk_buffer_.data(), pixel_size))
        return -1;
    return static_cast<std::int64_t>(frame_size);
}

} // namespace toravin

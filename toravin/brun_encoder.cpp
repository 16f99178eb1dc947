// The BRUN chunk: every line of the first frame as runs and literals.
#include "toravin/encoders.h"

#include <cstdio>
#include <vector>

namespace toravin {
namespace {

// Encodes a whole frame line by line into one chunk of run and literal packets. Each line is first
// planned as a list of packets, which two merging passes shorten and a third holds to the count
// that fits the line's leading byte, and then written out. Throughout, the packet lengths of a
// line add up to its width, because the writer finds its pixels by summing them. The chunk header
// is skipped at first and filled in by close_chunk once the size is known.
constexpr int kMaxPacket = 127;
constexpr int kMaxPacketsPerLine = 255;

struct BrunPacket {
    bool run;
    int length;
};

// A run of two takes two bytes, the same as two more pixels in a literal, so absorbing it costs
// nothing and can save the header of the literal that follows.
bool is_short(const BrunPacket& p) { return !p.run || p.length <= 2; }

// Steps 1 and 2: runs of two or more, and the single pixels between them cut into literals.
void brun_plan_packets(const std::uint8_t* line, int width, std::vector<BrunPacket>& packets)
{
    packets.clear();
    int literal = 0;
    auto flush_literal = [&] {
        while (literal > 0) {
            int n = literal < kMaxPacket ? literal : kMaxPacket;
            packets.push_back({false, n});
            literal -= n;
        }
    };
    for (int x = 0; x < width;) {
        int n = 1;
        while (x + n < width && n < kMaxPacket && line[x + n] == line[x])
            ++n;
        if (n >= 2) {
            flush_literal();
            packets.push_back({true, n});
            x += n;
        } else {
            ++literal;
            ++x;
        }
    }
    flush_literal();
}

// Lets each literal swallow the short packets after it, in place. Literal 3, run 2, literal 4 take
// 4 + 2 + 5 = 11 bytes; merged into a literal of 9 they take 10.
void brun_merge_forward(std::vector<BrunPacket>& packets)
{
    std::size_t kept = 0;
    for (std::size_t i = 1; i < packets.size(); ++i) {
        BrunPacket& previous = packets[kept];
        const BrunPacket& current = packets[i];
        if (is_short(current) && !previous.run && previous.length + current.length <= kMaxPacket)
            previous.length += current.length;
        else
            packets[++kept] = current;
    }
    if (!packets.empty())
        packets.resize(kept + 1);
}

// Catches what the forward pass cannot: a short run standing before a literal, such as run 2,
// literal 5, which becomes a literal of 7.
void brun_merge_backward(std::vector<BrunPacket>& packets)
{
    if (packets.size() < 2)
        return;
    // Walks from the right, keeping the merged packets in reverse order at the vector's end.
    std::size_t out = packets.size() - 1;
    BrunPacket current = packets.back();
    for (std::size_t j = packets.size() - 1; j-- > 0;) {
        const BrunPacket predecessor = packets[j];
        if (!current.run && is_short(predecessor) && current.length + predecessor.length <= kMaxPacket) {
            current = {false, current.length + predecessor.length};
        } else {
            // out stays above j, so this slot has already been read and nothing still needed is
            // overwritten.
            packets[out--] = current;
            current = predecessor;
        }
    }
    packets[out] = current;
    packets.erase(packets.begin(), packets.begin() + static_cast<std::ptrdiff_t>(out));
}

// Joins neighbours into literals even where that costs bytes, until the count fits. A 1280-pixel
// line repeating AAAB arrives with 640 packets, and its first 63 become one literal of 127. If the
// walk ends early, neighbouring pairs each exceed 127 pixels, so a line under 16384 pixels ends
// within the limit.
void brun_limit_packets(std::vector<BrunPacket>& packets)
{
    std::size_t i = 0;
    while (packets.size() > kMaxPacketsPerLine && i + 1 < packets.size()) {
        if (packets[i].length + packets[i + 1].length <= kMaxPacket) {
            packets[i] = {false, packets[i].length + packets[i + 1].length};
            packets.erase(packets.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            // Pairs left of i - 1 did not fit before and are unchanged.
            if (i > 0)
                --i;
        } else {
            ++i;
        }
    }
}

void brun_write_line(const std::uint8_t* line, const std::vector<BrunPacket>& packets, ByteSink& sink)
{
    put_value(sink, static_cast<std::int64_t>(packets.size()), kByte);
    int x = 0;
    for (const BrunPacket& p : packets) {
        if (p.run) {
            put_value(sink, p.length, kSignedByte);
            sink.put(line[x]);
        } else {
            // The sign tells the two kinds apart: a literal of 3 is stored as -3, the byte 253,
            // and a run of 3 as 3.
            put_value(sink, -p.length, kSignedByte);
            for (int i = 0; i < p.length; ++i)
                sink.put(line[x + i]);
        }
        x += p.length;
    }
}

} // namespace

std::size_t close_chunk(ByteSink& sink, std::size_t start, int type)
{
    // Padding comes before the size is taken, so the stored size includes the pad byte: 17 bytes
    // become 18.
    if ((sink.offset - start) % 2 != 0)
        sink.put(0);
    const std::size_t size = sink.offset - start;
    put_value_at(sink, start, static_cast<std::int64_t>(size), kDoubleWord);
    put_value_at(sink, start + 4, type, kWord);
    return size;
}

std::size_t chunk_buffer_size(int width, int height)
{
    return (static_cast<std::size_t>(width) + 5) * static_cast<std::size_t>(height) * 2 + 1024;
}

std::size_t make_brun_chunk(const std::uint8_t* c, const FrameGeometry& geometry, ByteSink& sink)
{
    const std::size_t start = sink.offset;
    // Leaves room for the header, whose size field is not known until all lines are written.
    sink.offset += kChunkHeaderSize;
    std::vector<BrunPacket> packets;
    packets.reserve(kMaxLineWidth);
    for (int y = 0; y < geometry.height; ++y) {
        const std::uint8_t* line = c + static_cast<std::size_t>(y) * geometry.width;
        brun_plan_packets(line, geometry.width, packets);
        brun_merge_forward(packets);
        brun_merge_backward(packets);
        brun_limit_packets(packets);
        brun_write_line(line, packets, sink);
    }
    const std::size_t size = close_chunk(sink, start, kChunkBrun);
    std::printf(" Brun chunk: %zu bytes    compression: %f\n", size,
                static_cast<double>(geometry.width) * geometry.height / static_cast<double>(size));
    return size;
}

} // namespace toravin

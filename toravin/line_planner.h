// Planning one line of an LC or DELTA chunk as a list of packets in a fixed scratch array.
//
// A unit is a pixel (LC) or a pixel pair (DELTA). The plan is the line's packets from left to
// right: a literal writes its units one by one, a run writes one unit's value `length` times.
// Units outside every packet are left as they are (skipped). Invariants: packets are sorted, never
// overlap, lie inside the line and are at most kMaxPacketUnits long; a run's units all hold the
// same value. The work per line therefore grows with its packets and changed units, not its width.
#pragma once

#include "toravin/encoders.h"

#include <array>
#include <cstdint>
#include <vector>

namespace toravin {

inline constexpr int kMaxPacketUnits = 127;

struct Packet {
    std::int16_t start;
    std::int16_t length;
    bool literal;

    int end() const { return start + length - 1; } // last unit
};

// A unit's pixels as one number (a pair: left pixel in the low byte).
template <int kUnitPixels>
std::uint16_t unit_value(const std::uint8_t* line, int u)
{
    if constexpr (kUnitPixels == 1)
        return line[u];
    else
        return static_cast<std::uint16_t>(line[2 * u] | line[2 * u + 1] << 8);
}

struct LinePlan {
    const std::uint8_t* line = nullptr; // the pixels of frame C that the packets write
    int unit_pixels = 1;
    int units = 0;
    int count = 0;
    std::array<Packet, kMaxLineWidth> packets{};

    std::uint16_t value(int u) const { return unit_pixels == 1 ? unit_value<1>(line, u) : unit_value<2>(line, u); }
    void append(int start, int length, bool literal)
    {
        packets[count++] = {static_cast<std::int16_t>(start), static_cast<std::int16_t>(length), literal};
    }
};

// The pixels of frames A, B and C on one line, and the change rule: a pixel of C is changed when
// it differs from B or, with the double-buffer rule, from A.
struct LineChanges {
    const std::uint8_t* a;
    const std::uint8_t* b;
    const std::uint8_t* c;
    int width;
    bool double_buffer;
};

// Plans line `changes` in units of `unit_pixels`: packets of the changed units (runs of equal
// units, literals of the others, coded from right to left), and a literal of one unit at every
// `skip_limit`-th unit of an unchanged stretch before a changed unit. Returns the changed pixels
// (every pixel of a changed unit counts).
int plan_changed_line(LinePlan& plan, const LineChanges& changes, int unit_pixels, int skip_limit);

// The merge passes, repeated until one completes no merge; return the number of passes.
int lc_optimize(LinePlan& plan);
int delta_optimize(LinePlan& plan);

// More than 255 packets: everything from the first to the last packet becomes literals of at most
// 126 units (LC only; its packet count is one byte).
void lc_limit_packets(LinePlan& plan);

// Which lines of frame C hold a changed pixel (one flag per line).
std::vector<std::uint8_t> find_changed_lines(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                             const FrameGeometry& geometry);

// The changes of line y.
inline LineChanges line_changes(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                const FrameGeometry& geometry, int y)
{
    const std::size_t row = static_cast<std::size_t>(y) * geometry.width;
    return {a + row, b + row, c + row, geometry.width, geometry.double_buffer};
}

// Writes the planned packets of one line: skip byte (pixels), size byte, data.
void write_planned_line(const LinePlan& plan, ByteSink& sink);

// " LC chunk: ..." or " Delta chunk: ..." with the share of changed pixels.
void report_changed_pixels(const char* label, std::size_t size, std::int64_t changed_pixels,
                           const FrameGeometry& geometry);

} // namespace toravin

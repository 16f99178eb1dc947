// Planning one line of an LC or DELTA chunk as packet codes in fixed scratch arrays.
//
// A unit is a pixel (LC) or a pixel pair (DELTA). code[u] is 0 for a unit left as it is, k > 0
// when u belongs to a literal with k units left to its end (1 marks the end), -k likewise for a
// run. No packet is longer than kMaxPacketUnits.
#pragma once

#include "toravin/encoders.h"

#include <array>
#include <vector>
#include <cstdint>

namespace toravin {

inline constexpr int kMaxPacketUnits = 127;

struct LinePlan {
    int units = 0;
    std::array<std::uint16_t, kMaxLineWidth> value{};
    std::array<std::uint8_t, kMaxLineWidth> changed{};
    std::array<std::int16_t, kMaxLineWidth> code{};
    std::array<std::int16_t, kMaxLineWidth> next_coded{}; // scratch of the merge passes
    // First and last coded unit. Merges never reach outside them: each begins at a coded unit
    // and ends at one, or just before one.
    int first_coded = 0;
    int last_coded = -1;

    bool literal_ends(int u) const { return code[u] == 1; }
    bool run_ends(int u) const { return code[u] == -1; }
    bool uncoded(int u) const { return code[u] == 0; }
    bool literal_starts(int u) const { return code[u] > 0 && (u == 0 || code[u - 1] != code[u] + 1); }
    bool run_starts(int u) const { return code[u] < 0 && (u == 0 || code[u - 1] != code[u] - 1); }
    bool run_of_starts(int u, int n) const { return code[u] == -n && run_starts(u); }

    // First unit of the packet that ends at u.
    int packet_start(int u) const
    {
        const int step = code[u] > 0 ? 1 : -1;
        while (u > 0 && code[u - 1] == code[u] + step)
            --u;
        return u;
    }
    // Last unit of the packet that starts at u.
    int packet_end(int u) const { return u + (code[u] > 0 ? code[u] : -code[u]) - 1; }

    // Recodes first..last as one literal or run; refused (false) when it would be too long.
    bool merge(int first, int last, bool literal);
};

// Codes from right to left: runs of equal changed units, literals of the others.
void plan_initial_packets(LinePlan& plan);

// Every `limit`-th unit of an uncoded stretch before the last coded unit becomes a literal of 1;
// sets the coded range.
void limit_skips(LinePlan& plan, int limit);

// The merge passes, repeated until one completes no merge; return the number of passes.
int lc_optimize(LinePlan& plan);
int delta_optimize(LinePlan& plan);

// More than 255 packets: everything from the first to the last coded unit becomes literals of
// at most 126 units (LC only; its packet count is one byte).
void lc_limit_packets(LinePlan& plan);

// Number of packets (ends of literals and runs).
int count_packets(const LinePlan& plan);

} // namespace toravin

namespace toravin {

// Which lines of frame C hold a changed pixel under the change rule (one flag per line).
std::vector<std::uint8_t> find_changed_lines(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                                             const FrameGeometry& geometry);

// Loads line y into the plan with units of `unit_pixels` pixels; returns the changed pixels
// (every pixel of a changed unit counts).
int load_line(LinePlan& plan, const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
              const FrameGeometry& geometry, int y, int unit_pixels);

// Writes the planned packets of one line: skip byte (pixels), size byte, data.
void write_planned_line(const LinePlan& plan, const std::uint8_t* line, int unit_pixels, ByteSink& sink);

// " LC chunk: ..." or " Delta chunk: ..." with the share of changed pixels.
void report_changed_pixels(const char* label, std::size_t size, std::int64_t changed_pixels,
                           const FrameGeometry& geometry);

} // namespace toravin

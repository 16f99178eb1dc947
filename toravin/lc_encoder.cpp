// The LC chunk of the old FLI format: changed pixels as byte packets, one count byte per line.
#include "toravin/line_planner.h"

namespace toravin {

std::size_t make_lc_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                          const FrameGeometry& geometry, ByteSink& sink)
{
    const std::vector<std::uint8_t> changed = find_changed_lines(a, b, c, geometry);
    int first = 0, last = geometry.height - 1;
    while (first <= last && !changed[first])
        ++first;
    while (last >= first && !changed[last])
        --last;
    if (first > last)
        return 0;

    const std::size_t start = sink.offset;
    sink.offset += kChunkHeaderSize;
    put_value(sink, first, kWord);
    put_value(sink, last - first + 1, kWord);
    LinePlan plan;
    std::int64_t changed_pixels = 0;
    for (int y = first; y <= last; ++y) {
        if (!changed[y]) {
            put_value(sink, 0, kByte);
            continue;
        }
        changed_pixels += plan_changed_line(plan, line_changes(a, b, c, geometry, y), 1, 256);
        // Merging comes first, so a line is recoded as plain literals only if its merged plan
        // still exceeds 255 packets, the most its count byte can hold.
        lc_optimize(plan);
        lc_limit_packets(plan);
        put_value(sink, plan.count, kByte);
        write_planned_line(plan, sink);
    }
    const std::size_t size = close_chunk(sink, start, kChunkLc);
    report_changed_pixels("LC", size, changed_pixels, geometry);
    return size;
}

} // namespace toravin

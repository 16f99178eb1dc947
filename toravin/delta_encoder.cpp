// The DELTA chunk of FLC: changed pixel pairs as word packets, unchanged lines skipped.
#include "toravin/line_planner.h"

namespace toravin {

std::size_t make_delta_chunk(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c,
                             const FrameGeometry& geometry, ByteSink& sink)
{
    const std::vector<std::uint8_t> changed = find_changed_lines(a, b, c, geometry);
    const std::size_t start = sink.offset;
    sink.offset += kChunkHeaderSize;
    // The number of lines is not known yet; a zero word holds its place until the loop is done.
    const std::size_t line_count_offset = sink.offset;
    put_value(sink, 0, kWord);
    LinePlan plan;
    std::int64_t changed_pixels = 0;
    int lines_written = 0, lines_skipped = 0;
    for (int y = 0; y < geometry.height; ++y) {
        if (!changed[y]) {
            ++lines_skipped;
            continue;
        }
        // One negative word covers a whole run of unchanged lines: three of them give -3. It is
        // written only ahead of a changed line, so unchanged lines at the bottom add nothing.
        if (lines_skipped > 0)
            put_value(sink, -lines_skipped, kSignedWord);
        lines_skipped = 0;
        // Skips count pixels in a byte: at most 127 unchanged pairs.
        changed_pixels += plan_changed_line(plan, line_changes(a, b, c, geometry, y), 2, 128);
        delta_optimize(plan);
        put_value(sink, plan.count, kWord);
        write_planned_line(plan, sink);
        ++lines_written;
    }
    // Gives back the space of header and line count, leaving the sink's offset where it began.
    if (lines_written == 0) {
        sink.offset = start;
        return 0;
    }
    // Counts only lines with packets, not the skipped ones.
    put_value_at(sink, line_count_offset, lines_written, kWord);
    const std::size_t size = close_chunk(sink, start, kChunkDelta);
    report_changed_pixels("Delta", size, changed_pixels, geometry);
    return size;
}

} // namespace toravin

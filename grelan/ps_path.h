// The path commands of the PostScript devices' lines, written once for every place that writes
// them: the device while it draws, and the file writer's thread for a long line whose commands it
// writes later (ps_line_jobs.h). Both walk the same points from the same state with the same code,
// so the bytes are the same wherever they are made.
//
// A segment that starts at the pen goes on with the current path (" x y D") until the path holds
// kMaxSegmentsPerPath segments; any other starts a new one (" Z\n x1 y1 M x2 y2 D"). A segment of
// length zero inside a path draws nothing with butt caps and is not written, but it counts toward
// the path's segments, so paths end, and lines join, where they always did. A continuation takes
// 12 columns of the line, whatever its digits; a new path leaves the line at column 24.
#pragma once

#include "grelan/ps_output.h"

#include <cstddef>
#include <cstdint>

namespace grelan {

inline constexpr int kMaxSegmentsPerPath = 40;
inline constexpr int kLineColumns = 78;

// Where the path of a stream stands: its pen (page coordinates), the segments of its path and
// the column of its output line.
struct PsPathState {
    std::int32_t pen_x, pen_y;
    std::int32_t segments;
    int linepos;
};

// Writes the commands into a sink with Claim(count) -> char* and Commit(end), as PsOut has.
template <class Sink>
class PsPathWriter {
public:
    explicit PsPathWriter(Sink& sink) : sink_(sink) { }

    void Continue(bool new_line, std::int32_t x, std::int32_t y)
    {
        char* at = sink_.Claim(2 * PsOut::kMaxIntChars + 4);
        *at++ = new_line ? '\n' : ' ';
        at = PsOut::WriteInt(at, x);
        *at++ = ' ';
        at = PsOut::WriteInt(at, y);
        *at++ = ' ';
        *at++ = 'D';
        sink_.Commit(at);
    }

    void Start(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
    {
        char* at = sink_.Claim(4 * PsOut::kMaxIntChars + 11);
        *at++ = ' ', *at++ = 'Z', *at++ = '\n';
        at = PsOut::WriteInt(at, x1);
        *at++ = ' ';
        at = PsOut::WriteInt(at, y1);
        *at++ = ' ', *at++ = 'M', *at++ = ' ';
        at = PsOut::WriteInt(at, x2);
        *at++ = ' ';
        at = PsOut::WriteInt(at, y2);
        *at++ = ' ', *at++ = 'D';
        sink_.Commit(at);
    }

private:
    Sink& sink_;
};

// Only follows the state: for a line whose commands are written later.
struct PsPathNoWriter {
    void Continue(bool, std::int32_t, std::int32_t) { }
    void Start(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { }
};

// The segments between count points in page coordinates, from state on.
template <class Writer>
void WalkPsPath(PsPathState& state, const std::int32_t* xs, const std::int32_t* ys, std::ptrdiff_t count,
                Writer& writer)
{
    PsPathState s = state;
    for (std::ptrdiff_t i = 1; i < count; ++i) {
        const std::int32_t x1 = xs[i - 1], y1 = ys[i - 1], x2 = xs[i], y2 = ys[i];
        if (x1 == s.pen_x && y1 == s.pen_y && s.segments < kMaxSegmentsPerPath) {
            s.segments += 1;
            if (x2 == x1 && y2 == y1)
                continue;
            const bool new_line = s.linepos + 12 > kLineColumns;
            writer.Continue(new_line, x2, y2);
            s.linepos = (new_line ? 0 : s.linepos) + 12;
        } else {
            writer.Start(x1, y1, x2, y2);
            s.segments = 1;
            s.linepos = 24;
        }
        s.pen_x = x2;
        s.pen_y = y2;
    }
    state = s;
}

// The state WalkPsPath leaves behind, found without looking at most segments: after the first
// segment of a polyline every segment starts at the pen, so its paths break after every
// kMaxSegmentsPerPath segments, and only the segments of the last path, by their lengths of zero,
// tell the column where the line ends.
inline void FollowPsPath(PsPathState& state, const std::int32_t* xs, const std::int32_t* ys, std::ptrdiff_t count)
{
    PsPathNoWriter none;
    if (count < 3) {
        WalkPsPath(state, xs, ys, count, none);
        return;
    }
    WalkPsPath(state, xs, ys, 2, none);
    // Segment j runs from point j − 1 to point j. The path holds state.segments after segment 1;
    // the segment after its last continuation starts a new one, and so every kMaxSegmentsPerPath.
    const std::ptrdiff_t first_start = 2 + (kMaxSegmentsPerPath - state.segments);
    if (first_start > count - 1) {
        WalkPsPath(state, xs + 1, ys + 1, count - 1, none);
        return;
    }
    const std::ptrdiff_t last_start =
        first_start + (count - 1 - first_start) / kMaxSegmentsPerPath * kMaxSegmentsPerPath;
    state = {xs[last_start], ys[last_start], 1, 24};
    WalkPsPath(state, xs + last_start, ys + last_start, count - last_start, none);
}

} // namespace grelan

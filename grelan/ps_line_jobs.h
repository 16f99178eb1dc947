// Long lines of the PostScript devices, written by the file writer's thread: the device turns
// the points onto the page and follows the path's state as it draws, and the commands of the
// points are made on the writer's thread in their place in the file (background_writer.h). A
// line of a million points then costs the drawing thread little more than its points.
//
// Invariant: the file's bytes, then the jobs handed to the writer, then the points taken here,
// then the device's block are the output in order. The device hands the points on (Submit)
// before it writes anything else into its block or the file.
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "grelan/ps_path.h"

namespace grelan {

class PsLineJobs {
public:
    PsLineJobs();
    ~PsLineJobs();
    PsLineJobs(const PsLineJobs&) = delete;
    PsLineJobs& operator=(const PsLineJobs&) = delete;

    // Takes count points of a polyline on the page, whose commands follow `state`, and moves
    // `state` on as writing them would.
    void Add(PsPathState& state, const std::int32_t* xs, const std::int32_t* ys, std::ptrdiff_t count);
    // Enough points for the writer's thread to take them.
    bool Full() const;
    // Whether lines go through jobs yet. The first points of a stream are written by the device
    // itself, straight into its block: a line too short to repay the thread is not copied first.
    bool Taking() const { return points_written_here_ >= kPointsWrittenHere; }
    // Counts points that the device wrote itself while jobs were not taken.
    void WroteHere(std::ptrdiff_t count) { points_written_here_ += count; }
    // Hands the points taken so far to the writer's thread, or writes their commands into the
    // device's block when they are too few for it or the file takes no work.
    void Submit(PLStream* pls, PsOutputBlock& block);

private:
    struct Job;
    struct Spares;
    // Some four megabytes of commands: as much as the writer's thread needs to repay its start.
    static constexpr std::ptrdiff_t kPointsWrittenHere = 400'000;

    std::shared_ptr<Spares> spares_;
    std::shared_ptr<Job> job_;
    std::ptrdiff_t points_written_here_ = 0;
};

} // namespace grelan

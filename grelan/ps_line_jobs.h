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
    // Hands the points taken so far to the writer's thread, or writes their commands into the
    // device's block when they are too few for it or the file takes no work.
    void Submit(PLStream* pls, PsOutputBlock& block);

private:
    struct Job;
    struct Spares;
    std::shared_ptr<Spares> spares_;
    std::shared_ptr<Job> job_;
    int full_jobs_written_here_ = 0;
};

} // namespace grelan

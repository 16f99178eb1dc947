// The jobs of long PostScript lines: points taken while the device draws, their commands made
// by the file writer's thread; the jobs come back to be filled again.
#include "grelan/ps_line_jobs.h"

#include "grelan/background_writer.h"
#include "grelan/output_file.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace grelan {

namespace {

// Points in a job: the commands of so many points fill a few hundred kilobytes.
constexpr std::size_t kJobPoints = 8192;
// While so many jobs wait for the writer, the device writes the next one itself: both threads
// then make commands, and the writer writes the device's bytes as they come.
constexpr std::size_t kJobsWaitingAtMost = 2;

// Fills a room from its front, as PsOut fills its block; the room grows when it must.
class RoomSink {
public:
    explicit RoomSink(std::vector<char>& room) : room_(room) { }

    char* Claim(std::size_t count)
    {
        if (room_.size() < used_ + count)
            room_.resize(std::max(used_ + count, 2 * room_.size()));
        return room_.data() + used_;
    }
    void Commit(const char* end) { used_ = static_cast<std::size_t>(end - room_.data()); }
    std::size_t Used() const { return used_; }

private:
    std::vector<char>& room_;
    std::size_t used_ = 0;
};

} // namespace

// The points of consecutive polylines, each walked on its own from where the one before left
// the path.
struct PsLineJobs::Job {
    PsPathState start{};
    std::vector<std::int32_t> xs, ys;
    std::vector<std::size_t> ends; // where each polyline's points end

    template <class Sink>
    void Write(Sink& sink) const
    {
        PsPathState state = start;
        PsPathWriter<Sink> writer(sink);
        std::size_t begin = 0;
        for (const std::size_t end : ends) {
            WalkPsPath(state, xs.data() + begin, ys.data() + begin, static_cast<std::ptrdiff_t>(end - begin), writer);
            begin = end;
        }
    }
    void Clear()
    {
        xs.clear();
        ys.clear();
        ends.clear();
    }
};

// Jobs written by the thread, for the device to fill again: new memory is dear (background_writer.cpp).
struct PsLineJobs::Spares {
    std::mutex mutex;
    std::vector<std::shared_ptr<Job>> jobs;

    void GiveBack(const std::shared_ptr<Job>& job)
    {
        job->Clear();
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push_back(job);
    }
    std::shared_ptr<Job> Take()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!jobs.empty()) {
                std::shared_ptr<Job> job = std::move(jobs.back());
                jobs.pop_back();
                return job;
            }
        }
        auto job = std::make_shared<Job>();
        job->xs.reserve(kJobPoints + 256);
        job->ys.reserve(kJobPoints + 256);
        return job;
    }
};

PsLineJobs::PsLineJobs() : spares_(std::make_shared<Spares>()) { }

PsLineJobs::~PsLineJobs() = default;

void PsLineJobs::Add(PsPathState& state, const std::int32_t* xs, const std::int32_t* ys, std::ptrdiff_t count)
{
    if (!job_)
        job_ = spares_->Take();
    if (job_->ends.empty())
        job_->start = state;
    job_->xs.insert(job_->xs.end(), xs, xs + count);
    job_->ys.insert(job_->ys.end(), ys, ys + count);
    job_->ends.push_back(job_->xs.size());
    FollowPsPath(state, xs, ys, count);
}

bool PsLineJobs::Full() const { return job_ && job_->xs.size() >= kJobPoints; }

void PsLineJobs::Submit(PLStream* pls, PsOutputBlock& block)
{
    if (!job_ || job_->ends.empty())
        return;
    if (Full() && OutputWritable(pls)) {
        FlushBlock(pls, block);
        LaterBytes make = [job = job_, spares = spares_](std::vector<char>& room) {
            RoomSink sink(room);
            job->Write(sink);
            spares->GiveBack(job);
            return sink.Used();
        };
        if (WriteLater(pls->OutFile, make, kJobsWaitingAtMost)) {
            job_.reset();
            return;
        }
    }
    PsOut out(pls, block);
    job_->Write(out);
    job_->Clear();
}

} // namespace grelan

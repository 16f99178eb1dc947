// The background writer: a cookie stream whose writes are copied into blocks that one thread
// writes to the file in order, telling the kernel to start writing each few megabytes out. The
// written blocks come back to be filled again.
#include "grelan/background_writer.h"

#include "grelan/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace grelan {

namespace {

constexpr std::size_t kWrittenAlone = 1 << 20;     // bytes written by the caller before the thread starts
constexpr std::size_t kBlockBytes = 256 << 10;     // what the thread writes at a time
constexpr std::size_t kQueuedBlocks = 8;           // blocks that may wait; the caller then waits
constexpr std::size_t kSpareBlocks = 8;            // written blocks kept for the caller to fill again
constexpr off_t kWriteOutEvery = off_t{4} << 20;   // a start of write-out after so many bytes

bool WriteAll(int fd, const char* bytes, std::size_t count, int& error)
{
    while (count > 0) {
        const ssize_t done = ::write(fd, bytes, count);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            error = done < 0 ? errno : EIO;
            return false;
        }
        bytes += done;
        count -= static_cast<std::size_t>(done);
    }
    return true;
}

class BackgroundWriter {
public:
    BackgroundWriter(int fd, int stream_number) : fd_(fd), stream_number_(stream_number) { }

    ssize_t Write(const char* bytes, std::size_t count)
    {
        if (Failed())
            return -1;
        // The first megabyte, or everything when no thread can be had, is written here.
        if (!thread_.joinable() && (written_alone_ + count <= kWrittenAlone || !Start())) {
            int error = 0;
            if (!WriteAll(fd_, bytes, count, error))
                return Fail(error);
            written_alone_ += count;
            return static_cast<ssize_t>(count);
        }
        for (std::size_t left = count; left > 0;) {
            if (filling_.capacity() == 0)
                TakeSpareBlock();
            const std::size_t take = std::min(left, kBlockBytes - filling_.size());
            filling_.insert(filling_.end(), bytes, bytes + take);
            bytes += take;
            left -= take;
            if (filling_.size() == kBlockBytes)
                HandOn();
        }
        return Failed() ? -1 : static_cast<ssize_t>(count);
    }

    int Seek(off_t* offset, int whence)
    {
        if (!Drain())
            return -1;
        const off_t at = ::lseek(fd_, *offset, whence);
        if (at < 0)
            return -1;
        *offset = at;
        return 0;
    }

    int Close()
    {
        const bool drained = Drain();
        Stop();
        const int saved = error_;
        const bool closed = ::close(fd_) == 0;
        if (!drained || saved != 0) {
            errno = saved != 0 ? saved : EIO;
            return -1;
        }
        return closed ? 0 : -1;
    }

private:
    bool Failed()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (error_ != 0)
            errno = error_;
        return error_ != 0;
    }

    // Keeps the first failure, for this stream and for its stream number; from either thread.
    ssize_t Fail(int error)
    {
        int kept = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (error_ == 0)
                error_ = error != 0 ? error : EIO;
            kept = error_;
        }
        NoteOutputFailureOf(stream_number_, kept);
        errno = kept;
        return -1;
    }

    // False when no thread can be had; the caller then writes on its own.
    bool Start()
    {
        if (no_thread_)
            return false;
        try {
            spare_.reserve(kSpareBlocks); // the thread keeps written blocks without allocating
            thread_ = std::thread([this] { Work(); });
        } catch (const std::exception&) {
            no_thread_ = true;
            return false;
        }
        return true;
    }

    // A block the thread has written, when there is one. Memory that the process touches for
    // the first time is dear (a page fault, and on a virtual machine often the host's as well):
    // a long file would otherwise pass through new memory all the way.
    void TakeSpareBlock()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!spare_.empty()) {
                filling_ = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        filling_.clear();
        filling_.reserve(kBlockBytes);
    }

    void HandOn()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        room_.wait(lock, [this] { return queue_.size() < kQueuedBlocks || error_ != 0; });
        if (error_ == 0)
            queue_.push_back(std::move(filling_));
        filling_ = std::vector<char>();
        lock.unlock();
        ready_.notify_one();
    }

    // Hands on the partial block and waits until the thread has written everything.
    bool Drain()
    {
        if (!thread_.joinable())
            return !Failed();
        if (!filling_.empty())
            HandOn();
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return (queue_.empty() && !writing_) || error_ != 0; });
        if (error_ != 0)
            errno = error_;
        return error_ == 0;
    }

    void Stop()
    {
        if (!thread_.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_one();
        thread_.join();
    }

    void Work()
    {
        off_t written = static_cast<off_t>(written_alone_), written_out = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (queue_.empty())
                return;
            std::vector<char> block = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            // Blocks queued before a failure are dropped: the file is lost already.
            const bool failed = error_ != 0;
            lock.unlock();
            room_.notify_one();
            int error = 0;
            if (!failed && !WriteAll(fd_, block.data(), block.size(), error))
                Fail(error);
            if (!failed && error == 0) {
                written += static_cast<off_t>(block.size());
                if (written - written_out >= kWriteOutEvery) {
                    // Only a start of writing out, so that the close and rename find the pages
                    // under way; a file on a filesystem without it loses nothing.
                    (void)::sync_file_range(fd_, written_out, written - written_out, SYNC_FILE_RANGE_WRITE);
                    written_out = written;
                }
            }
            block.clear();
            lock.lock();
            if (spare_.size() < kSpareBlocks)
                spare_.push_back(std::move(block));
            writing_ = false;
            if (queue_.empty() || error_ != 0)
                idle_.notify_all();
            if (error_ != 0)
                room_.notify_all();
        }
    }

    const int fd_;
    const int stream_number_;
    std::size_t written_alone_ = 0;
    std::vector<char> filling_;
    bool no_thread_ = false;

    std::mutex mutex_;
    std::condition_variable ready_, room_, idle_;
    std::deque<std::vector<char>> queue_;
    std::vector<std::vector<char>> spare_;
    bool writing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread thread_;
};

ssize_t CookieWrite(void* cookie, const char* bytes, std::size_t count)
{
    return static_cast<BackgroundWriter*>(cookie)->Write(bytes, count);
}

int CookieSeek(void* cookie, off64_t* offset, int whence)
{
    off_t at = static_cast<off_t>(*offset);
    const int result = static_cast<BackgroundWriter*>(cookie)->Seek(&at, whence);
    *offset = at;
    return result;
}

int CookieClose(void* cookie)
{
    auto* writer = static_cast<BackgroundWriter*>(cookie);
    const int result = writer->Close();
    const int error = errno;
    delete writer;
    errno = error;
    return result;
}

} // namespace

std::FILE* OpenBackgroundWriter(int fd, int stream_number)
{
    auto* writer = new (std::nothrow) BackgroundWriter(fd, stream_number);
    if (writer == nullptr)
        return nullptr;
    const cookie_io_functions_t functions{nullptr, CookieWrite, CookieSeek, CookieClose};
    std::FILE* file = ::fopencookie(writer, "wb", functions);
    if (file == nullptr)
        delete writer;
    return file;
}

} // namespace grelan

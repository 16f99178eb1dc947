// The background writer: a cookie stream whose writes are copied into blocks that one thread
// writes to the file in order, telling the kernel to start writing each few megabytes out. The
// written blocks come back to be filled again. Work that makes bytes waits in the same line as
// the blocks and is done by the thread when its turn comes.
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

constexpr std::size_t kWrittenAlone = 4 << 20;     // bytes written by the caller before the thread starts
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

// What waits for the thread: a block of bytes, or work that makes them.
struct Pending {
    std::vector<char> bytes;
    LaterBytes make;
};

class BackgroundWriter {
public:
    BackgroundWriter(int fd, int stream_number) : fd_(fd), stream_number_(stream_number) { }

    ssize_t Write(const char* bytes, std::size_t count)
    {
        if (Failed())
            return -1;
        // The first four megabytes, or everything when no thread can be had, are written here: a
        // smaller file does not repay the thread's start and its new memory.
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

    bool Later(LaterBytes& make, std::size_t most_waiting)
    {
        if (!thread_.joinable() && !Start())
            return false;
        if (!filling_.empty())
            HandOn();
        std::unique_lock<std::mutex> lock(mutex_);
        if (work_waiting_ >= most_waiting && error_ == 0)
            return false;
        room_.wait(lock, [this] { return queue_.size() < kQueuedBlocks || error_ != 0; });
        if (error_ == 0) {
            queue_.push_back(Pending{{}, std::move(make)});
            ++work_waiting_;
        }
        make = nullptr;
        lock.unlock();
        ready_.notify_one();
        return true;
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
            queue_.push_back(Pending{std::move(filling_), nullptr});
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
            Pending next = std::move(queue_.front());
            queue_.pop_front();
            if (next.make)
                --work_waiting_;
            writing_ = true;
            // Blocks queued before a failure are dropped: the file is lost already.
            const bool failed = error_ != 0;
            lock.unlock();
            room_.notify_one();
            const bool made = next.make != nullptr;
            const std::size_t size = made ? (failed ? 0 : next.make(room_made_)) : next.bytes.size();
            next.make = nullptr;
            const char* bytes = made ? room_made_.data() : next.bytes.data();
            int error = 0;
            if (!failed && !WriteAll(fd_, bytes, size, error))
                Fail(error);
            if (!failed && error == 0) {
                written += static_cast<off_t>(size);
                if (written - written_out >= kWriteOutEvery) {
                    // Only a start of writing out, so that the close and rename find the pages
                    // under way; a file on a filesystem without it loses nothing.
                    (void)::sync_file_range(fd_, written_out, written - written_out, SYNC_FILE_RANGE_WRITE);
                    written_out = written;
                }
            }
            next.bytes.clear();
            lock.lock();
            if (!made && spare_.size() < kSpareBlocks)
                spare_.push_back(std::move(next.bytes));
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
    std::deque<Pending> queue_;
    std::vector<char> room_made_;   // the thread's own: where the work it does puts its bytes
    std::size_t work_waiting_ = 0; // pieces of work in the queue
    std::vector<std::vector<char>> spare_;
    bool writing_ = false;
    bool stopping_ = false;
    int error_ = 0;
    std::thread thread_;
};

// The writers behind their streams, for WriteLater.
class Writers {
public:
    void Add(std::FILE* file, BackgroundWriter* writer)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        streams_.push_back({file, writer});
    }
    void Remove(BackgroundWriter* writer)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::erase_if(streams_, [writer](const Stream& stream) { return stream.writer == writer; });
    }
    BackgroundWriter* Find(std::FILE* file)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const Stream& stream : streams_)
            if (stream.file == file)
                return stream.writer;
        return nullptr;
    }

private:
    struct Stream {
        std::FILE* file;
        BackgroundWriter* writer;
    };
    std::mutex mutex_;
    std::vector<Stream> streams_;
};

Writers& OpenWriters()
{
    static Writers writers;
    return writers;
}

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
    OpenWriters().Remove(writer);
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
    else
        OpenWriters().Add(file, writer);
    return file;
}

bool WriteLater(std::FILE* file, LaterBytes& make, std::size_t most_waiting)
{
    BackgroundWriter* writer = OpenWriters().Find(file);
    if (writer == nullptr || std::fflush(file) != 0)
        return false;
    return writer->Later(make, most_waiting);
}

} // namespace grelan

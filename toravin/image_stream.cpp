// Image input from a file or through a filter started with posix_spawn (never through popen).
#include "toravin/image_stream.h"

#include "platform/os2/regular_file.h"
#include "toravin/failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Serves image bytes from a file, an adopted descriptor or a filter's output through one class.
// Single bytes come from a buffer that refill() loads, while read() first empties that buffer and
// then reads straight into the caller's memory. Both add to consumed_, from which remaining()
// works out the logical position. For a filter, child_ holds its process, and close() must drain
// the pipe and wait for it before the outcome is known.
extern char** environ;

namespace toravin {
namespace {

// A signal that arrives before any data makes read() fail with EINTR, which is not the end of the
// stream, so the call is repeated. Other errors come back negative, and the callers treat them
// like the end.
ssize_t read_retrying(int fd, void* destination, std::size_t n)
{
    for (;;) {
        ssize_t got = ::read(fd, destination, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

} // namespace

ImageStream::ImageStream(int fd, pid_t child, std::string description, std::optional<std::uint64_t> size)
    : fd_(fd), child_(child), description_(std::move(description)), file_size_(size),
      buffer_(new std::uint8_t[kBufferSize])
{
    struct stat info { };
    // A pipe or other descriptor without a fixed length leaves file_size_ empty; remaining() then
    // gives no value, and skip() reads the bytes instead of seeking.
    if (!file_size_ && child_ == -1 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
        file_size_ = static_cast<std::uint64_t>(info.st_size);
}

ImageStream::~ImageStream()
{
    // The result of close() is dropped here, so a caller that needs to know whether the filter
    // succeeded has to call it before destruction.
    if (fd_ >= 0 || child_ != -1)
        close();
}

namespace {

// An image is read more than once (scanned, then loaded): only an ordinary file can be. A FIFO
// would block the open, a device give bytes without end.
int open_image_file(const std::string& name, const char* failure, const std::string& shown, std::int64_t& size)
{
    FileRefusal refusal = FileRefusal::None;
    const int fd = OpenRegularFile(name, kNoSizeLimit, refusal, size);
    if (fd < 0) {
        print_error(failure, shown.c_str());
        if (refusal == FileRefusal::NotAFile)
            print_error("'%s' is no regular file\n", name.c_str());
    }
    return fd;
}

} // namespace

std::unique_ptr<ImageStream> ImageStream::open_file(const std::string& name)
{
    std::int64_t size = 0;
    const int fd = open_image_file(name, "Can't open file '%s'\n", name, size);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<ImageStream>(new ImageStream(fd, -1, name, static_cast<std::uint64_t>(size)));
}

std::unique_ptr<ImageStream> ImageStream::adopt(int fd, const std::string& description)
{
    return std::unique_ptr<ImageStream>(new ImageStream(fd, -1, description));
}

std::unique_ptr<ImageStream> ImageStream::open_filter(const std::string& command, int mode, const std::string& name)
{
    const std::string shown = mode == 1 ? command + " < " + name : command + " " + name;
    int input = -1;
    if (mode == 1) {
        std::int64_t size = 0;
        input = open_image_file(name, "Can't open file via pipe '%s'\n", shown, size);
        if (input < 0)
            return nullptr;
    }
    int pipe_ends[2];
    // Close-on-exec keeps these two descriptors out of the filter; the duplicate made on its
    // standard output does not inherit the flag and stays open.
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
        if (input >= 0)
            ::close(input);
        print_error("Can't open file via pipe '%s'\n", shown.c_str());
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);

    // With the command "conv -x" and a mode other than 1, sh runs conv -x "$1"; the words after
    // the script become $0 (toravin-filter) and $1 (the name), so spaces or quotes in the name are
    // not parsed.
    const std::string script = mode == 1 ? command : command + " \"$1\"";
    std::string shell = "sh", flag = "-c", zero = "toravin-filter", file = name;
    std::vector<char*> argv = {shell.data(), flag.data(), const_cast<char*>(script.c_str()), zero.data()};
    if (mode != 1)
        argv.push_back(file.data());
    argv.push_back(nullptr);

    pid_t child = -1;
    int spawned = posix_spawn(&child, "/bin/sh", &actions, nullptr, argv.data(), environ);
    // The parent also gives up its copy of the write end: while it stayed open, reading the pipe
    // would never reach an end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    if (input >= 0)
        ::close(input);
    // posix_spawn returns its error number directly. A command that does not exist is not noticed
    // here, since sh itself starts; sh then exits with 127 and close() reports it.
    if (spawned != 0) {
        ::close(pipe_ends[0]);
        print_error("Can't open file via pipe '%s'\n", shown.c_str());
        return nullptr;
    }
    return std::unique_ptr<ImageStream>(new ImageStream(pipe_ends[0], child, shown));
}

bool ImageStream::refill()
{
    if (fd_ < 0)
        return false;
    // The first read takes little more than a header: raw pixels are then read straight into
    // the pixel buffer.
    const std::size_t want = consumed_ == 0 ? kFirstReadSize : kBufferSize;
    ssize_t got = read_retrying(fd_, buffer_.get(), want);
    if (got <= 0)
        return false;
    consumed_ += static_cast<std::uint64_t>(got);
    position_ = 0;
    filled_ = static_cast<std::size_t>(got);
    return true;
}

std::uint64_t ImageStream::read(std::uint8_t* destination, std::uint64_t n)
{
    std::uint64_t done = 0;
    std::uint64_t buffered = filled_ - position_;
    if (buffered > 0) {
        std::uint64_t take = buffered < n ? buffered : n;
        std::memcpy(destination, buffer_.get() + position_, take);
        position_ += take;
        done = take;
    }
    // A pipe may deliver less than was asked for, so the loop goes on until n bytes have arrived
    // or a read gives nothing. The bytes bypass the buffer, which is empty by now.
    while (done < n && fd_ >= 0) {
        std::uint64_t want = n - done;
        if (want > (1u << 30))
            want = 1u << 30;
        ssize_t got = read_retrying(fd_, destination + done, want);
        if (got <= 0)
            break;
        consumed_ += static_cast<std::uint64_t>(got);
        done += static_cast<std::uint64_t>(got);
    }
    return done;
}

void ImageStream::read_block(std::uint64_t n, PixelBuffer& block)
{
    // For n = 100000 from a pipe, the block starts at 8192 bytes and doubles to 16384, 32768 and
    // 65536, then stops at 100000. It grows only after being filled completely, and the last
    // resize cuts it to what arrived.
    std::uint64_t known = remaining().value_or(kBufferSize);
    block.resize(known < n ? known : n);
    std::uint64_t done = read(block.data(), block.size());
    while (done == block.size() && done < n) {
        std::uint64_t grown = block.size() < kBufferSize ? kBufferSize : block.size() * 2;
        block.resize(grown < n ? grown : n);
        done += read(block.data() + done, block.size() - done);
    }
    block.resize(done);
}

std::uint64_t ImageStream::skip(std::uint64_t n)
{
    std::uint64_t done = std::min<std::uint64_t>(n, filled_ - position_);
    position_ += done;
    if (done < n && file_size_) {
        // A regular file is passed over by seeking; the buffer is empty here.
        const std::uint64_t take = std::min(n - done, *remaining());
        // lseek would move past the end without complaint, hence the bound by remaining(). With
        // 412 bytes buffered and 188 more in the file, skip(1000) seeks over 188 and returns 600.
        if (take > 0 && ::lseek(fd_, static_cast<off_t>(take), SEEK_CUR) < 0)
            return done;
        consumed_ += take;
        return done + take;
    }
    while (done < n && refill()) {
        position_ = static_cast<std::size_t>(std::min<std::uint64_t>(n - done, filled_));
        done += position_;
    }
    return done;
}

bool ImageStream::rewind()
{
    if (child_ != -1 || ::lseek(fd_, 0, SEEK_SET) != 0)
        return false;
    // The buffered bytes belong to the old position and must be dropped along with the count; a
    // zero count also makes the next refill() a short one again.
    consumed_ = 0;
    position_ = filled_ = 0;
    return true;
}

std::optional<std::uint64_t> ImageStream::remaining() const
{
    if (!file_size_)
        return std::nullopt;
    // Buffered bytes count as not yet taken: after a first read of 512 bytes of which 100 were
    // handed out, taken is 512 - 412 = 100.
    std::uint64_t taken = consumed_ - (filled_ - position_);
    return *file_size_ > taken ? *file_size_ - taken : 0;
}

bool ImageStream::close()
{
    bool ok = true;
    if (child_ != -1) {
        // Drain first: a filter that is still writing would otherwise die of SIGPIPE.
        while (refill())
            position_ = filled_;
    }
    if (fd_ >= 0)
        ::close(fd_);
    // Clearing fd_ here and child_ below makes a second close() do nothing and return true.
    fd_ = -1;
    if (child_ != -1) {
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) { }
        child_ = -1;
        // A filter ended by a signal has no exit status, so it counts as failed and gets the
        // message without a number.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            if (WIFEXITED(status))
                print_error("Filter '%s' failed with status %d\n", description_.c_str(), WEXITSTATUS(status));
            else
                print_error("Filter '%s' failed\n", description_.c_str());
            ok = false;
        }
    }
    return ok;
}

} // namespace toravin

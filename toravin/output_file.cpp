// The output file and the clean-up of an abnormal end.
#include "toravin/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unistd.h>

#include "platform/os2/partial_files.h"
#include "platform/os2/process_leftovers.h"

namespace toravin {

namespace {

constexpr std::size_t kStreamBufferBytes = 256 * 1024;

} // namespace

OutputFile& output_file()
{
    static OutputFile instance;
    return instance;
}

bool OutputFile::failed(int error)
{
    if (error_ == 0)
        error_ = error != 0 ? error : EIO;
    return false;
}

const char* OutputFile::failure_reason() const { return std::strerror(error_ != 0 ? error_ : EIO); }

bool OutputFile::open(const std::string& name)
{
    name_ = name;
    error_ = 0;
    // The program that started the conversion ends it by a signal when it is ended itself: the
    // incomplete file goes then too. What a killed conversion of the same file left goes first.
    os2::RemoveLeftoversOnExitAndSignals();
    os2::RemoveStalePartials(name);
    const int fd = os2::CreatePartialFile(name, 0666, &incomplete_);
    if (fd < 0)
        return failed(errno);
    stream_ = ::fdopen(fd, "wb");
    if (!stream_) {
        const int error = errno;
        ::close(fd);
        ::unlink(incomplete_.path.c_str());
        incomplete_ = os2::Partial{};
        return failed(error);
    }
    // An animation is tens of megabytes written in small pieces: a large buffer saves most of the
    // system calls that the default one of a few kilobytes would make.
    // (stdio takes the size only with a buffer.)
    buffer_.reset(new (std::nothrow) char[kStreamBufferBytes]);
    if (buffer_)
        std::setvbuf(stream_, buffer_.get(), _IOFBF, kStreamBufferBytes);
    return true;
}

bool OutputFile::write(const std::uint8_t* bytes, std::size_t n)
{
    if (!stream_)
        return failed(EBADF);
    errno = 0;
    return std::fwrite(bytes, 1, n, stream_) == n || failed(errno);
}

bool OutputFile::flush()
{
    if (!stream_)
        return failed(EBADF);
    errno = 0;
    return std::fflush(stream_) == 0 || failed(errno);
}

bool OutputFile::seek_to_start()
{
    if (!stream_)
        return failed(EBADF);
    errno = 0;
    return std::fseek(stream_, 0, SEEK_SET) == 0 || failed(errno);
}

bool OutputFile::commit()
{
    if (!stream_)
        return failed(EBADF);
    errno = 0;
    bool ok = (std::fflush(stream_) == 0 && !std::ferror(stream_)) || failed(errno);
    // A close can still report a failed write (some file systems only know at that point).
    errno = 0;
    ok = (std::fclose(stream_) == 0 || failed(errno)) && ok;
    stream_ = nullptr;
    buffer_.reset();
    if (!ok)
        return false;
    if (std::rename(incomplete_.path.c_str(), name_.c_str()) != 0)
        return failed(errno);
    incomplete_ = os2::Partial{};
    return true;
}

void OutputFile::discard()
{
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
    buffer_.reset();
    if (!incomplete_.path.empty())
        ::unlink(incomplete_.path.c_str());
    incomplete_ = os2::Partial{};
}

void abnormal_exit(int flag)
{
    if (flag == 0)
        return;
    std::fflush(stdout);
    OutputFile& output = output_file();
    if (output.is_open()) {
        output.discard();
        std::fprintf(stderr, "Remove incomplete output file '%s'\n", output.name().c_str());
    }
    std::fprintf(stderr, "Abnormal termination\n");
}

} // namespace toravin

// The output file and the clean-up of an abnormal end.
#include "toravin/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
    std::vector<char> pattern(name.begin(), name.end());
    for (char c : std::string(".tmpXXXXXX"))
        pattern.push_back(c);
    pattern.push_back('\0');
    // The program that started the conversion ends it by a signal when it is ended itself: the
    // incomplete file goes then too. Signals wait until it is registered.
    os2::RemoveLeftoversOnExitAndSignals();
    int fd = -1;
    {
        const os2::EndingSignalsHeld held;
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0)
            incomplete_ = os2::Leftover(pattern.data(), os2::RemoveFileOrFolder);
    }
    if (fd < 0)
        return failed(errno);
    // mkostemp creates mode 0600; the finished file gets the usual permissions.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    stream_ = ::fdopen(fd, "w+b");
    if (!stream_) {
        const int error = errno;
        ::close(fd);
        incomplete_.Release();
        ::unlink(pattern.data());
        return failed(error);
    }
    // An animation is tens of megabytes written in small pieces: a large buffer saves most of the
    // system calls that the default one of a few kilobytes would make.
    // (stdio takes the size only with a buffer.)
    buffer_.reset(new (std::nothrow) char[kStreamBufferBytes]);
    if (buffer_)
        std::setvbuf(stream_, buffer_.get(), _IOFBF, kStreamBufferBytes);
    temporary_ = pattern.data();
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
    if (std::rename(temporary_.c_str(), name_.c_str()) != 0)
        return failed(errno);
    incomplete_.Release();
    temporary_.clear();
    return true;
}

void OutputFile::discard()
{
    if (stream_)
        std::fclose(stream_);
    stream_ = nullptr;
    buffer_.reset();
    incomplete_.Release();
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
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

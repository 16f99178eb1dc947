// Opening ordinary files only, without waiting on a FIFO.
#include "platform/os2/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path, std::int64_t most_bytes, FileRefusal& refusal, std::int64_t& size)
{
    size = 0;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refusal = FileRefusal::Missing;
        return -1;
    }
    struct stat info { };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refusal = FileRefusal::NotAFile;
        return -1;
    }
    if (most_bytes != kNoSizeLimit && info.st_size > most_bytes) {
        ::close(fd);
        size = info.st_size;
        refusal = FileRefusal::TooLarge;
        return -1;
    }
    // O_NONBLOCK stays: it has no effect on an ordinary file, whose reads block as usual (the
    // two calls to clear it were a fifth of the system calls of opening thousands of frames).
    size = info.st_size;
    refusal = FileRefusal::None;
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path, std::int64_t most_bytes, FileRefusal& refusal, std::int64_t& size)
{
    const int fd = OpenRegularFile(path, most_bytes, refusal, size);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        refusal = FileRefusal::Missing;
    }
    return file;
}

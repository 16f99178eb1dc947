// The fuzz input as a file the program can open by name: a memory file under /proc/self/fd.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// A memory file holding the bytes, or -1; the caller closes it.
inline int MemoryFileOf(const std::uint8_t* data, std::size_t size)
{
    const int fd = memfd_create("fuzz_input", 0);
    if (fd < 0)
        return -1;
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace fuzz

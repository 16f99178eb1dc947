// Mappings of image files and the bus error of a file cut short under one.
#include "toravin/mapped_bytes.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <limits>

#include "platform/os2/process_leftovers.h"

namespace toravin {

// Maps a byte range of a file read-only, and ends the program with a message if touching a mapping
// raises a bus error. An empty object stands for a range that cannot be mapped; otherwise one
// object owns the mapping, and moving it empties the source so that munmap runs once.
MappedBytes MappedBytes::map(int fd, std::uint64_t offset, std::uint64_t n)
{
    static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // mmap needs a page-aligned offset: with 4096-byte pages, offset 5000 maps from 4096 and data_
    // starts 904 bytes in. unmap() therefore needs base_, not data_.
    const std::uint64_t start = offset - offset % page, lead = offset - start;
    if (n == 0 || n > std::numeric_limits<std::size_t>::max() - lead ||
        start > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()))
        return {};
    MappedBytes bytes;
    const std::size_t length = static_cast<std::size_t>(lead + n);
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, static_cast<off_t>(start));
    if (base == MAP_FAILED)
        return {};
    bytes.base_ = base;
    bytes.length_ = length;
    bytes.data_ = static_cast<const std::uint8_t*>(base) + lead;
    bytes.size_ = n;
    return bytes;
}

MappedBytes& MappedBytes::operator=(MappedBytes&& other) noexcept
{
    if (this != &other) {
        unmap();
        take(other);
    }
    return *this;
}

void MappedBytes::unmap()
{
    if (base_ != nullptr)
        ::munmap(base_, length_);
    base_ = nullptr;
    data_ = nullptr;
    length_ = 0;
    size_ = 0;
}

void MappedBytes::take(MappedBytes& other) noexcept
{
    base_ = other.base_;
    length_ = other.length_;
    data_ = other.data_;
    size_ = other.size_;
    other.base_ = nullptr;
    other.data_ = nullptr;
    other.length_ = 0;
    other.size_ = 0;
}

namespace {

// Returning would repeat the faulting access, so the process ends here. The message goes out
// through write because stdio may not be used in a signal handler.
void on_bus_error(int)
{
    static const char message[] = "An image file was cut short while it was read\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    os2::RemoveLeftoversNow();
    ::_exit(1);
}

} // namespace

void report_bus_errors()
{
    struct sigaction handler { };
    handler.sa_handler = on_bus_error;
    sigemptyset(&handler.sa_mask);
    ::sigaction(SIGBUS, &handler, nullptr);
}

} // namespace toravin

// A read-only mapping of part of a file: the pixels of a large raw image are read where the page
// cache holds them instead of being copied out of it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace toravin {

class MappedBytes {
public:
    MappedBytes() = default;
    // n bytes of the file from offset; empty when they cannot be mapped.
    static MappedBytes map(int fd, std::uint64_t offset, std::uint64_t n);

    ~MappedBytes() { unmap(); }
    MappedBytes(MappedBytes&& other) noexcept { take(other); }
    MappedBytes& operator=(MappedBytes&& other) noexcept;
    MappedBytes(const MappedBytes&) = delete;
    MappedBytes& operator=(const MappedBytes&) = delete;

    const std::uint8_t* data() const { return data_; }
    std::uint64_t size() const { return size_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    void unmap();
    void take(MappedBytes& other) noexcept;

    void* base_ = nullptr; // page-aligned start of the mapping
    std::size_t length_ = 0;
    const std::uint8_t* data_ = nullptr;
    std::uint64_t size_ = 0;
};

// A file mapped by MappedBytes that shrinks while it is read ends the process with SIGBUS: this
// handler says so, removes the incomplete output and ends the run with status 1.
void report_bus_errors();

} // namespace toravin

// Large pages for large arrays (madvise on Linux).
#include "platform/os2/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kPage = 4096;

#ifndef MADV_POPULATE_WRITE
constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14; older systems refuse it
#endif

// The advice for the whole pages of `page` bytes inside [data, data + bytes): a page that also
// holds other data is touched already. The memory is the process's own; a refusal leaves it as
// it is.
void AdviseWholePages(const void* data, std::size_t bytes, std::uintptr_t page, int advice)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + bytes) & ~(page - 1);
    if (data == nullptr || last <= first)
        return;
    (void)::madvise(reinterpret_cast<void*>(first), last - first, advice);
}

// `bytes` rounded up to whole pieces of `alignment` (at least one), starting at a multiple of it.
void* AllocateAligned(std::size_t bytes, std::uintptr_t alignment, std::size_t& rounded)
{
    rounded = (bytes + alignment - 1) & ~(alignment - 1);
    if (rounded < bytes)
        return nullptr;
    return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
}

} // namespace

void* AllocateLargePages(std::size_t bytes)
{
    std::size_t rounded = 0;
    void* memory = AllocateAligned(bytes, kLargePage, rounded);
    AdviseLargePages(memory, rounded);
    return memory;
}

void* AllocatePageAligned(std::size_t bytes)
{
    std::size_t rounded = 0;
    return AllocateAligned(bytes, kPage, rounded);
}

void AdviseLargePages(const void* data, std::size_t bytes) { AdviseWholePages(data, bytes, kLargePage, MADV_HUGEPAGE); }

void PrefaultPages(const void* data, std::size_t bytes) { AdviseWholePages(data, bytes, kPage, MADV_POPULATE_WRITE); }

void* CallocMapped(std::size_t bytes)
{
    void* memory = std::malloc(bytes);
    if (memory == nullptr)
        return nullptr;
    PrefaultPages(memory, bytes);
    return std::memset(memory, 0, bytes);
}

// Large pages for large arrays (madvise on Linux).
#include "platform/os2/large_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

} // namespace

void* AllocateLargePages(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    if (rounded < bytes)
        return nullptr;
    void* memory = std::aligned_alloc(kLargePage, rounded == 0 ? kLargePage : rounded);
    AdviseLargePages(memory, rounded);
    return memory;
}

void AdviseLargePages(const void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (data == nullptr || last <= first)
        return;
    // The memory of a large allocation is the process's own mapping; a refusal leaves it as it is.
    (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

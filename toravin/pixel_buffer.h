// Byte buffers for pixels that are filled right after they are sized.
#pragma once

#include "platform/os2/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace toravin {

// Leaves new elements uninitialised: the readers fill every byte of a pixel buffer, and clearing a
// frame's worth of memory first would cost about as much as reading it.
//
// Buffers of a frame's size start on a page boundary, as the kernel copies raw pixels into them
// (see AllocatePageAligned): malloc's 16-byte offset after a 15-byte header made reading a frame
// about three times slower.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    static constexpr std::size_t kPageAlignedFrom = std::size_t{1} << 16;

    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n)
    {
        if (n * sizeof(T) < kPageAlignedFrom)
            return std::allocator<T>::allocate(n);
        void* memory = AllocatePageAligned(n * sizeof(T));
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kPageAlignedFrom)
            std::allocator<T>::deallocate(p, n);
        else
            std::free(p);
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Bytes whose resize does not clear them (resize with a value, or assign, does).
using PixelBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

} // namespace toravin

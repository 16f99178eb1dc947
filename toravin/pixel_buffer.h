// Byte buffers for pixels that are filled right after they are sized.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace toravin {

// Leaves new elements uninitialised: the readers fill every byte of a pixel buffer, and clearing a
// frame's worth of memory first would cost about as much as reading it.
//
// Buffers of a frame's size start on a page boundary. The kernel copies raw pixels into them from
// the page cache, and when the target sits a few bytes past the source's place in its page, each
// store of that copy seems to alias the loads just behind it: malloc's 16-byte offset after a
// 15-byte header made reading a frame about three times slower than from a page boundary.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    static constexpr std::size_t kPageAlignedFrom = std::size_t{1} << 16;
    static constexpr std::align_val_t kPage{4096};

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
        return static_cast<T*>(::operator new(n * sizeof(T), kPage));
    }
    void deallocate(T* p, std::size_t n) noexcept
    {
        if (n * sizeof(T) < kPageAlignedFrom)
            std::allocator<T>::deallocate(p, n);
        else
            ::operator delete(p, n * sizeof(T), kPage);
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

// Byte buffers for pixels that are filled right after they are sized.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace toravin {

// Leaves new elements uninitialised: the readers fill every byte of a pixel buffer, and clearing a
// frame's worth of memory first would cost about as much as reading it.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept
    {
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

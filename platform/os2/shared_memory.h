// Named shared memory (\SHAREMEM\NAME): create, open read-only or read-write, query the mapped size, free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

inline constexpr ULONG PAG_READ = 0x0001;
inline constexpr ULONG PAG_WRITE = 0x0002;
inline constexpr ULONG PAG_EXECUTE = 0x0004;
inline constexpr ULONG PAG_GUARD = 0x0008;
inline constexpr ULONG PAG_COMMIT = 0x0010;
inline constexpr ULONG OBJ_GIVEABLE = 0x0200;
inline constexpr ULONG OBJ_GETTABLE = 0x0400;

// Creates "\SHAREMEM\X" as the Linux object "/X" (upper case, mode 0600), zero-filled, mapped
// with the access of `flags` (PAG_READ, PAG_WRITE). ERROR_ALREADY_EXISTS when the name is taken;
// ERROR_INVALID_NAME for a name not of that form; `name` null gives an unnamed block of this
// process. The creator's DosFreeMem (or its exit) removes the name; mappings others hold stay valid.
[[nodiscard]] APIRET DosAllocSharedMem(void** base, PCSZ name, ULONG64 size, ULONG flags);
// Removes the name "\SHAREMEM\X" so that it can be created anew, for a caller that knows its
// creator has gone (a process that was killed leaves its names behind); mappings that others still
// hold stay valid. A name that this process created is kept: ERROR_ACCESS_DENIED.
[[nodiscard]] APIRET DosRemoveSharedMemName(PCSZ name);
// Maps a block another program created, read-only unless `flags` holds PAG_WRITE.
// ERROR_FILE_NOT_FOUND when no such block exists (or it is still empty).
[[nodiscard]] APIRET DosGetNamedSharedMem(void** base, PCSZ name, ULONG flags);
// Whether `name` still leads to the block this process mapped at `base` with the call above, at
// the size it was mapped with: NO_ERROR when it does; ERROR_DUPLICATE_NAME when the name leads to
// another object now (made anew) or the object's size changed; ERROR_FILE_NOT_FOUND when the name
// is gone; ERROR_INVALID_HANDLE for an address that call did not return. The mapping stays valid
// on the old object either way.
[[nodiscard]] APIRET DosCheckNamedSharedMem(const void* base, PCSZ name);
// The mapped size of a block that one of the calls above returned.
[[nodiscard]] APIRET DosQueryMemSize(const void* base, ULONG64* size);
// Unmaps the block; ERROR_INVALID_HANDLE for an address the calls above did not return.
[[nodiscard]] APIRET DosFreeMem(void* base);

// A bounded view of a mapped block: every read is checked against the mapped size.
class SharedBlockView {
public:
    SharedBlockView(const void* base, ULONG64 size) : base_(static_cast<const std::byte*>(base)), size_(size) { }
    // The view of a block returned by DosAllocSharedMem or DosGetNamedSharedMem; empty otherwise.
    static SharedBlockView Of(const void* base);

    ULONG64 size() const { return size_; }
    const std::byte* data() const { return base_; }
    // The float32 at element `index` (offset 4 * index), when it lies wholly inside the block.
    std::optional<float> Float32At(ULONG64 index) const;
    // True when `count` elements of `element_size` bytes from `offset` lie inside the block.
    bool Holds(ULONG64 offset, ULONG64 count, ULONG64 element_size) const;

private:
    const std::byte* base_;
    ULONG64 size_;
};

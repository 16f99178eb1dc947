// Large arrays in large pages: the memory of a buffer of several MiB is faulted in 2 MiB at a
// time instead of 4 KiB at a time, where the system allows it for memory that asks. And buffers
// that start on a page boundary, for reading files into.
#pragma once

#include <cstddef>

// Asks for large pages for the whole 2 MiB pieces of [data, data + bytes) that nothing has
// touched yet. Only a hint: nothing changes where the system does not give them.
void AdviseLargePages(const void* data, std::size_t bytes);

// `bytes` of memory that start at a 2 MiB boundary, with large pages asked for, or null when
// there is not enough memory; freed with std::free. For a buffer of a few MiB, whose own
// alignment would leave it no whole 2 MiB piece.
void* AllocateLargePages(std::size_t bytes);

// `bytes` of memory (at least one page) that start at a page boundary, or null when there is not
// enough memory; freed with std::free. For buffers that the kernel copies file pages into: when
// the target sits a few bytes past the source's place in its page (as malloc's 16-byte offset
// does for a file read from its start), the copy's stores alias the loads just behind them and it
// runs about three times slower than from a page boundary.
void* AllocatePageAligned(std::size_t bytes);

// Maps the pages of [data, data + bytes) that nothing has touched yet in one call, as if they
// were written, without writing them: far cheaper than a page fault for each of them. For room
// that is about to be filled; only a hint, which older systems ignore. The bytes themselves are
// neither read nor written, so uncleared room may be given.
[[gnu::access(none, 1)]] void PrefaultPages(const void* data, std::size_t bytes);

// As calloc(1, bytes), for room that is about to be filled: the pages are mapped in one call
// before they are cleared. calloc clears heap memory that was used before, and each
// page it clears that has no mapping yet costs a fault of its own.
void* CallocMapped(std::size_t bytes);

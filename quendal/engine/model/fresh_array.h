// Room for a large array in a fresh allocation, made ready before its values are written. Memory
// that the process touches for the first time is dear (a fault on every page, and on a virtual
// machine often the host's as well): the pages are large ones where the system gives them, and
// all of them are mapped in one call instead of one fault at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/os2/large_pages.h"

// Empties `values` and gives it room for `count` values of its own (it may throw bad_alloc).
template <class T>
void ReserveFreshRoom(std::vector<T>& values, std::size_t count)
{
    std::vector<T>().swap(values);
    values.reserve(count);
    AdviseLargePages(values.data(), values.capacity() * sizeof(T));
    PrefaultPages(values.data(), count * sizeof(T));
}

// The named memory that a client of the window driver creates: its shared block and its bitmaps.
#pragma once

#include <string>

#include "platform/os2/os2_types.h"

// Creates the block `name` (readable and writable) of `size` bytes, as DosAllocSharedMem does.
// The driver's names carry the creating process's id, which no other living process has: a block
// of that name is left behind by a killed run that had the same id, and is replaced.
APIRET PmWinAllocDriverMemory(void** base, const std::string& name, ULONG64 size);

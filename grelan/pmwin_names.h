// Names of the window driver's pipe and shared memories, built from the client's process id.
#pragma once

#include <cstdint>
#include <string>

// "\PIPE\PMWINDRV0007"
std::string PmWinPipeName(int64_t processId);
// "\sharemem\PMWINDRV0007"
std::string PmWinSharedBlockName(int64_t processId);
// "\sharemem\PMWINDRV0007.01": the pixels of bitmap 1
std::string PmWinBitmapName(int64_t processId, int32_t bitmapId);

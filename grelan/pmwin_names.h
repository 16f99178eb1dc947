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

// Where the pipe of a client lives as a named SEQPACKET socket for the outside server program:
// "<folder>/PMWINDRV0007" in the folder PmWinPipeFolder() (mode 0700).
std::string PmWinPipeFolder();
std::string PmWinPipeSocketPath(int64_t processId);

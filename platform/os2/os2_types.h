// Basic types and handle types of the kernel and window layers, with the widths the callers expect.
#pragma once

#include <cstdint>

using ULONG = std::uint32_t;
using LONG = std::int32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using UCHAR = unsigned char;
using CHAR = char;
using BYTE = unsigned char;
using ULONG64 = std::uint64_t;
using BOOL = std::uint32_t;
using BOOL32 = std::uint32_t;
using PVOID = void*;
using PSZ = char*;
using PCSZ = const char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

using APIRET = ULONG;
using TID = ULONG;
using PID = ULONG;
using HEV = ULONG;

// Window-layer handles are 32-bit numbers, never pointers, so records and messages can hold them.
using LHANDLE = std::uint32_t;
using HWND = LHANDLE;
using HPOINTER = LHANDLE;
using HAB = LHANDLE;
using HMQ = LHANDLE;

// Return codes of the kernel services, with the numeric values callers compare against and show.
#pragma once

#include "platform/os2/os2_types.h"

// Gives the platform calls one shared set of APIRET results, where zero means success and a
// nonzero value names the reason for a refusal. Session, shared memory, thread and lock calls
// return these constants directly or by way of ApiretFromErrno, and callers compare against them
// by name. Since the numbers themselves are compared and shown, changing one alters behaviour even
// when everything still compiles.
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_INVALID_FUNCTION = 1;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_DRIVE = 15;
inline constexpr APIRET ERROR_NOT_SUPPORTED = 50;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_INTERRUPT = 95;
inline constexpr APIRET ERROR_SEM_OWNER_DIED = 105;
inline constexpr APIRET ERROR_BROKEN_PIPE = 109;
inline constexpr APIRET ERROR_BUFFER_OVERFLOW = 111;
inline constexpr APIRET ERROR_INVALID_NAME = 123;
inline constexpr APIRET ERROR_ALREADY_EXISTS = 183;
inline constexpr APIRET ERROR_BAD_EXE_FORMAT = 193;
inline constexpr APIRET ERROR_SEM_NOT_FOUND = 187;
inline constexpr APIRET ERROR_ENVVAR_NOT_FOUND = 203;
inline constexpr APIRET ERROR_BAD_PIPE = 230;
inline constexpr APIRET ERROR_PIPE_BUSY = 231;
inline constexpr APIRET ERROR_NO_DATA = 232;
inline constexpr APIRET ERROR_PIPE_NOT_CONNECTED = 233;
inline constexpr APIRET ERROR_MORE_DATA = 234;
inline constexpr APIRET ERROR_DUPLICATE_NAME = 285;
inline constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 294;
inline constexpr APIRET ERROR_TOO_MANY_POSTS = 298;
inline constexpr APIRET ERROR_ALREADY_POSTED = 299;
// SettingsLock::Take answers this both when the object already holds its lock and when another
// holder has it, so the code alone does not tell the two apart.
inline constexpr APIRET ERROR_ALREADY_RESET = 300;
inline constexpr APIRET ERROR_SEM_BUSY = 301;
inline constexpr APIRET ERROR_INVALID_THREADID = 309;
// DosExitCritSec returns this when the calling thread has no entry left to undo.
inline constexpr APIRET ERROR_CRITSEC_UNDERFLOW = 311;
inline constexpr APIRET ERROR_SMG_SESSION_NOT_FOUND = 369;
inline constexpr APIRET ERROR_INVALID_FREQUENCY = 395;
inline constexpr APIRET ERROR_SMG_NO_TARGET_WINDOW = 460;
inline constexpr APIRET ERROR_TIMEOUT = 640;

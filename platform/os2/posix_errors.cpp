// Turns an errno value of a failed Linux call into the kernel-service return code callers expect.
#include "platform/os2/posix_errors.h"

#include <cerrno>

// Maps errno values to return codes through one stateless switch, folding related causes together:
// EACCES, EPERM and EROFS all become ERROR_ACCESS_DENIED, so callers cannot tell them apart
// afterwards.
APIRET ApiretFromErrno(int error_number)
{
    switch (error_number) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
    case ENOSPC:
    case EFBIG: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
    case EINTR: return ERROR_INTERRUPT;
    case EPIPE:
    case ECONNRESET: return ERROR_BROKEN_PIPE;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    // Unlisted values, such as ECONNREFUSED, end here; callers needing their meaning must test
    // errno first.
    default: return ERROR_INVALID_FUNCTION;
    }
}

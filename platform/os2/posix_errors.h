// Turns an errno value of a failed Linux call into the kernel-service return code callers expect.
#pragma once

#include "platform/os2/return_codes.h"

[[nodiscard]] APIRET ApiretFromErrno(int error_number);

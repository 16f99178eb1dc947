// Whether a stream draws on one of grelan's own devices, which write their numbers without the C
// library's formatting: PLplot's switch of the locale around their calls can be left out.
#pragma once

#include "grelan/device_rows.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <cstring>
#include <string_view>

namespace grelan {

// Kept for the last dispatch table asked about: fills and lines ask for every call.
inline bool OwnDevice(const PLStream& pls)
{
    thread_local const PLDispatchTable* asked = nullptr;
    thread_local bool own = false;
    if (pls.dispatch_table != asked) {
        asked = pls.dispatch_table;
        own = FindDeviceRow(std::string_view(pls.DevName, strnlen(pls.DevName, sizeof pls.DevName))) >= 0;
    }
    return own;
}

} // namespace grelan

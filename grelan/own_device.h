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

// A stream that hands what it draws to its device as it comes: one of grelan's devices, drawing
// (level 3), neither recording, filtering nor transforming the coordinates. The direct fill and
// lines ask this first, then what their own call needs of the stream.
inline bool HandsDrawingToOwnDevice(const PLStream& pls)
{
    return pls.level >= 3 && pls.plbuf_write == 0 && pls.difilt == 0 && pls.coordinate_transform == nullptr &&
           pls.dispatch_table != nullptr && OwnDevice(pls);
}

} // namespace grelan

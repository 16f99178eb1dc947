// grelan's device table: the ten rows of device_rows.h with their entry points.
#pragma once

#include "grelan/device_rows.h"

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

namespace grelan {

struct DeviceEntryPoints {
    void (*init)(PLStream*);
    void (*line)(PLStream*, short, short, short, short);
    void (*polyline)(PLStream*, short*, short*, PLINT);
    void (*eop)(PLStream*);
    void (*bop)(PLStream*);
    void (*tidy)(PLStream*);
    void (*state)(PLStream*, PLINT);
    void (*esc)(PLStream*, PLINT, void*);
};

// True when every entry point of the row is linked in.
bool DeviceAvailable(int row);

} // namespace grelan

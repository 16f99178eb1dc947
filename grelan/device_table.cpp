// grelan's ten devices as PLplot sees them: the dispatch-init function of each row, called by
// PLplot's dynamic-driver loader after it opened grelan.so from the driver folder.
#include "grelan/device_table.h"

#include "grelan/ps_device.h"

#include <plplot/disptab.h>

#include <cstdio>

// The screen and PPM devices live in the rasteriser's files; until they are linked in, their
// rows are known but refused.
extern "C" {
#define GRELAN_WEAK_DEVICE(tag)                                                                                        \
    void plD_init_##tag(PLStream*) __attribute__((weak));                                                              \
    void plD_line_##tag(PLStream*, short, short, short, short) __attribute__((weak));                                  \
    void plD_polyline_##tag(PLStream*, short*, short*, PLINT) __attribute__((weak));                                   \
    void plD_eop_##tag(PLStream*) __attribute__((weak));                                                               \
    void plD_bop_##tag(PLStream*) __attribute__((weak));                                                               \
    void plD_tidy_##tag(PLStream*) __attribute__((weak));                                                              \
    void plD_state_##tag(PLStream*, PLINT) __attribute__((weak));                                                      \
    void plD_esc_##tag(PLStream*, PLINT, void*) __attribute__((weak));
GRELAN_WEAK_DEVICE(os2)
GRELAN_WEAK_DEVICE(pbm)
#undef GRELAN_WEAK_DEVICE
}

namespace grelan {

namespace {

#define GRELAN_RASTER_ENTRIES(tag)                                                                                     \
    DeviceEntryPoints                                                                                                  \
    {                                                                                                                  \
        plD_init_##tag, plD_line_##tag, plD_polyline_##tag, plD_eop_##tag, plD_bop_##tag, plD_tidy_##tag,              \
            plD_state_##tag, plD_esc_##tag                                                                             \
    }
#define GRELAN_PS_ENTRIES(tag)                                                                                         \
    DeviceEntryPoints                                                                                                  \
    {                                                                                                                  \
        plD_init_##tag, plD_line_ps, plD_polyline_ps, plD_eop_ps, plD_bop_ps, plD_tidy_ps, plD_state_ps, plD_esc_ps    \
    }

const DeviceEntryPoints& EntriesOf(int row)
{
    static const DeviceEntryPoints entries[kDeviceCount] = {
        GRELAN_RASTER_ENTRIES(os2), GRELAN_PS_ENTRIES(psml),    GRELAN_PS_ENTRIES(pscl), GRELAN_PS_ENTRIES(psmp),
        GRELAN_PS_ENTRIES(psmpt),   GRELAN_PS_ENTRIES(psmpb),   GRELAN_PS_ENTRIES(pscp), GRELAN_PS_ENTRIES(pscpt),
        GRELAN_PS_ENTRIES(pscpb),   GRELAN_RASTER_ENTRIES(pbm),
    };
    return entries[row];
}

#undef GRELAN_RASTER_ENTRIES
#undef GRELAN_PS_ENTRIES

// Installed in place of a row's init when its device is not linked in; reached only when a
// program starts PLplot without grelan's plinit check.
void RefuseMissingDevice(PLStream* pls)
{
    char message[128];
    std::snprintf(message, sizeof message, "device %s is not available", pls->DevName);
    plexit(message);
}

void FillDispatch(PLDispatchTable* table, int row)
{
    const DeviceEntryPoints& entries = EntriesOf(row);
    // PLplot filled names, menu text, type and sequence from grelan.driver_info (generated from
    // the same rows) with copies of its own that it frees when the library ends.
    // PLplot's table types name an incomplete struct PLStream_struct for the stream; the entry
    // points take the same stream as PLStream*.
    table->pl_init = reinterpret_cast<plD_init_fp>(entries.init != nullptr ? entries.init : RefuseMissingDevice);
    table->pl_line = reinterpret_cast<plD_line_fp>(entries.line);
    table->pl_polyline = reinterpret_cast<plD_polyline_fp>(entries.polyline);
    table->pl_eop = reinterpret_cast<plD_eop_fp>(entries.eop);
    table->pl_bop = reinterpret_cast<plD_bop_fp>(entries.bop);
    table->pl_tidy = reinterpret_cast<plD_tidy_fp>(entries.tidy);
    table->pl_state = reinterpret_cast<plD_state_fp>(entries.state);
    table->pl_esc = reinterpret_cast<plD_esc_fp>(entries.esc);
    table->pl_wait = nullptr;
}

} // namespace

bool DeviceAvailable(int row)
{
    if (row < 0 || row >= kDeviceCount)
        return false;
    const DeviceEntryPoints& e = EntriesOf(row);
    return e.init && e.line && e.polyline && e.eop && e.bop && e.tidy && e.state && e.esc;
}

} // namespace grelan

extern "C" {

#define GRELAN_DISPATCH_INIT(tag, row)                                                                                 \
    PLDLLIMPEXP_DRIVER void plD_dispatch_init_##tag(PLDispatchTable* t) { grelan::FillDispatch(t, row); }
GRELAN_DISPATCH_INIT(os2, 0)
GRELAN_DISPATCH_INIT(psml, 1)
GRELAN_DISPATCH_INIT(pscl, 2)
GRELAN_DISPATCH_INIT(psmp, 3)
GRELAN_DISPATCH_INIT(psmpt, 4)
GRELAN_DISPATCH_INIT(psmpb, 5)
GRELAN_DISPATCH_INIT(pscp, 6)
GRELAN_DISPATCH_INIT(pscpt, 7)
GRELAN_DISPATCH_INIT(pscpb, 8)
GRELAN_DISPATCH_INIT(pbm, 9)
#undef GRELAN_DISPATCH_INIT

} // extern "C"

// The stream functions grelan adds to PLplot's API: the checked plinit, pen width in whole
// units, the clip window and the process-wide plot lock.
#include "grelan/grelan.h"

#include "grelan/device_table.h"
#include "grelan/text_state.h"

#include <cstdio>
#include <string>

extern "C" {

int grelan_device_available(const char* name)
{
    if (name == nullptr)
        return 0;
    return grelan::DeviceAvailable(grelan::FindDeviceRow(name)) ? 1 : 0;
}

// Calls c_plinit only for a device that is both in the table and available. Otherwise it prints a
// message to stderr and returns; the caller gets no status.
void plinit(void)
{
    grelan_init();
    const char* name = plsc->DevName;
    const int row = grelan::FindDeviceRow(name);
    if (row < 0) {
        std::string known;
        for (const auto& device : grelan::kDeviceTable)
            known.append(known.empty() ? "" : ", ").append(device.name);
        std::fprintf(stderr, "grelan: unknown output device \"%s\" (devices: %s)\n", name, known.c_str());
        return;
    }
    if (!grelan::DeviceAvailable(row)) {
        std::fprintf(stderr, "grelan: device %s is not available\n", name);
        return;
    }
    grelan::ChoosePlplotStartingGlyphs();
    c_plinit();
}

void plwid(PLINT width) { c_plwidth(static_cast<PLFLT>(width)); }

void plP_gclp(PLINT* p_ixmin, PLINT* p_ixmax, PLINT* p_iymin, PLINT* p_iymax)
{
    *p_ixmin = plsc->clpxmi;
    *p_ixmax = plsc->clpxma;
    *p_iymin = plsc->clpymi;
    *p_iymax = plsc->clpyma;
}

// Stores the limits as given, without checking their order. plP_gclp reads the same four fields,
// so a caller can save the window, change it and put it back.
void plP_sclp(PLINT ixmin, PLINT ixmax, PLINT iymin, PLINT iymax)
{
    plsc->clpxmi = ixmin;
    plsc->clpxma = ixmax;
    plsc->clpymi = iymin;
    plsc->clpyma = iymax;
}

} // extern "C"

namespace grelan {

// Every caller gets the same mutex, created on the first call. Being recursive, it lets a thread
// that already holds it lock it again, provided each lock is matched by an unlock.
std::recursive_mutex& PlotLock()
{
    static std::recursive_mutex lock;
    return lock;
}

} // namespace grelan

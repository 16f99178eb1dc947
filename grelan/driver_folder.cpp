// Points PLplot's dynamic-driver loader at grelan-drivers/ beside libgrelan.so, before PLplot's
// first call: from a library constructor and again from grelan_init().
#include "grelan/grelan.h"

#include "grelan/library_folder.h"

#include <cstdlib>
#include <string>

namespace {

__attribute__((constructor)) void PointPlplotAtDriverFolder() { grelan_init(); }

} // namespace

extern "C" void grelan_init(void)
{
    static const std::string folder = grelan::LibraryFolder() + "/" GRELAN_DRIVER_DIR_NAME;
    // Always ours: PLplot's own device folder would offer devices outside grelan's table.
    setenv("PLPLOT_DRV_DIR", folder.c_str(), 1);
}

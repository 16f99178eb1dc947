// Points PLplot's dynamic-driver loader at grelan-drivers/ beside libgrelan.so, before PLplot's
// first call: from a library constructor and again from grelan_init().
#include "grelan/grelan.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

std::string LibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&grelan_init), &info) == 0 || info.dli_fname == nullptr)
        return {};
    char* resolved = realpath(info.dli_fname, nullptr);
    std::string path = resolved != nullptr ? resolved : info.dli_fname;
    std::free(resolved);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

__attribute__((constructor)) void PointPlplotAtDriverFolder()
{
    grelan_init();
}

}  // namespace

extern "C" void grelan_init(void)
{
    static const std::string folder = LibraryFolder() + "/" GRELAN_DRIVER_DIR_NAME;
    // Always ours: PLplot's own device folder would offer devices outside grelan's table.
    setenv("PLPLOT_DRV_DIR", folder.c_str(), 1);
}

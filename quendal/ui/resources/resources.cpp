// Registration of all resources.
#include "quendal/ui/resources/resources.h"

#include <mutex>

namespace resources {

void RegisterAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMenus();
        RegisterControlDialogTemplate();
        RegisterSmallDialogTemplates();
        RegisterOptionsDialogTemplate();
        RegisterPointers();
    });
}

} // namespace resources

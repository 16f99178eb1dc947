// Registration of all resources.
#include "quendal/ui/resources/resources.h"

#include "quendal/ui/resources/page_templates.h"
#include "quendal/ui/resources/style_resources.h"

#include <mutex>

namespace resources {

// Runs the registration functions of the menus, dialogs, pointers and popup menus one after
// another under a once_flag, so that repeated calls do nothing and concurrent callers wait for the
// first to finish.
void RegisterAll()
{
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterMenus();
        RegisterControlDialogTemplate();
        RegisterSmallDialogTemplates();
        RegisterOptionsDialogTemplate();
        RegisterPointers();
        style_resources::Register();
        RegisterCoordinatePagePopup();
        RegisterGraphPagePopup();
        RegisterContourPageTemplates();
    });
}

} // namespace resources

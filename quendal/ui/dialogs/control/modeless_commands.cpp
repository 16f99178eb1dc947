// The commands that open the modeless dialogs: export and print, data monitor, navigation.
#include "quendal/engine/support/engine_host.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/common/window_titles.h"
#include "quendal/ui/dialogs/export/export_dialog.h"
#include "quendal/ui/dialogs/monitor/data_monitor.h"
#include "quendal/ui/dialogs/navigation/navigation_dialog.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"

namespace control {

void OpenExport(State& s) { OpenExportDialog(DialogOwner(*s.pc), *s.pc); }

// The graph window's title names the dialog once it is open (an open one of another kind is only
// brought forward).
void OpenMonitor(State& s)
{
    if (OpenDataMonitor(DialogOwner(*s.pc), *s.pc) != 0)
        UpdateWindowTitles(*s.pc, GraphTitle::DataMonitor);
}

void OpenNavigation(State& s)
{
    CloseNotebookOnRequest(s, kCoordinateNotebook);
    if (OpenNavigationDialog(DialogOwner(*s.pc), *s.pc) != 0)
        UpdateWindowTitles(*s.pc, GraphTitle::Navigation);
}

} // namespace control

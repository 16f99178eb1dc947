// The templates of the three modeless dialogs: export and print (2400), data monitor (600) and
// navigation (2200). Each opener registers its template before it loads it; registering twice is
// harmless.
#pragma once

namespace resources {

void RegisterExportDialogTemplate();
void RegisterDataMonitorTemplate();
void RegisterNavigationTemplate();

} // namespace resources

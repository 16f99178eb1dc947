// The one copy of the Z legend's values that the pages "~Z-Achse" and "~Z-Legende" share, and
// the redraw both ask for after storing it.
#pragma once

#include "platform/pm/pm.h"
#include "quendal/engine/model/zlegend.h"

#include <cstdint>

struct PlotControl;

namespace zlegend_values {

// The control block of both pages, from WM_INITDLG; false while there is none.
bool KeepControl(MPARAM init_parameter);
PlotControl& Control();

ZLegendPageValues& Values();
// Loads the shared copy from the Z legend.
void Load(PlotControl& control);
// Stores the shared copy; the setter's result (1: new data are needed, 2: a new drawing, 0: no
// change), a change also marked in the control block.
int Store(PlotControl& control);
// Command 15 for a change that needs no new data while none are pending, else 11.
std::int16_t RedrawCommand(const PlotControl& control, int stored);

} // namespace zlegend_values

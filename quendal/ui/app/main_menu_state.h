// The state of menu 99 when it opens: the history texts, the texts that depend on the plot kind,
// and which items are enabled and checked.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

void UpdateMainMenu(HWND menu, const PlotControl& control);

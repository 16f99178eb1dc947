// The Z legend's values shared by its two pages.
#include "quendal/ui/notebooks/coordinate/zlegend_values.h"

#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/page_kit.h"

namespace zlegend_values {

namespace {

constexpr int kDisplayOnly = 2;

PlotControl* g_control = nullptr;

} // namespace

bool KeepControl(MPARAM init_parameter)
{
    // Only the pointer is kept, so the control block must live as long as the pages use it.
    g_control = PVOIDFROMMP<PlotControl>(init_parameter);
    return g_control != nullptr;
}

// Needs a KeepControl that returned true before; the pointer is not checked here.
PlotControl& Control() { return *g_control; }

ZLegendPageValues& Values()
{
    static ZLegendPageValues values;
    return values;
}

void Load(PlotControl& control) { control.Z_LEGEND.GetPage(Values()); }

int Store(PlotControl& control)
{
    const int result = control.Z_LEGEND.SetPage(Values());
    page_kit::NoteChange(control, result);
    return result;
}

std::int16_t RedrawCommand(const PlotControl& control, int stored)
{
    // A result of 2 with DATA_CHANGED at 0 redraws the annotations; 1, and also 0, asks for the
    // data again.
    return stored == kDisplayOnly && control.DATA_CHANGED == 0 ? kCommandRedrawAnnotations : kCommandReloadData;
}

} // namespace zlegend_values

// The protocol page.
#include "quendal/ui/notebooks/protocol_page.h"

#include <cstdlib>

#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/notebooks/notebook.h"
#include "quendal/ui/notebooks/page_protocol.h"
#include "quendal/ui/resources/ids.h"

namespace {

// The redraw an Apply asks for: new data, else the page's own.
std::int16_t RedrawCommand(const PlotControl& pc, int notebook)
{
    // Tested before DATA_CHANGED, so the annotation notebook does not ask for a reload even when
    // the data changed.
    if (notebook == page_protocol::kAnnotations)
        return kCommandRedrawAnnotations;
    if (pc.DATA_CHANGED != 0)
        return kCommandReloadData;
    // The sign of PLOT_KIND is ignored: -kPlotContour is treated like kPlotContour. From that kind
    // upwards the other two notebooks also ask for kCommandRedrawAnnotations.
    return std::abs(static_cast<int>(pc.PLOT_KIND)) >= kPlotContour ? kCommandRedrawAnnotations : kCommandRedraw;
}

} // namespace

MRESULT ProtocolPageProc(int notebook, HWND page, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    // Null until WM_INITDLG has stored the block, which is why WM_COMMAND checks it.
    auto* pc = static_cast<PlotControl*>(WinQueryWindowPtr(page, QWL_USER));
    switch (msg) {
    case WM_INITDLG: WinSetWindowPtr(page, QWL_USER, PVOIDFROMMP<void>(mp2)); return 0;
    case ids::kMsgRefreshPage: return 0;
    case WM_COMMAND:
        // Never to the default procedure: it would dismiss the page.
        if (pc == nullptr)
            return 0;
        // The redraw command is worked out before FinishApply runs, so it follows DATA_CHANGED as
        // it was before the other notebooks store.
        if (page_protocol::IsApplyOrOk(notebook, mp1))
            page_protocol::FinishApply(page, *pc, notebook, mp1, mp2, RedrawCommand(*pc, notebook));
        else if (SHORT1FROMMP(mp1) == DID_CANCEL && pc->NOTEBOOKS[notebook] != nullptr)
            WinPostMsg(pc->NOTEBOOKS[notebook]->Owner(), ids::kMsgCloseNotebook, MPFROMLONG(notebook), 0);
        return 0;
    default: return WinDefDlgProc(page, msg, mp1, mp2);
    }
}

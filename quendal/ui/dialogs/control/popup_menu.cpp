// Popup menu 1000 of the graph window: its texts and its enabling table, applied in order (later
// steps override earlier ones), then shown at the mouse pointer.
#include "platform/pm/menu.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/dialogs/control/menu_conditions.h"
#include "quendal/ui/resources/ids.h"

namespace control {

namespace {

using namespace ids;

void UpdatePopupMenu(HWND hwndMenu, const PlotControl& pc)
{
    const MenuConditions c = ConditionsOf(pc);
    MenuAttributes menu(hwndMenu);
    menu.SetPlotTexts(pc, kPopHistoryFirst, kPopGraphs, kPopLegend, kPopCoordinateSystemAndGraphs);

    menu.Enable({kPopFile, kPopNew, kPopLoad, kPopHistory, kPopWindow, kCmdReloadData}, true);
    menu.Enable({kPopSaveAs, kPopEdit}, c.fileDrawn);
    menu.Enable(kCmdClone, c.namedFile);
    // An open dialog greys all four items; without one they need a drawn file, and navigation also
    // a kind that is not polar.
    if (c.dialogOpen) {
        menu.Enable({kPopDataMonitor, kPopNavigation, kPopExport, kCmdPreview}, false);
    } else {
        menu.Enable({kPopDataMonitor, kPopExport, kCmdPreview}, c.fileDrawn);
        menu.Enable(kPopNavigation, !IsPolarKind(c.kind) && c.fileDrawn);
    }
    menu.Enable(kPopSave, c.fileDrawn && c.savable);
    menu.Enable(kCmdReloadParameters, c.textFormat);
    menu.Check(kPopDataInfo, pc.DATA_INFO != 0);
    menu.Enable({kPopLayoutMode, kPopFitToWindow}, c.kind == kPlotGraphs);
    if (c.kind == kPlotGraphs && !c.layoutMode)
        menu.Enable(kPopAnnotations, false);
    menu.Check(kPopLayoutMode, c.layoutMode);
    menu.Check(kPopFitToWindow, !c.layoutMode);
    menu.Enable(kPopTabbedNotebooks, true);
    menu.Check(kPopTabbedNotebooks, pc.TABBED_NOTEBOOKS != 0);
    menu.Check(kPopShowInfos, pc.MESSAGE_LOG->ShowInfos() != 0);
    menu.Check(kPopCursorMode, pc.CURSOR_MODE != 0);
    menu.Check(kPopWarnOverwrite, pc.WARN_OVERWRITE != 0);
    menu.Check(kPopAutoClose, pc.MESSAGE_LOG->AutoClose() != 0);

    // With nothing loaded the table above stands as it is, and none of the exceptions below apply.
    if (c.nothingLoaded)
        return;
    // Saving no longer depends on fileDrawn here: with fileDrawn false and savable true, the table
    // above greyed kPopSave and this step enables it again.
    if (c.nothingDrawable || c.newFile) {
        menu.Enable(kPopSave, c.savable);
        menu.Enable({kPopEdit, kPopSaveAs}, true);
    }
    if (c.notebookOpen) {
        if (c.drawOk && !c.dialogOpen) {
            if (!IsPolarKind(c.kind))
                menu.Enable(kPopNavigation, true);
            menu.Enable(kPopDataMonitor, true);
        }
        // Page -1 means closed, so page 0 already counts as open. Notebook 1 of a polar contour
        // does not block the tabbed style, but notebook 2 does for every kind.
        if ((pc.NOTEBOOK_PAGE[1] != -1 && c.kind != kPlotPolarContour) || pc.NOTEBOOK_PAGE[2] != -1)
            menu.Enable(kPopTabbedNotebooks, false);
        menu.Enable(kPopSave, c.savable);
        menu.Enable({kPopSaveAs, kPopEdit}, true);
        if (!c.dialogOpen && !c.newFile)
            menu.Enable({kPopExport, kCmdPreview}, true);
    }
    // This has to stay last: kPopLoad and kPopHistory were enabled without condition at the top,
    // and open navigation must grey them again.
    if (c.navigationOpen)
        menu.Enable({kPopCoordinateSystem, kPopLegend, kPopCoordinateSystemAndGraphs, kPopLoad, kPopHistory}, false);
}

} // namespace

void ShowPopupMenu(State& s)
{
    // The loaded menu is kept in the state and used again; it is loaded anew only when its window
    // is gone. After a failed load nothing is shown, and the next call tries again.
    if (s.popupMenu == 0 || !WinIsWindow(0, s.popupMenu))
        s.popupMenu = WinLoadMenu(s.dialog, 0, kMenuPopup);
    if (s.popupMenu == 0)
        return;
    UpdatePopupMenu(s.popupMenu, *s.pc);
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    // The pointer position is in desktop coordinates, hence the desktop as parent; the constrain
    // flags keep the menu on the screen when the pointer is near an edge.
    WinPopupMenu(HWND_DESKTOP, s.dialog, s.popupMenu, pointer.x, pointer.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

} // namespace control

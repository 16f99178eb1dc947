// The enabling table of menu 99, applied in its order: later steps override earlier ones.
#include "quendal/ui/app/main_menu_state.h"

#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/dialogs/control/menu_conditions.h"
#include "quendal/ui/resources/ids.h"

namespace {

using namespace ids;

bool HasXYNavigation(int kind) { return !IsPolarKind(kind); }

} // namespace

// Every state is derived afresh from the control block, so toggles such as the one for
// WARN_OVERWRITE need not touch the menu. The blocks must keep their order: base states, then
// exceptions for undrawn files, navigation and notebooks, then the lock.
void UpdateMainMenu(HWND hwndMenu, const PlotControl& pc)
{
    const MenuConditions c = ConditionsOf(pc);
    MenuAttributes menu(hwndMenu);
    menu.SetPlotTexts(pc, kCmdHistoryFirst, kCmdGraphs, kCmdLegend, kCmdCoordinateSystemAndGraphs);

    menu.Enable({kCmdAbout, kCmdManual, kCmdDefaultPaths, kCmdProgramCalls, kCmdRereadSettings, kCmdExit, kCmdNew,
                 kCmdLoad, kCmdHistory},
                true);
    menu.Enable(
        {kCmdSaveAs, kCmdCoordinateSystem, kCmdGraphs, kCmdLegend, kCmdCoordinateSystemAndGraphs, kCmdAnnotations},
        c.fileDrawn);
    // An open dialog blocks these three even for a drawn file. The notebook step below tests
    // dialogOpen again so that it does not undo this.
    if (c.dialogOpen) {
        menu.Enable({kCmdDataMonitor, kCmdNavigation, kCmdExport}, false);
    } else {
        menu.Enable({kCmdDataMonitor, kCmdExport}, c.fileDrawn);
        menu.Enable(kCmdNavigation, c.fileDrawn && HasXYNavigation(c.kind));
    }
    menu.Enable(kCmdSave, c.fileDrawn && c.savable);

    menu.Check(kCmdDataInfo, pc.DATA_INFO != 0);
    menu.Check(kCmdLayoutMode, c.layoutMode);
    menu.Check(kCmdFitToWindow, !c.layoutMode);
    menu.Check(kCmdTabbedNotebooks, pc.TABBED_NOTEBOOKS != 0);
    menu.Check(kCmdShowInfos, pc.MESSAGE_LOG->ShowInfos() != 0);
    menu.Check(kCmdCursorMode, pc.CURSOR_MODE != 0);
    menu.Check(kCmdWarnOverwrite, pc.WARN_OVERWRITE != 0);
    menu.Check(kCmdAutoClose, pc.MESSAGE_LOG->AutoClose() != 0);

    menu.Enable({kCmdLayoutMode, kCmdFitToWindow}, c.kind == kPlotGraphs);
    // Takes back what fileDrawn granted: a drawn graphs plot without layout mode ends with
    // annotations disabled.
    if (c.kind == kPlotGraphs && !c.layoutMode)
        menu.Enable(kCmdAnnotations, false);

    // Tabs cannot change while a notebook that shows them is open.
    const bool tabsInUse = (pc.NOTEBOOK_PAGE[1] != -1 && c.kind != kPlotPolarContour) || pc.NOTEBOOK_PAGE[2] != -1;
    if (!c.nothingLoaded) {
        // A new or undrawable file must stay editable although fileDrawn may have disabled these
        // items, so Save now depends on savable alone.
        if (c.nothingDrawable || c.newFile) {
            menu.Enable(kCmdSave, c.savable);
            menu.Enable({kCmdSaveAs, kCmdCoordinateSystem, kCmdGraphs, kCmdLegend, kCmdCoordinateSystemAndGraphs},
                        true);
            menu.Enable(kCmdAnnotations, c.layoutMode);
        }
        // Has to come before the notebook step: with a notebook open as well, the coordinate
        // system and legend items come back, while Load and History stay disabled.
        if (c.navigationOpen)
            menu.Enable({kCmdCoordinateSystem, kCmdLegend, kCmdCoordinateSystemAndGraphs, kCmdLoad, kCmdHistory},
                        false);
        if (c.notebookOpen) {
            if (c.drawOk && !c.dialogOpen) {
                menu.Enable(kCmdDataMonitor, true);
                if (HasXYNavigation(c.kind))
                    menu.Enable(kCmdNavigation, true);
            }
            // Page -1 counts as closed. With page[1] at 0, page[2] at -1 and a polar contour plot,
            // tabsInUse is false and the item is left alone.
            if (tabsInUse)
                menu.Enable(kCmdTabbedNotebooks, false);
            menu.Enable(kCmdSave, c.savable);
            menu.Enable({kCmdSaveAs, kCmdCoordinateSystem, kCmdGraphs, kCmdLegend, kCmdCoordinateSystemAndGraphs},
                        true);
            menu.Enable(kCmdAnnotations, c.layoutMode);
            if (!c.dialogOpen && !c.newFile)
                menu.Enable(kCmdExport, true);
        }
    }
    // Comes last so that no earlier step can re-enable these items. Exit is not in the list and
    // stays enabled.
    if (c.dialogLocked || c.placing) {
        if (tabsInUse)
            menu.Enable(kCmdTabbedNotebooks, false);
        menu.Enable({kCmdAbout, kCmdManual, kCmdDefaultPaths, kCmdProgramCalls, kCmdRereadSettings, kCmdNew, kCmdLoad,
                     kCmdHistory, kCmdSaveAs, kCmdCoordinateSystem, kCmdGraphs, kCmdLegend, kCmdAnnotations,
                     kCmdCoordinateSystemAndGraphs},
                    false);
    }
}

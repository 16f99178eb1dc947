// Menu conditions and item attributes.
#include "quendal/ui/dialogs/control/menu_conditions.h"

#include <cstdlib>
#include <cstring>

#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/dialogs/control/plot_kind_texts.h"

// Condenses the control block into flags for the menus and writes item attributes and texts by
// message. ConditionsOf takes a snapshot, so it has to be called again after the state changes.
// MenuAttributes keeps nothing but the menu handle, and its methods act on the menu at once.
MenuConditions ConditionsOf(const PlotControl& pc)
{
    MenuConditions c;
    const std::int16_t ui = pc.UI_STATE;
    const std::int16_t lock = pc.LOCK_STATE;
    const std::int16_t result = pc.DRAW_RESULT;
    c.drawOk = result == kDrawOk;
    c.fileDrawn = ui == kUiIdle && c.drawOk && pc.NEW_FILE_FLAG == 0;
    c.namedFile = std::strcmp(pc.PARAMETER_FILE, kNoParameterFile) != 0;
    c.textFormat = pc.TEXT_FORMAT_FILE != 0;
    c.savable = !c.textFormat && c.namedFile;
    const HWND modeless = pc.MODELESS_DIALOG;
    // A nonzero handle is not enough: it also has to belong to an existing window.
    c.dialogOpen = modeless != 0 && WinIsWindow(0, modeless);
    c.nothingLoaded = result == kDrawNoParameters;
    c.nothingDrawable = result == kDrawNothingDrawable;
    c.newFile = pc.NEW_FILE_FLAG != 0;
    c.notebookOpen = ui == kUiNotebooksOpen;
    c.navigationOpen = lock == kLockNavigation;
    c.dialogLocked = IsDialogLockState(ui, lock);
    c.placing = IsPlacingState(ui);
    c.layoutMode = pc.LAYOUT_MODE != 0;
    c.kind = pc.Kind();
    return c;
}

void MenuAttributes::Enable(USHORT id, bool enabled)
{
    // TRUE extends the search to submenus. The mask names MIA_DISABLED alone, so a check mark on
    // the item survives.
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_DISABLED, enabled ? 0 : MIA_DISABLED));
}

void MenuAttributes::Enable(std::initializer_list<USHORT> items, bool enabled)
{
    for (USHORT id : items)
        Enable(id, enabled);
}

void MenuAttributes::SetPlotTexts(const PlotControl& pc, USHORT firstHistoryItem, USHORT graphs, USHORT legend,
                                  USHORT both)
{
    // An empty slot shows the placeholder text, which LoadHistoryEntry refuses as a file name. The
    // slots' menu ids must be consecutive.
    for (int slot = 0; slot < kHistorySlots; ++slot)
        SetText(static_cast<USHORT>(firstHistoryItem + slot),
                pc.HISTORY[slot][0] != '\0' ? pc.HISTORY[slot] : kEmptyHistorySlot);
    const PlotKindTexts& texts = PlotKindTextsFor(pc.Kind());
    SetText(graphs, texts.graphs);
    SetText(legend, texts.legend);
    SetText(both, texts.both);
}

void MenuAttributes::Check(USHORT id, bool checked)
{
    // Masking with MIA_CHECKED leaves the enabled state untouched.
    WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE), MPFROM2SHORT(MIA_CHECKED, checked ? MIA_CHECKED : 0));
}

void MenuAttributes::SetText(USHORT id, const char* text)
{
    WinSendMsg(menu_, MM_SETITEMTEXT, MPFROMSHORT(id), MPFROMP(text));
}

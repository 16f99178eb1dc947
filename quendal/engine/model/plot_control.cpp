// The control block: what main stores when it creates it.
#include "quendal/engine/model/plot_control.h"

#include "platform/os2/event_semaphores.h"

PlotControl::PlotControl()
{
    DosCreateEventSem(nullptr, &COMMAND_SEM, 0, TRUE);
    DosCreateEventSem(nullptr, &UI_FREE_SEM, 0, TRUE);
}

PlotControl::~PlotControl()
{
    MESSAGE_LOG = nullptr;
    DosCloseEventSem(UI_FREE_SEM);
    DosCloseEventSem(COMMAND_SEM);
}

bool PlotControl::Placing() const { return IsPlacingState(UI_STATE); }

bool PlotControl::DialogLockHeld() const { return IsDialogLockState(UI_STATE, LOCK_STATE); }

bool PlotControl::Exporting() const { return IsExportCommand(COMMAND); }

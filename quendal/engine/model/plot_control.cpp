// The control block: what main stores when it creates it.
#include "quendal/engine/model/plot_control.h"

#include <cstdlib>
#include <new>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/large_pages.h"

void* PlotControl::operator new(std::size_t bytes)
{
    void* block = CallocMapped(bytes);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void PlotControl::operator delete(void* block) noexcept { std::free(block); }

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

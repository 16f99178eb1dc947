// The control block: what main stores when it creates it.
#include "quendal/engine/model/plot_control.h"

#include <cstdlib>
#include <cerrno>
#include <new>
#include <system_error>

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

namespace {

// Without its two semaphores the block could hand no job over: it is not made at all then.
HEV PostedSemaphore()
{
    HEV made = 0;
    if (DosCreateEventSem(nullptr, &made, 0, TRUE) != NO_ERROR)
        throw std::system_error(ENOMEM, std::generic_category(), "event semaphore of the control block");
    return made;
}

} // namespace

PlotControl::PlotControl()
{
    COMMAND_SEM = PostedSemaphore();
    UI_FREE_SEM = PostedSemaphore();
}

PlotControl::~PlotControl()
{
    MESSAGE_LOG = nullptr;
    // The constructor made both: closing its own handles cannot be refused.
    (void)DosCloseEventSem(UI_FREE_SEM);
    (void)DosCloseEventSem(COMMAND_SEM);
}

bool PlotControl::Placing() const { return IsPlacingState(UI_STATE); }

bool PlotControl::DialogLockHeld() const { return IsDialogLockState(UI_STATE, LOCK_STATE); }

bool PlotControl::Exporting() const { return IsExportCommand(COMMAND); }

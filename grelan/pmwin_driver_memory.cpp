// Named memory of the window driver's client, replacing what a killed run with the same id left.
#include "grelan/pmwin_driver_memory.h"

#include "platform/os2/shared_memory.h"

APIRET PmWinAllocDriverMemory(void** base, const std::string& name, ULONG64 size)
{
    constexpr ULONG kFlags = PAG_READ | PAG_WRITE | PAG_COMMIT;
    APIRET result = DosAllocSharedMem(base, name.c_str(), size, kFlags);
    if (result == ERROR_ALREADY_EXISTS && DosRemoveSharedMemName(name.c_str()) == NO_ERROR)
        result = DosAllocSharedMem(base, name.c_str(), size, kFlags);
    return result;
}

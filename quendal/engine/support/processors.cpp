// The processors of the process's affinity mask.
#include "quendal/engine/support/processors.h"

#include <sched.h>

#include <algorithm>

int AvailableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return 1;
    return std::max(1, CPU_COUNT(&set));
}

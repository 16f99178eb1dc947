// Holds PLplot's process-wide lock in a thread that has windows. The lock is only tried, and
// between tries the thread serves messages sent to it: a drawing thread that holds the lock may
// be sending to this very thread, so blocking on it would deadlock.
#pragma once

#include "grelan/grelan.h"
#include "platform/pm/pm.h"

class ServedPlotLock {
public:
    ServedPlotLock()
    {
        while (!grelan::PlotLock().try_lock())
            WinWaitServing(kRetryMs);
    }
    ~ServedPlotLock() { grelan::PlotLock().unlock(); }
    ServedPlotLock(const ServedPlotLock&) = delete;
    ServedPlotLock& operator=(const ServedPlotLock&) = delete;

private:
    static constexpr ULONG kRetryMs = 30;
};

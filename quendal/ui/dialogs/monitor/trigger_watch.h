// The trigger watch of the data monitor: a thread that wakes the monitor as soon as there is
// something for it to do in trigger mode, instead of at its next 30 ms tick. The hand-shake of one
// update takes two ticks (the update when the producer has reset the trigger, the acknowledgement
// once it has been drawn); woken at once, the monitor keeps up with a producer that announces new
// data as fast as it is drawn. The watch only looks and posts; the monitor's tick does the work.
#pragma once

#include <atomic>
#include <thread>

#include "platform/pm/pm.h"

struct PlotControl;

enum class TriggerPhase { WaitingForData, Acknowledging };

class TriggerWatch {
public:
    TriggerWatch() = default;
    ~TriggerWatch() { Stop(); }
    TriggerWatch(const TriggerWatch&) = delete;
    TriggerWatch& operator=(const TriggerWatch&) = delete;

    // Watches `trigger` for the monitor window, which is posted `wakeMessage`; `phase` is the
    // monitor's. The semaphore must stay open until Stop.
    void Start(HWND monitor, ULONG wakeMessage, const PlotControl& control, HEV trigger,
               const std::atomic<TriggerPhase>& phase);
    // Ends and joins the thread.
    void Stop();
    // The monitor has taken the last wake: the watch may post the next.
    void Taken() { wake_posted_ = false; }

private:
    void Run(HWND monitor, ULONG wakeMessage, const PlotControl& control, HEV trigger,
             const std::atomic<TriggerPhase>& phase);

    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> wake_posted_{false};
};

// The trigger watch: looks every millisecond whether the monitor has work (more often just after
// it had some), and posts it once.
#include "quendal/ui/dialogs/monitor/trigger_watch.h"

#include <chrono>

#include "platform/os2/event_semaphores.h"
#include "quendal/engine/run/drawing_request.h"

namespace {

constexpr auto kLookEvery = std::chrono::milliseconds(1);
// Once the monitor had work, the next piece tends to follow within milliseconds: the drawing it
// asked for ends, or a producer that keeps up announces its next data. For a while the watch then
// looks more often, so that neither waits for most of a millisecond to be noticed.
constexpr auto kLookSoon = std::chrono::microseconds(100);
constexpr auto kSoonFor = std::chrono::milliseconds(50);

// True when the monitor's tick would do something now: acknowledge a drawn update, or take the
// data that the producer announced by resetting the trigger.
bool MonitorHasWork(const PlotControl& control, HEV trigger, TriggerPhase phase)
{
    if (QUENDAL_DRAWING_BUSY(&control))
        return false;
    if (phase == TriggerPhase::Acknowledging)
        return true;
    ULONG posts = 0;
    return DosQueryEventSem(trigger, &posts) != NO_ERROR || posts == 0;
}

} // namespace

void TriggerWatch::Start(HWND monitor, ULONG wakeMessage, const PlotControl& control, HEV trigger,
                         const std::atomic<TriggerPhase>& phase)
{
    Stop();
    stop_ = false;
    wake_posted_ = false;
    thread_ = std::thread([=, this, &control, &phase] { Run(monitor, wakeMessage, control, trigger, phase); });
}

void TriggerWatch::Stop()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void TriggerWatch::Run(HWND monitor, ULONG wakeMessage, const PlotControl& control, HEV trigger,
                       const std::atomic<TriggerPhase>& phase)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_work = Clock::now() - kSoonFor;
    while (!stop_) {
        std::this_thread::sleep_for(Clock::now() - last_work < kSoonFor ? kLookSoon : kLookEvery);
        if (wake_posted_ || !MonitorHasWork(control, trigger, phase))
            continue;
        last_work = Clock::now();
        wake_posted_ = true;
        if (!WinPostMsg(monitor, wakeMessage, 0, 0))
            wake_posted_ = false;
    }
}

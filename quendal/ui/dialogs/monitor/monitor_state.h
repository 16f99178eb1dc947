// The data monitor's state and the steps of a monitoring run.
//
// Life cycle: opened (lock state 10) -> running (Start: tick timer, dialog lock held) -> stopped
// (Stop) -> converting (converter timer, dialog lock held) -> stopped -> closed (Cancel, lock
// state 1). `lockHeld` says whether the monitor holds the dialog lock, so that every way out gives
// it back exactly once.
#pragma once

#include <atomic>
#include <string>

#include "platform/pm/pm.h"
#include "quendal/ui/dialogs/monitor/trigger_watch.h"

struct PlotControl;

namespace data_monitor {

// The most frames one series exports.
inline constexpr LONG kMostFrames = 100;

struct State {
    PlotControl* pc = nullptr;
    // Kept between openings.
    int interval = 5; // seconds; 0 while trigger mode is chosen
    int savedInterval = 5;
    int trigger = 1;
    unsigned long updates = 0;
    bool exportFrames = false;
    // Frames that the command line asked for beyond what the count field holds; the first run
    // asks the series for them, which cuts them to the most it makes and says so.
    long requestedFrames = 0;
    // One run.
    bool running = false;
    bool converting = false;
    bool lockHeld = false;
    HEV triggerSemaphore = 0;
    std::atomic<TriggerPhase> phase{TriggerPhase::WaitingForData};
    ULONG converterSession = 0;
    std::string listName;
    TriggerWatch watch;
};

State& TheState();

bool InTriggerMode(const State& s);
// Field 605: the updates since the last start.
void ShowUpdates(HWND hwnd, const State& s);

void Start(HWND hwnd, State& s);
void Tick(HWND hwnd, State& s);
void Stop(HWND hwnd, State& s);
void WatchConverter(HWND hwnd, State& s);
// Timers, trigger watch, trigger and frame series stop, and the dialog lock is given back once;
// the dialog stays. Also when the dialog goes with the program, before the control block does.
void EndAll(HWND hwnd, State& s);
void Cancel(HWND hwnd, State& s);

} // namespace data_monitor

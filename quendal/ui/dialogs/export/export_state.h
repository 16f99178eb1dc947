// The state of the export dialog and the steps its procedure is made of.
#pragma once

#include <cstdint>

#include "platform/pm/pm.h"

struct PlotControl;

namespace export_dialog {

// What the preview watch starts once its export has ended.
enum class WatchAction { Viewer, Print1, Print2 };

// The user's choices. They are the control block's export fields, but an export thread reads
// those while it runs: a choice made meanwhile waits here until no export runs.
struct Choices {
    std::int16_t type = 0;
    std::int32_t portrait = 1;
    std::int16_t placement = 0;
    std::int16_t dpi = 300;
    std::int32_t optimalScaling = 0;
};

// Kept between openings of the dialog.
struct State {
    PlotControl* pc = nullptr;
    std::int16_t type = 0;
    int pixelWidth = 640;
    int pixelHeight = 480;
    int frames = 10;
    ULONG viewerSession = 100000; // no session
    Choices choices;
    // The preview watch (timer 32763) waits for the drawing for these.
    bool actionPending = false;
    WatchAction action = WatchAction::Viewer;
    bool animationCheckPending = false;
};

State& TheState();

// Takes the choices from the control block when the dialog opens.
void LoadChoices(State& s);
// Writes the choices into the control block unless an export thread runs.
void CommitChoices(State& s);

// The refresh: print button texts, the frames spin button, the animation controls.
void Refresh(HWND hwnd, State& s);
// Enables the animation controls by type and resolution, and by whether the data can turn (asked
// while no drawing runs; otherwise asked again by the watch once the drawing has ended).
void EnableAnimationControls(HWND hwnd, State& s);

// The width and height fields as a pixel size: false after the message for a size below 1 (or
// above the largest picture).
bool ReadPixelSize(HWND hwnd, State& s);

// The buttons: export (true when an export was started), preview and print, the animation.
bool StartExport(HWND hwnd, State& s);
void StartPreview(HWND hwnd, State& s, WatchAction action);
void StartAnimation(HWND hwnd, State& s);
// Timer 32763: what waited for the drawing to end.
void Watch(HWND hwnd, State& s);

void Close(HWND hwnd, State& s);

} // namespace export_dialog

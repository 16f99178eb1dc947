// Drawing requests of the user interface and the dialog lock.
#pragma once

#include <cstdint>

#include "platform/os2/os2_types.h"
#include "quendal/engine/support/message_boxes.h"

struct PlotControl;

// lock 1 takes the dialog lock, 0 releases it. One level: a second take does nothing.
void QUENDAL_LOCK_DIALOGS(PlotControl* control, int lock);

// Starts a drawing thread that reads the parameter file and draws (17 when a drawing thread still
// exists, which it then replaces, else 9). 0, and nothing started, while the drawing is busy: a
// job that waits or runs, the start-up's first drawing among them, is never overwritten.
int QUENDAL_RESTART_DRAWING_THREAD(PlotControl* control);

// The drawing claimed for a restart under the same busy rule. While a claim is held every other
// request finds the drawing busy, so the parameter file that its holder names and the model it
// resets are the ones the new thread draws; Restart() hands the claim to that thread, and a claim
// that was not used is given back with the object. A busy drawing is waited for in up to
// `waitSteps` steps of 30 ms, which serve what other threads send to this one.
class RestartClaim {
public:
    explicit RestartClaim(PlotControl& control, int waitSteps = 0);
    ~RestartClaim();
    RestartClaim(const RestartClaim&) = delete;
    RestartClaim& operator=(const RestartClaim&) = delete;

    // False when the drawing was busy: nothing may then be changed for a restart.
    bool Held() const { return held_; }
    void Restart();

private:
    PlotControl& control_;
    bool held_ = false;
};

// True while a drawing job waits, runs or was handed to a new thread, an export included: the one
// busy rule of every request and every export start.
bool QUENDAL_DRAWING_BUSY(const PlotControl* control);

// 0 when the drawing thread is busy, else 1 (also when refused or for an unknown command).
int QUENDAL_REQUEST_DRAWING(PlotControl* control, std::int16_t command);

enum class ExportStart {
    Started,
    Busy,       // nothing was started: the drawing is busy (QUENDAL_DRAWING_BUSY)
    NotStarted, // the thread could not be started; COMMAND is free again
};
// Starts an export drawing thread with command 12 (one file) or 13 (the first frame of a series in
// run mode 3) under the same busy rule and the same lock as the requests, so that no request can
// write COMMAND while the export runs. The export's fields are set by the caller before.
ExportStart QUENDAL_START_EXPORT(PlotControl* control, std::int16_t command);
// As the notebook pages ask: while busy, asks the user whether to try again.
void QUENDAL_REQUEST_DRAWING_RETRY(PlotControl* control, std::int16_t command, HWND owner);

// Makes the open pages of the notebooks a and b store their values, as another notebook's Apply
// asks, and then lets an open export dialog show them.
void QUENDAL_APPLY_OPEN_PAGES(int a, int b, PlotControl* control);

// Starts a drawing thread on the control block (default stack; the procedure of the drawing
// thread) whose id only the caller keeps: an export thread. Returns the platform's result.
APIRET StartDrawingThread(PlotControl* control, TID* tid);
// Starts the drawing thread that becomes PlotControl.DRAW_THREAD_ID. The id is stored before the
// thread runs, so a thread that gives the screen back, or names the next frame's thread, always
// writes after it.
APIRET StartCurrentDrawingThread(PlotControl* control);

// A drawing thread started by a request calls this once its job has ended (it waits idle, ends, or
// gave the screen back): until then every request finds the drawing busy.
void NewThreadJobEnded(PlotControl& control);
// Every drawing thread calls this as it ends, an export thread too: a request that waits for the
// drawing to become free looks again.
void DrawingThreadEnded();

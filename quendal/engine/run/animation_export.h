// The animation series (one export thread per frame, turned by a phase step, converted to an
// animation file at the end) and the data monitor's PPM frame series.
#pragma once

struct PlotControl;

// 1 go on, 0 the data cannot turn (the animation is abandoned). The drawing thread asks with
// report 1 before each frame; the export dialog tests the data with report 0, which reports
// nothing and leaves the run mode alone.
int QUENDAL_PREPARE_ANIMATION(PlotControl* control, int report);

// Called by the drawing thread after a frame was written and reported: lists the frame and
// starts the next frame's thread, or after the last frame runs the converter and waits for it.
// 0 while all went well, 1 when the series failed (list not written, thread or converter not
// started, conversion failed); a failure is in the message log.
int QUENDAL_NEXT_ANIMATION_FRAME(PlotControl* control);

// Ends a series whose frame could not be written: the phase turns back and the state is given
// back as after the last frame, without a conversion.
void AbandonAnimationSeries(PlotControl* control);

// Called by the drawing thread after a reload while PlotControl.MONITOR_EXPORT_COUNT > 1 (the
// count is one above the frames still to come) and without holding the plot lock: exports one
// PPM frame of the monitor series and lists it. A series of more than 100 frames is cut to 100.
// The frame and the list go into the export folder (PlotControl.DEFAULT_PATHS) by their full
// names; the current folder stays as it is.
void QUENDAL_EXPORT_MONITOR_FRAME(PlotControl* control);

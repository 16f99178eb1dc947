// A run of quendal that needs no window: an export from the command line or a start-up error.
#pragma once

class MessageLog;
struct PlotControl;

// Writes the lines the log holds so far to standard error: what the start-up wrote, for a run
// that shows no window.
void WriteEarlierLines(const MessageLog& log);

// Runs the first drawing job on the calling thread, and the frame threads an animation chains to
// it, to their end and returns the process exit status: 0 after a successful export, 1 after any
// failure (its message is on standard error).
int RunWithoutWindows(PlotControl& control);

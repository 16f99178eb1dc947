// The output set-up of a drawing thread: the PLplot stream, its device, output file and geometry,
// and the rule that links the graph window's shape to the plot's axis ratio.
#pragma once

#include <cstdint>
#include <memory>

#include "quendal/engine/output/export_file.h"

struct PlotControl;

// 1 when the thread must end now (a start-up error, a failed window query), 0 to go on.
// postScript is set to 1 when a PostScript device was chosen.
int QUENDAL_SETUP_OUTPUT_STREAM(PlotControl* control, int& stream, int& postScript);

// Gives the current stream's window the client size width x height (PLplot's "-geometry" option,
// position kept). Called by the drawing thread that owns the stream, holding grelan::PlotLock.
void QUENDAL_SET_WINDOW_SIZE(int width, int height);

// The axis ratio for a window of that size: h/w, a little flatter for wide windows.
float QUENDAL_WINDOW_ASPECT(int width, int height);

// The device name of an export type ("pscl", "psmpt", ... or "pbm").
const char* ExportDeviceName(int exportType, int portrait, int placement);

// The target of this thread's export of a PostScript or PPM file, prepared by the set-up (null
// for the working files of JPEG exports and frames); taken once, by the end of the export.
std::unique_ptr<ExportTarget> TakeExportTarget();

// How an export drawing thread ends its job: a frame of a series (3) or an export of a run without
// windows (4) goes on in the mode that the control block holds; any other export is a single one
// (2). That mode is the thread's own: the control block's mode stays the screen run's, so that a
// shut-down asked for while the export draws ends the screen thread, and not the export's.
std::int16_t ExportRunMode(const PlotControl& control);

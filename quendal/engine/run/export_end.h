// How an export drawing thread ends: its stream ended, the written file checked and put in place
// or converted, the result reported, and for an animation frame the series carried on.
#pragma once

#include <cstdint>
#include <memory>

#include "quendal/engine/output/export_file.h"

struct PlotControl;

// Ends this thread's own stream and makes the surviving graph window's stream current again.
void EndOwnStream(PlotControl& control, int stream);

// Run mode 2: an export from the dialog, the preview or the data monitor.
void EndSingleExport(PlotControl& control, int stream, std::unique_ptr<ExportTarget> target);

// Run modes 3 and 4: a frame of a series, or the export of a run without windows.
void EndSeriesOrBatch(PlotControl& control, int stream, std::unique_ptr<ExportTarget> target);

// The PostScript preview (and the print file of the export dialog), an export of the screen run
// (run mode 2) into the temporary PostScript file: it shows the page as the graph window does,
// whatever that holds.
bool IsPreviewExport(const PlotControl& control, std::int16_t runMode);

// An export whose page draws nothing (no graph or contour has data to show): the stream ends
// unused, no file is written or replaced, the log says so, and an animation series ends.
void EndExportOfNothing(PlotControl& control, int stream, std::int16_t runMode, std::unique_ptr<ExportTarget> target);

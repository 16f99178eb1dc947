// How an export drawing thread ends: its stream ended, the written file checked and put in place
// or converted, the result reported, and for an animation frame the series carried on.
#pragma once

#include <memory>

#include "quendal/engine/output/export_file.h"

struct PlotControl;

// Ends this thread's own stream and makes the surviving graph window's stream current again.
void EndOwnStream(PlotControl& control, int stream);

// Run mode 2: an export from the dialog, the preview or the data monitor.
void EndSingleExport(PlotControl& control, int stream, std::unique_ptr<ExportTarget> target);

// Run modes 3 and 4: a frame of a series, or the export of a run without windows.
void EndSeriesOrBatch(PlotControl& control, int stream, std::unique_ptr<ExportTarget> target);

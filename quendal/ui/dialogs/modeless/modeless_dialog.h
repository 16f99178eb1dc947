// What the three modeless dialogs (export, data monitor, navigation) share: opening for the
// control block and closing again, work on the plot only while no drawing runs, and reading their
// number fields.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/pm/pm.h"

struct PlotControl;

// Where a modeless dialog appears.
enum class DialogPlace { Centred, BottomLeft };

// Loads the dialog for the control block, owned by `owner` (the graph window), and makes it the
// block's modeless dialog. A modeless dialog that is open already is brought forward instead,
// and 0 is returned; 0 also when the template could not be loaded.
HWND OpenModelessDialog(PlotControl& control, HWND owner, PFNWP procedure, ULONG dialogId, DialogPlace place);

// The lock state becomes free, the block forgets the dialog, and the dialog is dismissed and
// destroyed (its timers with it).
void CloseModelessDialog(PlotControl& control, HWND dialog);

// Runs `work` only while no drawing thread works on the plot (no job waits or runs, and nobody
// holds the plot lock), holding the plot lock meanwhile so that none can start; false, with
// nothing run, otherwise. It never waits.
bool WithIdlePlot(const PlotControl& control, const std::function<void()>& work);

// As WithIdlePlot, but while a drawing runs it waits for its end (serving the messages sent to
// this thread) for up to ten seconds; false when the drawing did not end in that time.
bool WhenPlotIdle(const PlotControl& control, const std::function<void()>& work);

// The leading whole number of a text (blanks before it skipped), or nothing when it starts with
// no digit or does not fit a long.
std::optional<long> LeadingNumber(const std::string& text);

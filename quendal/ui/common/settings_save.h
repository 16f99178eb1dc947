// Keeping the settings file at the points where a run stores its settings, with one report for a
// file that could not be written.
#pragma once

#include <string>

struct PlotControl;

// Writes the settings file. One that should have been written (the run has a settings folder) and
// was not is reported in the message log: which file, why when the write failed, and that a file
// already there stays as it was; not again for a file that the start-up found cannot be written
// (PlotControl.SETTINGS_UNWRITABLE), which it told. False when not written.
bool SaveSettingsFile(PlotControl& control);

// That report as the text of a message box, for the end of a screen run, whose message field goes
// with its menu window.
std::string SettingsNotWrittenText(const PlotControl& control);

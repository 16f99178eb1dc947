// The four rows of legend texts on the legend page: which graphs they show, showing and storing
// their texts, scrolling, and the texts of a legend file.
#pragma once

#include "platform/pm/pm.h"

#include <string>
#include <vector>

struct PlotControl;

namespace legend_rows {

// The first row of the block that holds the graph with number `first` (0, 4, 8, ...), within the
// graphs of the plot.
int BlockStart(const PlotControl& control, int first);

// Numbers the rows first + 1 .. first + 4, shows the texts of the graphs with those numbers (rows
// beyond the graph count are empty and disabled), enables a number while its graph has data, and
// the scroll buttons while there are rows before or after.
void ShowLegendEntries(HWND page, int first, const PlotControl& control);
// Sets "Automatik" to `disable` and enables or disables the rows' entries and the scroll buttons.
void EnableLegendEntries(HWND page, const PlotControl& control, int first, bool disable);
// Empties the rows' entries (the graphs keep their texts).
void ClearLegendEntries(HWND page);
// Stores the rows' texts in their graphs; a change marks the parameters changed.
void StoreLegendEntries(HWND page, int first, PlotControl& control);

// Every graph in use takes its automatic text, or gets back the text it had before.
void SetAutomaticTexts(PlotControl& control);
void RestoreTypedTexts(PlotControl& control);

// Text i goes to the graph with number i, until a number no graph carries; a change marks the
// parameters changed.
void TakeLegendTexts(PlotControl& control, const std::vector<std::string>& texts);

} // namespace legend_rows

// The list of the six most recently used parameter files, most recent first.
#pragma once

#include <string>
#include <vector>

#include "quendal/engine/model/plot_control.h"

using HistorySlots = char[kHistorySlots][kLongTextSize];

// The full name of a file in a folder: the folder, one separator, the name. Case is kept, since
// file names are case-sensitive.
std::string HistoryEntryName(const char* directory, const char* fileName);

// Puts the file first: a listed file moves to the front and the others keep their order; a new
// one goes to the front and the last slot drops out. A name too long for a slot is not listed.
void InsertHistoryEntry(const char* directory, const char* fileName, HistorySlots& history);

// Takes the first slot that equals the name out of the list; the last slot gets the spare's text
// ("<leer>"). A name that is not listed changes nothing.
void RemoveHistoryEntry(const char* fullName, HistorySlots& history, const char* spare);

// The same on the control block's list, noted for the next write of the settings file, which
// makes this run's changes on the list the file holds by then, so that the entries other runs
// put there meanwhile stay.
void InsertIntoHistory(PlotControl& pc, const char* directory, const char* fileName);
void RemoveFromHistory(PlotControl& pc, const char* fullName);

// Makes noted changes, in their order, on a list.
void ReplayHistoryChanges(const std::vector<HistoryChange>& changes, HistorySlots& history, const char* spare);

// The list of the six most recently used parameter files, most recent first.
#pragma once

#include <string>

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

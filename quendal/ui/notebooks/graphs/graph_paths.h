// The popup commands on the data paths of all graphs: the page's directories or file names for
// every graph, and absolute data directories made relative to a root folder.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

enum class SharedPart { Directories, FileNames };

// Every graph gets the y, x and error-bar directories (or file names) of the y file of the graph
// in `slot`, after the user agreed; the current page of the notebook stores its edits first.
void GiveAllGraphsTheSame(HWND page, PlotControl& control, int slot, SharedPart part);
// The data directories of every graph become relative to a root folder the user chooses.
void MakeDataPathsRelative(HWND page, PlotControl& control);

// The export and print dialog (2400): exports the plot as EPS (colour or monochrome, four page
// layouts), PPM or JPEG, previews and prints it through outside programs, and starts an
// animation series. It never draws itself: it sets the export fields of the control block and
// starts an export drawing thread.
#pragma once

#include "platform/pm/pm.h"

struct PlotControl;

// Opens the dialog owned by `owner` (the graph window), centred; 0 when it could not be opened
// or another modeless dialog is open (that one is brought forward).
HWND OpenExportDialog(HWND owner, PlotControl& control);

MRESULT ExportDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Adapts the size, unit and position fields (and the print buttons) to the file type.
void UpdateExportFields(HWND dialog, int type, int pixelWidth, int pixelHeight, int dpi, bool portrait);

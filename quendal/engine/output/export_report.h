// The messages of exports that could not be made: which file, why, and that the old file stayed.
#pragma once

#include <string>
#include <vector>

#include "quendal/engine/output/export_file.h"

struct PlotControl;

// "Die Datei ... konnte nicht geschrieben werden!", the reason for the errno value `error`, and,
// when a file of that name existed, that it stays as it was.
void ReportNotWritten(PlotControl& control, const std::string& file, int error, bool oldFileKept);
// Those lines, for a message box.
std::vector<std::string> NotWrittenLines(const std::string& file, int error, bool oldFileKept);

// The reason line for an errno value that writing `file` failed with; nothing for 0.
void ReportReason(PlotControl& control, int error, const std::string& file);

// The page has nothing to show, and `file` is not exported.
void ReportNothingToExport(PlotControl& control, const std::string& file);

// A file of that name existed and stays as it was.
void ReportOldFileKept(PlotControl& control, const std::string& file);

// The target is an input of the plot and is not overwritten.
void ReportRefused(PlotControl& control, const std::string& file, ExportRefusal refusal);

// Puts the written file in place of its target unless the target is an input of the plot; false,
// reported under the name `shown`, when it is refused or cannot be put there.
bool CommitReported(PlotControl& control, ExportTarget& target, const std::string& shown);

// The reason line for an errno value that writing `file` failed with.
std::string FailureReason(int error, const std::string& file);

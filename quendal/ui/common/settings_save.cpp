// The settings file written where a run keeps its settings, and the report when it cannot be.
#include "quendal/ui/common/settings_save.h"

#include "quendal/engine/files/settings_file.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/export_report.h"
#include "quendal/engine/support/data_paths.h"

namespace {

bool ReplacesAFile(const PlotControl& control) { return PathExists(control.SETTINGS_FILE); }

} // namespace

bool SaveSettingsFile(PlotControl& control)
{
    int error = 0;
    if (control.SETTINGS_FILE[0] == '\0' || WriteSettingsFile(control, &error))
        return true;
    // The start-up has told the user that the file cannot be written.
    if (!control.SETTINGS_UNWRITABLE)
        ReportNotWritten(control, control.SETTINGS_FILE, error, ReplacesAFile(control));
    return false;
}

std::string SettingsNotWrittenText(const PlotControl& control)
{
    std::string text;
    for (const std::string& line : NotWrittenLines(control.SETTINGS_FILE, 0, ReplacesAFile(control)))
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

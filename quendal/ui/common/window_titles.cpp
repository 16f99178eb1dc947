// Window titles.
#include "quendal/ui/common/window_titles.h"

#include <cstring>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/ui/common/formatted_text.h"
#include "platform/pm/pm.h"
#include "quendal/ui/common/program_windows.h"

namespace {

// Composes the window titles from the parameter file's name and the state in PlotControl.
// UpdateWindowTitles builds the graph and menu titles afresh and sets them on their windows, so it
// has to be called again after a change they show. Those two add a star while PARAMETERS_CHANGED
// is set; notebook titles leave it out and are only returned to the caller.
constexpr auto kNewFile = CP850("neues Parameterfile");
constexpr auto kCoordinateSystem = CP850("%s: Koordinatensystem");
constexpr auto kNotebookOne = CP850("%s: %s");
constexpr auto kAnnotations = CP850("%s: Zusatzbeschriftung");

bool IsNewFile(const PlotControl& pc) { return std::strcmp(pc.PARAMETER_FILE, kNoParameterFile) == 0; }

std::string FileName(const PlotControl& pc)
{
    return IsNewFile(pc) ? std::string(kNewFile.view()) : std::string(pc.PARAMETER_FILE);
}

std::string MarkedFileName(const PlotControl& pc) { return FileName(pc) + (pc.PARAMETERS_CHANGED != 0 ? "*" : ""); }

} // namespace

std::string GraphWindowTitle(const PlotControl& pc, GraphTitle kind)
{
    const char* prefix = kind == GraphTitle::DataMonitor  ? "QUENDAL Datenmonitor: "
                         : kind == GraphTitle::Navigation ? "QUENDAL Datennavigation: "
                                                          : "QUENDAL: ";
    // With a changed file a.par, an 800 by 600 window and layout mode on, the title is "QUENDAL:
    // a.par*  (800x600)  [Layout]".
    std::string title =
        prefix + MarkedFileName(pc) + FormattedText("  (%dx%d)", pc.WINDOW_CX.load(), pc.WINDOW_CY.load());
    if (pc.LAYOUT_MODE != 0)
        title += "  [Layout]";
    return title;
}

std::string MenuWindowTitle(const PlotControl& pc) { return "QUENDAL Menu: " + MarkedFileName(pc); }

std::string NotebookTitle(const PlotControl& pc, int notebook, const std::string& notebookOneName)
{
    const std::string file = FileName(pc);
    // The file name goes in as an argument and not as part of the format, so a percent sign in it
    // stays plain text. notebookOneName is used for notebook 1 only.
    switch (notebook) {
    case 0: return FormattedText(kCoordinateSystem.c_str(), file.c_str());
    case 1: return FormattedText(kNotebookOne.c_str(), file.c_str(), notebookOneName.c_str());
    default: return FormattedText(kAnnotations.c_str(), file.c_str());
    }
}

void UpdateWindowTitles(const PlotControl& pc, GraphTitle kind)
{
    // A window that does not exist yet, with stream or frame 0, is skipped.
    if (pc.PLOT_STREAM != 0)
        PmWinSetWindowTitle(pc.PLOT_STREAM, GraphWindowTitle(pc, kind).c_str());
    if (MenuFrame() != 0)
        WinSetWindowText(MenuFrame(), MenuWindowTitle(pc).c_str());
}

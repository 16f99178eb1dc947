// The popup commands on the data paths of all graphs.
#include "quendal/ui/notebooks/graphs/graph_paths.h"

#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/notebooks/graphs/graph_page_support.h"
#include "quendal/ui/notebooks/graphs/graph_texts.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/notebooks/relative_paths.h"
#include "quendal/ui/resources/ids.h"

#include <array>
#include <cctype>
#include <string>

namespace {

using namespace graph_pages;
using namespace page_controls;

// The three directory (or name) fields of a files page, in the order y, x, error bars.
std::array<char*, 3> Directories(GraphDescriptor& v) { return {v.Y_DIRECTORY, v.X_DIRECTORY, v.ERROR_DIRECTORY}; }
std::array<char*, 3> FileNames(GraphDescriptor& v) { return {v.Y_FILE, v.X_FILE, v.ERROR_FILE}; }

constexpr std::size_t kFieldSize = sizeof(GraphDescriptor::Y_DIRECTORY);

void SetField(char* field, const std::string& text) { record_fields::CopyText(field, kFieldSize, text.c_str()); }

enum class DriveCheck { Pending, Ended };

// Asks about each of the graph's directories on another drive than the root while the check is
// pending. False when the user stops the command.
bool DrivesAccepted(HWND page, GraphDescriptor& v, const std::string& root, DriveCheck check)
{
    if (check != DriveCheck::Pending)
        return true;
    for (const char* directory : Directories(v)) {
        if (!OnOtherDrive(directory, root))
            continue;
        // Yes accepts this graph's directories as a whole.
        return QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarning.c_str(), graph_texts::kAskIgnoreDrive.c_str(), page) != 0;
    }
    return true;
}

} // namespace

void GiveAllGraphsTheSame(HWND page, PlotControl& pc, int slot, SharedPart part)
{
    if (const HWND current = CurrentGraphPage(pc))
        WinSendMsg(current, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), ids::kApplyPageLeft);
    GraphDescriptor own;
    pc.GRAPHS[slot].GetFilesPage(own);
    const bool directories = part == SharedPart::Directories;
    const std::string shared = directories ? own.Y_DIRECTORY : own.Y_FILE;
    const std::string question = FormattedText(
        directories ? graph_texts::kAskSameDirectories.c_str() : graph_texts::kAskSameNames.c_str(), shared.c_str());
    if (QUENDAL_ASK_YES_NO(dialog_texts::kTitleQuestion.c_str(), question.c_str(), page) == 0)
        return;
    int changed = 0;
    for (Graph& graph : pc.GRAPHS) {
        if (!InUse(graph))
            continue;
        GraphDescriptor v;
        graph.GetFilesPage(v);
        for (char* field : directories ? Directories(v) : FileNames(v))
            SetField(field, shared);
        changed |= graph.SetFilesPage(v, 0);
    }
    pc.DATA_CHANGED = 1;
    if (changed != 0)
        pc.PARAMETERS_CHANGED = 1;
    if (const HWND current = CurrentGraphPage(pc))
        WinSendMsg(current, ids::kMsgRefreshPage, 0, 0);
}

void MakeDataPathsRelative(HWND page, PlotControl& pc)
{
    const std::optional<std::string> chosen = AskForRoot(page, pc, graph_texts::kRootTitle.c_str());
    if (!chosen)
        return;
    const std::string& root = *chosen;
    DriveCheck check = DriveCheck::Pending;
    bool first_graph = true;
    for (Graph& graph : pc.GRAPHS) {
        if (!InUse(graph))
            continue;
        GraphDescriptor v;
        graph.GetFilesPage(v);
        if (!DrivesAccepted(page, v, root, check))
            return;
        bool y_directory = true;
        for (char* directory : Directories(v)) {
            // Once a directory on a drive was converted (but for the first y directory, which
            // usually names the drive of all), no further questions.
            if (HasDriveLetter(directory) && !(first_graph && y_directory))
                check = DriveCheck::Ended;
            SetField(directory, RelativeDirectory(directory, root));
            y_directory = false;
        }
        if (graph.SetFilesPage(v, 0) != 0)
            pc.PARAMETERS_CHANGED = 1;
        first_graph = false;
    }
    pc.PARAMETERS_CHANGED = 1;
    pc.DATA_CHANGED = 1;
    WinSendMsg(page, ids::kMsgRefreshPage, 0, 0);
    WinPostMsg(page, WM_COMMAND, MPFROMSHORT(ids::kCmdApplyGraphs), 0);
}

// Save, save as, and the conversion of a text-format file into a binary one.
#include <unistd.h>

#include <string>

#include "platform/os2/environment.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/files/parameter_file_control.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/dialogs/control/control_internal.h"
#include "quendal/ui/dialogs/control/control_texts.h"
#include "quendal/ui/common/window_titles.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/common/formatted_text.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/common/served_plot_lock.h"

namespace control {

namespace {

// The names the file dialog may change, given back when the save that follows it fails.
class KeptNames {
public:
    explicit KeptNames(PlotControl& pc) : pc_(pc), textFormat_(pc.TEXT_FORMAT_FILE)
    {
        record_fields::CopyText(folder_, pc.DIRECTORY);
        record_fields::CopyText(name_, pc.PARAMETER_FILE);
        record_fields::CopyText(recordName_, pc.COORDINATE_SYSTEM.record.FILE_NAME);
    }
    void Restore()
    {
        record_fields::CopyText(pc_.DIRECTORY, folder_);
        record_fields::CopyText(pc_.PARAMETER_FILE, name_);
        pc_.COORDINATE_SYSTEM.SetFileName(recordName_);
        pc_.TEXT_FORMAT_FILE = textFormat_;
    }

private:
    PlotControl& pc_;
    std::int32_t textFormat_;
    char folder_[sizeof PlotControl::DIRECTORY];
    char name_[sizeof PlotControl::PARAMETER_FILE];
    char recordName_[sizeof CoordinateSystemRecord::FILE_NAME];
};

void EnterFolder(const std::string& folder)
{
    if (!folder.empty())
        QUENDAL_CHANGE_DIRECTORY(folder.c_str()); // a folder gone meanwhile is reported
}

bool Savable(const PlotControl& pc)
{
    return pc.TEXT_FORMAT_FILE == 0 && std::string(pc.PARAMETER_FILE) != kNoParameterFile;
}

// Save under the current name: its folder must be there (the save names the file by its full
// name, and the current folder stays), an existing file only overwritten when the user agrees
// (while the warning is on).
bool PrepareSave(PlotControl& pc)
{
    if (!FolderCanBeEntered(pc.DIRECTORY))
        return false;
    const std::string path = ParameterFilePath(pc.DIRECTORY, pc.PARAMETER_FILE);
    if (pc.WARN_OVERWRITE != 0 && access(path.c_str(), F_OK) == 0) {
        const std::string question = FormattedText(dialog_texts::kAskOverwrite.c_str(), pc.PARAMETER_FILE);
        if (QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarningPlain.c_str(), question.c_str(), pc.PLOT_WINDOW) == 0)
            return false;
    }
    return true;
}

} // namespace

void Save(State& s, bool saveAs, HWND questionOwner, bool closeAfterwards)
{
    PlotControl& pc = *s.pc;
    const std::string saved = QUENDAL_GET_CURRENT_DIRECTORY();
    // A file without a name, or in the old text format, can only be saved under a new name.
    saveAs = saveAs || !Savable(pc);
    KeptNames kept(pc);
    if (saveAs) {
        // Cancelled on the way out: the close asks its question again while changes are unsaved.
        if (RunFileDialog(FileKind::SaveParameters, pc, questionOwner) != 0) {
            if (closeAfterwards)
                WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0);
            return;
        }
    } else if (!PrepareSave(pc)) {
        return;
    }
    int result = 0;
    {
        ServedPlotLock plot;
        result = QUENDAL_SAVE_PARAMETER_FILE(&pc);
    }
    // A failed save as gives back the names and the folder that the file dialog made current.
    if (result != 0) {
        if (saveAs) {
            kept.Restore();
            EnterFolder(saved);
        }
        return;
    }
    if (saveAs) {
        InsertIntoHistory(pc, pc.DIRECTORY, pc.PARAMETER_FILE);
    } else {
        pc.MESSAGE_LOG->SetMode(kProgressLine);
        pc.MESSAGE_LOG->Printf(control_texts::kSaved.c_str(), pc.PARAMETER_FILE, pc.DIRECTORY);
    }
    pc.PARAMETERS_CHANGED = 0;
    UpdateWindowTitles(pc);
    UpdateNotebookTitles(s);
    pc.NEW_FILE_FLAG = 0;
    if (closeAfterwards)
        WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0);
}

bool EnsureBinaryFile(State& s, HWND questionOwner)
{
    PlotControl& pc = *s.pc;
    if (pc.TEXT_FORMAT_FILE == 0)
        return true;
    if (QUENDAL_ASK_YES_NO(dialog_texts::kTitleNote.c_str(), control_texts::kAskSaveBinary.c_str(), questionOwner) == 0)
        return false;
    KeptNames kept(pc);
    if (RunFileDialog(FileKind::SaveParameters, pc, questionOwner) != 0)
        return false;
    int result = 0;
    {
        ServedPlotLock plot;
        result = QUENDAL_CONVERT_PARAMETER_FILE(&pc, ParameterFilePath(pc.DIRECTORY, pc.PARAMETER_FILE).c_str());
    }
    if (result != 0) {
        kept.Restore();
        return false;
    }
    pc.PARAMETERS_CHANGED = 0;
    UpdateWindowTitles(pc);
    return true;
}

} // namespace control

// The file dialog of every kind: preparation, the dialog itself, the checks and the result.
#include "quendal/ui/common/file_dialog.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/os2/environment.h"
#include "platform/pm/dialog.h"
#include "platform/pm/file_dialog.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/common/file_dialog_texts.h"
#include "quendal/ui/common/formatted_text.h"

namespace {

namespace texts = file_dialog_texts;

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool HoldsDialogLock(FileKind kind) { return static_cast<int>(kind) <= static_cast<int>(FileKind::LegendFile); }

bool IsExport(FileKind kind) { return kind >= FileKind::MonoExport && kind <= FileKind::PpmExport; }

bool ChoosesForCaller(FileKind kind)
{
    return kind == FileKind::PaletteLoad || kind == FileKind::PaletteSave || kind == FileKind::LegendFile;
}

// The folder of the settings file, where palettes and templates live; without a settings file the
// first folder of PLPLOT_LIB.
std::string LibraryFolder(const PlotControl& pc)
{
    if (pc.SETTINGS_FILE[0] != '\0')
        return FolderOf(pc.SETTINGS_FILE);
    PCSZ value = nullptr;
    if (DosScanEnv("PLPLOT_LIB", &value) != NO_ERROR || value == nullptr)
        return {};
    const std::string list = value;
    return list.substr(0, list.find_first_of(":;"));
}

// Linux names are case-sensitive: every pattern of a filter also matches in lower case.
std::string CaseFreeFilter(std::string_view filter)
{
    std::string lower(filter);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower == filter ? lower : std::string(filter) + "; " + lower;
}

// What the dialog is prepared with.
struct Preparation {
    std::string title;
    std::string proposal; // a filter or a proposed name
    bool saveAs = false;
};

// The dialog's answer; cancelled also when the user accepted a filter.
struct Answer {
    bool chosen = false;
    std::string fullName;
};

// Shows the dialog in `startFolder` (empty: the current folder), which it is given in the name it
// starts with; the current folder is the whole process's, and stays as it is. A chosen name
// without a folder lies in the start folder.
Answer AskOnce(const Preparation& prep, const std::string& startFolder, HWND owner)
{
    FILEDLG dialog{};
    dialog.fl = (prep.saveAs ? FDS_SAVEAS_DIALOG : FDS_OPEN_DIALOG) | FDS_CENTER;
    dialog.pszTitle = prep.title.c_str();
    const std::string folder =
        DirectoryWithSeparator(startFolder.empty() ? QUENDAL_GET_CURRENT_DIRECTORY().c_str() : startFolder.c_str());
    const std::string start =
        prep.proposal.empty() || prep.proposal.front() == '/' ? prep.proposal : folder + prep.proposal;
    if (start.size() >= sizeof dialog.szFullFile)
        return {};
    record_fields::CopyText(dialog.szFullFile, start.c_str());
    if (WinFileDlg(HWND_DESKTOP, owner, &dialog) == 0 || dialog.lReturn != static_cast<LONG>(DID_OK))
        return {};
    const std::string chosen = dialog.szFullFile;
    const SplitName split = SplitFullName(chosen);
    if (split.name.empty() || split.name.front() == '*')
        return {};
    return {true, chosen.front() == '/' ? chosen : folder + chosen};
}

HWND GraphWindow(const PlotControl& pc) { return pc.PLOT_WINDOW; }

bool AskOverwrite(const std::string& name, HWND owner)
{
    const std::string question = FormattedText(dialog_texts::kAskOverwrite.c_str(), name.c_str());
    return QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarningPlain.c_str(), question.c_str(), owner) != 0;
}

// Whether a dialog can start in a folder; an empty one is the current folder. False, told, for a
// folder that could not be entered.
bool UsableStartFolder(const std::string& folder) { return folder.empty() || FolderCanBeEntered(folder.c_str()); }

template <std::size_t N>
bool StoreText(char (&field)[N], const std::string& text)
{
    if (text.size() >= N)
        return false;
    record_fields::CopyText(field, text.c_str());
    return true;
}

// Kinds 0 to 2: the folder becomes PlotControl.DIRECTORY and is entered, the rest the file name.
bool StoreParameterFile(PlotControl& pc, const std::string& fullName)
{
    const SplitName split = SplitFullName(fullName);
    if (split.folder.size() >= sizeof pc.DIRECTORY || split.name.size() >= sizeof pc.PARAMETER_FILE)
        return false;
    if (!split.folder.empty() && QUENDAL_CHANGE_DIRECTORY(split.folder.c_str()) == 0)
        return false;
    StoreText(pc.DIRECTORY, split.folder.empty() ? QUENDAL_GET_CURRENT_DIRECTORY() : split.folder);
    StoreText(pc.PARAMETER_FILE, split.name);
    return true;
}

// A proposal "name with extension" for the exports, the animation and the palette.
std::string NameProposal(const PlotControl& pc, const char* extension)
{
    return WithExtension(pc.PARAMETER_FILE, extension);
}

// The extension of a parameter file of the plot's kind.
std::string KindExtension(const PlotControl& pc) { return pc.ContourPlot() ? ".3dp" : ".bpr"; }

std::string NewFileFilter(const PlotControl& pc) { return "*" + KindExtension(pc); }

// The kinds of the control block. Returns 0 or 1 as RunFileDialog does.
class ControlFileDialog {
public:
    ControlFileDialog(FileKind kind, PlotControl& pc, HWND owner, std::string* chosen)
        : kind_(kind), pc_(pc), owner_(owner == 0 ? HWND_DESKTOP : owner), chosen_(chosen)
    {
        if (HoldsDialogLock(kind_))
            QUENDAL_LOCK_DIALOGS(&pc_, 1);
        exportLockState_ = pc_.LOCK_STATE;
        if (IsExport(kind_) && exportLockState_ == kLockExportDialog)
            pc_.LOCK_STATE = kLockDialog;
    }
    ~ControlFileDialog()
    {
        if (HoldsDialogLock(kind_))
            QUENDAL_LOCK_DIALOGS(&pc_, 0);
        if (IsExport(kind_) && exportLockState_ == kLockExportDialog)
            pc_.LOCK_STATE = kLockExportDialog;
    }
    ControlFileDialog(const ControlFileDialog&) = delete;
    ControlFileDialog& operator=(const ControlFileDialog&) = delete;

    int Run()
    {
        Preparation prep;
        if (!Prepare(prep))
            return Refuse();
        for (;;) {
            const Answer answer = AskOnce(prep, startFolder_, owner_);
            if (!answer.chosen)
                return Refuse();
            switch (Take(answer.fullName, prep)) {
            case Outcome::Stored: return 0;
            case Outcome::Refused: return Refuse();
            case Outcome::AskAgain: break;
            }
        }
    }

private:
    enum class Outcome { Stored, Refused, AskAgain };

    int Refuse()
    {
        if (kind_ == FileKind::Template)
            StoreText(pc_.DIRECTORY, directoryBefore_); // a refusal leaves the names as they were
        return 1;
    }

    bool Prepare(Preparation& prep)
    {
        switch (kind_) {
        case FileKind::PaletteLoad:
        case FileKind::PaletteSave: {
            StartInLibraryFolder("palette");
            const bool load = kind_ == FileKind::PaletteLoad;
            prep = {load ? texts::kPaletteLoad.c_str() : texts::kPaletteSave.c_str(),
                    load ? CaseFreeFilter("*.PAL") : NameProposal(pc_, ".pal"), !load};
            return true;
        }
        case FileKind::Template: {
            // The template folder is the parameter file's folder from here on, also for a name
            // chosen without one.
            directoryBefore_ = pc_.DIRECTORY;
            if (StartInLibraryFolder("template"))
                StoreText(pc_.DIRECTORY, startFolder_);
            prep = {texts::kTemplate.c_str(), CaseFreeFilter("*.BPR; *.3DP"), false};
            return true;
        }
        case FileKind::LoadParameters:
            if (pc_.PARAMETERS_CHANGED != 0 &&
                QUENDAL_ASK_YES_NO(dialog_texts::kTitleWarningPlain.c_str(),
                                   dialog_texts::kAskLoadDespiteChanges.c_str(), GraphWindow(pc_)) == 0)
                return false;
            StartInParameterFolder();
            prep = {texts::kLoadParameters.c_str(), CaseFreeFilter("*.PRT; *.BPR; *.3DP"), false};
            return true;
        case FileKind::SaveParameters:
            StartInParameterFolder();
            prep = {texts::kSaveParameters.c_str(), SaveProposal(), true};
            return true;
        case FileKind::LegendFile: prep = {texts::kLegendFile.c_str(), "*.leg", false}; return true;
        case FileKind::MonoExport:
        case FileKind::ColourExport:
        case FileKind::PpmExport: return PrepareExport(prep);
        case FileKind::Animation:
            if (!StartInExportFolder(pc_.DEFAULT_PATHS[kPathAnimations], texts::kFixAnimationPath.c_str()))
                return false;
            prep = {texts::kAnimation.c_str(), NameProposal(pc_, ".fli"), true};
            return true;
        default: return false;
        }
    }

    bool PrepareExport(Preparation& prep)
    {
        if (!StartInExportFolder(pc_.DEFAULT_PATHS[kPathExportFiles], texts::kFixExportPath.c_str()))
            return false;
        const bool jpeg = pc_.JpegExport();
        switch (kind_) {
        case FileKind::MonoExport:
            prep = {jpeg ? texts::kMonoJpeg.c_str() : texts::kMonoPostScript.c_str(),
                    NameProposal(pc_, jpeg ? ".jpg" : ".eps"), true};
            break;
        case FileKind::ColourExport:
            prep = {jpeg ? texts::kColourJpeg.c_str() : texts::kColourPostScript.c_str(),
                    NameProposal(pc_, jpeg ? ".jpg" : ".eps"), true};
            break;
        default: prep = {texts::kPpm.c_str(), NameProposal(pc_, ".ppm"), true}; break;
        }
        return true;
    }

    // The palettes and templates that come with the settings: a folder that is not there (yet)
    // leaves the current one, without a word. True when the dialog starts there.
    bool StartInLibraryFolder(const char* name)
    {
        const std::string library = LibraryFolder(pc_);
        const std::string folder = library.empty() ? std::string() : JoinPath(library, name);
        if (folder.empty() || !std::filesystem::is_directory(folder) || !UsableStartFolder(folder))
            return false;
        startFolder_ = folder;
        return true;
    }

    // An empty default folder, or one that cannot be entered, leaves the current one.
    void StartInParameterFolder()
    {
        const std::string folder = pc_.DEFAULT_PATHS[kPathParameterFiles];
        if (UsableStartFolder(folder))
            startFolder_ = folder;
    }

    // An empty folder leaves the current one; false, with a word on where to mend it, for one that
    // cannot be entered.
    bool StartInExportFolder(const char* folder, const char* fixIt)
    {
        if (UsableStartFolder(folder)) {
            startFolder_ = folder;
            return true;
        }
        QUENDAL_SHOW_INFO(fixIt, 0, owner_);
        return false;
    }

    // A text-format file is saved in the binary format: its name is proposed with ".bpr".
    std::string SaveProposal() const
    {
        if (std::string(pc_.PARAMETER_FILE) == kNoParameterFile)
            return NewFileFilter(pc_);
        if (pc_.TEXT_FORMAT_FILE != 0)
            return WithExtension(pc_.PARAMETER_FILE, ".bpr");
        return pc_.PARAMETER_FILE;
    }

    Outcome Take(const std::string& fullName, Preparation& prep)
    {
        const SplitName split = SplitFullName(fullName);
        switch (kind_) {
        case FileKind::PaletteSave:
            if (Exists(fullName) && !AskOverwrite(split.name, GraphWindow(pc_)))
                return Outcome::AskAgain;
            [[fallthrough]];
        case FileKind::PaletteLoad: *chosen_ = fullName; return Outcome::Stored;
        case FileKind::Template: return StoreParameterFile(pc_, fullName) ? Outcome::Stored : Outcome::Refused;
        case FileKind::LoadParameters:
            if (!StoreParameterFile(pc_, fullName))
                return Outcome::Refused;
            pc_.COORDINATE_SYSTEM.SetFileName(pc_.PARAMETER_FILE);
            return Outcome::Stored;
        case FileKind::SaveParameters: return TakeSaveName(fullName, split, prep);
        case FileKind::LegendFile: *chosen_ = fullName; return Outcome::Stored;
        case FileKind::MonoExport:
        case FileKind::ColourExport:
        case FileKind::PpmExport:
            if (Exists(fullName) && !AskOverwrite(split.name, owner_))
                return Outcome::AskAgain;
            return StoreText(pc_.EXPORT_FILE, fullName) ? Outcome::Stored : Outcome::Refused;
        case FileKind::Animation:
            if (Exists(fullName)) {
                if (!AskOverwrite(split.name, owner_))
                    return Outcome::AskAgain;
                // The converter asks before it overwrites; the user has answered already.
                std::remove(fullName.c_str());
            }
            return StoreText(pc_.OUTPUT_FILE, fullName) ? Outcome::Stored : Outcome::Refused;
        default: return Outcome::Refused;
        }
    }

    Outcome TakeSaveName(const std::string& typedName, const SplitName& split, Preparation& prep)
    {
        if (split.name == kNoParameterFile) {
            QUENDAL_SHOW_INFO(texts::kNewFileForbidden.c_str(), 0, owner_);
            prep.proposal = NewFileFilter(pc_);
            return Outcome::AskAgain;
        }
        // A name without an extension gets the one of its kind, or the load dialog would not list it.
        const std::string extension = split.name.find('.') == std::string::npos ? KindExtension(pc_) : "";
        const std::string fullName = typedName + extension;
        const std::string name = split.name + extension;
        if (Exists(fullName) && !AskOverwrite(name, GraphWindow(pc_))) {
            prep.proposal = name;
            return Outcome::AskAgain;
        }
        if (!StoreParameterFile(pc_, fullName))
            return Outcome::Refused;
        pc_.COORDINATE_SYSTEM.SetFileName(pc_.PARAMETER_FILE);
        pc_.TEXT_FORMAT_FILE = 0;
        return Outcome::Stored;
    }

    FileKind kind_;
    PlotControl& pc_;
    HWND owner_;
    std::string* chosen_;         // the caller's name for the kinds that choose for it alone
    std::string startFolder_;     // where the dialog starts; empty: the current folder
    std::string directoryBefore_; // PlotControl.DIRECTORY before a template's folder was written there
    std::int16_t exportLockState_ = kLockFree;
};

// Kinds 8 to 10 work on the caller's request.
int RunRequestDialog(FileKind kind, FileRequest& request, HWND owner)
{
    std::string folder = request.directory;
    if (kind == FileKind::DataFile && folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // A folder that cannot be entered is told, and the dialog starts in the current one.
    if (!UsableStartFolder(folder))
        folder.clear();
    Preparation prep{request.title, "*", kind == FileKind::Directory};
    if (kind == FileKind::Directory)
        prep.proposal = "Filename";
    const Answer answer = AskOnce(prep, folder, owner == 0 ? HWND_DESKTOP : owner);
    request.busy = 0;
    if (!answer.chosen)
        return 1;
    const SplitName split = SplitFullName(answer.fullName);
    std::string shown;
    switch (kind) {
    case FileKind::DataFile:
        request.directory = split.folder.empty() ? std::string() : DirectoryWithSeparator(split.folder.c_str());
        request.name = split.name;
        shown = request.name;
        break;
    case FileKind::Directory:
        request.directory = split.folder;
        shown = request.directory;
        break;
    default:
        request.name = answer.fullName;
        shown = request.name;
        break;
    }
    if (request.item != 0 && owner != 0)
        WinSetDlgItemText(owner, request.item, shown.c_str());
    return 0;
}

} // namespace

SplitName SplitFullName(const std::string& fullName)
{
    const std::size_t slash = fullName.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), fullName};
    return {slash == 0 ? std::string("/") : fullName.substr(0, slash), fullName.substr(slash + 1)};
}

std::string WithExtension(const std::string& name, const std::string& extension)
{
    return name.substr(0, name.find('.')) + extension;
}

int RunFileDialog(FileKind kind, PlotControl& control, HWND owner)
{
    if (kind >= FileKind::DataFile || ChoosesForCaller(kind))
        return 1;
    ControlFileDialog dialog(kind, control, owner, nullptr);
    return dialog.Run();
}

int RunFileDialog(FileKind kind, PlotControl& control, HWND owner, std::string& chosen)
{
    if (!ChoosesForCaller(kind))
        return 1;
    ControlFileDialog dialog(kind, control, owner, &chosen);
    return dialog.Run();
}

int RunFileDialog(FileKind kind, FileRequest& request, HWND owner)
{
    if (kind < FileKind::DataFile) {
        request.busy = 0;
        return 1;
    }
    return RunRequestDialog(kind, request, owner);
}

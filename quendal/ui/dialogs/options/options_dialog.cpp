// The default-paths and program-calls dialogs: one procedure over a table that says what differs
// between the two roles.
#include "quendal/ui/dialogs/options/options_dialog.h"

#include <array>
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/settings_save.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace {

// Runs two dialogs that share one template and one window procedure; a constant Role supplies the
// titles, size limits, browse kind and storage that differ. Opening loads the template, and
// WM_INITDLG fills the four rows from the control block. Browse puts its choice only into the
// row's working text and entry field. OK copies the fields into the control block, saves the
// settings and gives the dialog lock back, while Cancel only closes. The file request and working
// texts are static per role, so they outlast a single opening.
constexpr int kRows = 4;
static_assert(kRows == kDefaultPathCount && kRows == kProgramCallCount);

// What differs between the dialogs. The array index is the row number, which also selects the
// entry and the control ids.
struct Role {
    const char* frameTitle;                // null: the template's
    std::array<const char*, kRows> groups; // null: the template's
    std::array<const char*, kRows> browseTitles;
    LONG textLimit;
    FileKind browseKind;
    char* (*entry)(PlotControl&, int row); // the stored entry of a row
    // Size of the whole buffer with its terminating zero; textLimit is one less, so a full field
    // still fits when Store reads it.
    std::size_t entrySize;
};

char* StoredPath(PlotControl& pc, int row) { return pc.DEFAULT_PATHS[row]; }
char* StoredCall(PlotControl& pc, int row) { return pc.PROGRAM_CALLS[row]; }

constexpr auto kPathsTitle0 = CP850("Standardpfad für Parameterfiles auswählen");
constexpr auto kPathsTitle1 = CP850("Standardpfad für Datenfiles auswählen");
constexpr auto kPathsTitle2 = CP850("Standardpfad für Export-Files auswählen");
constexpr auto kPathsTitle3 = CP850("Standardpfad für FLI-Animationen auswählen");
constexpr auto kCallsFrame = CP850("Optionen: Programmaufrufe");
constexpr auto kCallsTitle0 = CP850("Programmaufruf für Ghostview auswählen");
constexpr auto kCallsTitle1 = CP850("Programmaufruf für FLENDAR auswählen");
constexpr auto kCallsTitle2 = CP850("Programmaufruf für Druckbefehl 1 auswählen");
constexpr auto kCallsTitle3 = CP850("Programmaufruf für Druckbefehl 2 auswählen");

const Role kDefaultPathsRole{nullptr,
                             {nullptr, nullptr, nullptr, nullptr},
                             {kPathsTitle0.c_str(), kPathsTitle1.c_str(), kPathsTitle2.c_str(), kPathsTitle3.c_str()},
                             kPathTextSize - 1,
                             FileKind::Directory,
                             StoredPath,
                             kPathTextSize};

const Role kProgramCallsRole{kCallsFrame.c_str(),
                             {"Ghostview", "flendar-Commandfile", "EPS Druckbefehl 1", "EPS Druckbefehl 2"},
                             {kCallsTitle0.c_str(), kCallsTitle1.c_str(), kCallsTitle2.c_str(), kCallsTitle3.c_str()},
                             kLongTextSize - 1,
                             FileKind::Program,
                             StoredCall,
                             kLongTextSize};

// What a role keeps: its file request for the life of the process, the rows' working texts while
// a dialog is open.
struct RoleState {
    FileRequest request;
    std::array<std::string, kRows> working;
};

// Tells the roles apart by address, so only the two constants above may be passed: a copy of
// kDefaultPathsRole would get the state of the program calls.
RoleState& StateOf(const Role& role)
{
    static RoleState paths;
    static RoleState calls;
    return &role == &kDefaultPathsRole ? paths : calls;
}

ULONG EntryOf(int row) { return ids::kOptionsFirstEntry + static_cast<ULONG>(row) * ids::kOptionsRowStep; }
ULONG GroupOf(int row) { return ids::kOptionsFirstGroup + static_cast<ULONG>(row) * ids::kOptionsRowStep; }

void Initialise(const Role& role, HWND dialog, PlotControl& pc)
{
    WinSetWindowPtr(dialog, QWL_USER, &pc);
    RoleState& state = StateOf(role);
    // The request outlives the dialog, and a busy mark left from an earlier opening would make
    // Browse return at once.
    state.request.busy = 0;
    for (int row = 0; row < kRows; ++row) {
        // The limit comes before the text, since an entry field's smaller default limit would cut
        // a long path or call.
        WinSendDlgItemMsg(dialog, EntryOf(row), EM_SETTEXTLIMIT, MPFROMSHORT(static_cast<USHORT>(role.textLimit)), 0);
        state.working[static_cast<std::size_t>(row)] = role.entry(pc, row);
        if (role.groups[static_cast<std::size_t>(row)] != nullptr)
            WinSetDlgItemText(dialog, GroupOf(row), role.groups[static_cast<std::size_t>(row)]);
        WinSetDlgItemText(dialog, EntryOf(row), role.entry(pc, row));
    }
}

// The fields are read as they stand, so typed and browsed text are stored alike; all four entries
// are in place before the settings file is written.
void Store(const Role& role, HWND dialog, PlotControl& pc)
{
    for (int row = 0; row < kRows; ++row)
        WinQueryDlgItemText(dialog, EntryOf(row), static_cast<LONG>(role.entrySize), role.entry(pc, row));
    SaveSettingsFile(pc);
    // The export dialog shows the print calls on its buttons.
    if (&role == &kProgramCallsRole && pc.LOCK_STATE == kLockExportDialog && pc.MODELESS_DIALOG != 0)
        WinPostMsg(pc.MODELESS_DIALOG, ids::kMsgRefreshPage, 0, 0);
}

// The folder of a call's program: a Browse starts there. Empty when the program has no folder.
std::string ProgramFolder(const std::string& call)
{
    // Only the first word of the call names the program; a call that cannot be split, or has no
    // words, gives an empty folder.
    const auto words = SplitProgramCall(call);
    if (!words || words->empty())
        return {};
    return SplitFullName(words->front()).folder;
}

// A chosen program as a call: quoted when its name would not stay one word.
std::string ProgramAsCall(const std::string& program)
{
    // Splitting the name as if it were a call tests whether it survives: a name that falls into
    // two words has size 2, fails the test and is quoted, as is one that cannot be split or comes
    // back changed.
    const auto words = SplitProgramCall(program);
    const bool oneWord = words && words->size() == 1 && words->front() == program;
    return oneWord ? program : QuotedWord(program);
}

void Browse(const Role& role, HWND dialog, PlotControl& pc, int row)
{
    RoleState& state = StateOf(role);
    FileRequest& request = state.request;
    if (request.busy != 0)
        return;
    std::string& working = state.working[static_cast<std::size_t>(row)];
    request.busy = 1;
    request.item = EntryOf(row);
    request.title = role.browseTitles[static_cast<std::size_t>(row)];
    if (role.browseKind == FileKind::Directory) {
        // The start folder is the stored path or the folder chosen last in this opening, as
        // `working` is set only by Initialise and by a successful Browse.
        request.directory = working;
        if (RunFileDialog(FileKind::Directory, request, dialog) == 0) {
            working = DirectoryWithSeparator(request.directory.c_str());
            WinSetDlgItemText(dialog, request.item, working.c_str());
        }
        return;
    }
    // The stored call, not the text being edited, names the start folder.
    working = role.entry(pc, row);
    request.directory = ProgramFolder(working);
    request.name = working;
    if (RunFileDialog(FileKind::Program, request, dialog) == 0) {
        working = ProgramAsCall(request.name);
        WinSetDlgItemText(dialog, request.item, working.c_str());
    }
}

MRESULT OptionsDialogProc(const Role& role, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto* pc = static_cast<PlotControl*>(WinQueryWindowPtr(hwnd, QWL_USER));
    switch (msg) {
    case WM_INITDLG: Initialise(role, hwnd, *PVOIDFROMMP<PlotControl>(mp2)); return 0;
    case WM_COMMAND: {
        if (pc == nullptr)
            return 0;
        const USHORT id = SHORT1FROMMP(mp1);
        if (id == ids::kOptionsOk) {
            // Store must run first, as CloseLockedDialog destroys the window whose fields it
            // reads.
            Store(role, hwnd, *pc);
            CloseLockedDialog(*pc, hwnd, id);
        } else if (id == ids::kOptionsCancel || id == DID_CANCEL) {
            CloseLockedDialog(*pc, hwnd, DID_CANCEL);
        } else if (id >= ids::kOptionsFirstBrowse && id <= ids::kOptionsLastControl &&
                   (id - ids::kOptionsFirstBrowse) % ids::kOptionsRowStep == 0) {
            // Browse buttons lie one row step apart, so first + 2 x step gives remainder 0 and row
            // 2; ids between the buttons leave a remainder and are ignored.
            Browse(role, hwnd, *pc, static_cast<int>((id - ids::kOptionsFirstBrowse) / ids::kOptionsRowStep));
        }
        return 0;
    }
    default: return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

void Open(const Role& role, PFNWP procedure, PlotControl& control)
{
    // The rows are already filled when this returns, because WinLoadDlg sends WM_INITDLG; only the
    // frame title is left to set.
    const HWND dialog = OpenLockedDialog(control, DialogOwner(control), procedure, ids::kDlgOptions);
    if (dialog != 0 && role.frameTitle != nullptr)
        WinSetWindowText(dialog, role.frameTitle);
}

} // namespace

void OpenDefaultPaths(PlotControl& control) { Open(kDefaultPathsRole, DefaultPathsDialogProc, control); }
void OpenProgramCalls(PlotControl& control) { Open(kProgramCallsRole, ProgramCallsDialogProc, control); }

// A window procedure has no parameter for the role, so each dialog has its own thin procedure that
// binds one.
MRESULT DefaultPathsDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return OptionsDialogProc(kDefaultPathsRole, hwnd, msg, mp1, mp2);
}

MRESULT ProgramCallsDialogProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return OptionsDialogProc(kProgramCallsRole, hwnd, msg, mp1, mp2);
}

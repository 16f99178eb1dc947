// What the export dialog's buttons start: an export, a preview or print, an animation series; and
// the watch that starts the viewer or the print command once their export has ended.
#include <cstdio>
#include <string>

#include "platform/os2/environment.h"
#include "platform/os2/session.h"
#include "platform/pm/dialog.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/output/export_file.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/message_boxes.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/temporary_names.h"
#include "quendal/ui/common/page_controls.h"
#include "quendal/ui/dialogs/export/export_state.h"
#include "quendal/ui/dialogs/export/export_texts.h"
#include "quendal/ui/common/file_dialog.h"
#include "quendal/ui/dialogs/modeless/modeless_dialog.h"
#include "quendal/ui/dialogs/modeless/modeless_texts.h"
#include "quendal/ui/resources/ids.h"

namespace export_dialog {

namespace {

using namespace ids;
using page_controls::SpinValue;
namespace texts = export_texts;

constexpr ULONG kWatchMs = 60;

// What the busy rule says, by the kind of command that met it.
enum class Purpose { Export, PreviewOrAnimation };

bool IsPlacing(std::int16_t ui, Purpose purpose)
{
    if (purpose == Purpose::Export)
        return IsPlacingState(ui);
    return ui == kUiPlacingLegend || ui == kUiPlacingText;
}

void TellBusy(HWND hwnd, const PlotControl& pc, Purpose purpose)
{
    const char* placing =
        purpose == Purpose::Export ? texts::kPlacingForExport.c_str() : texts::kPlacingForPreview.c_str();
    QUENDAL_SHOW_INFO(IsPlacing(pc.UI_STATE, purpose) ? placing : texts::kBusy.c_str(), 0, hwnd);
}

// The busy rule of every request: true, after the message, while a drawing job waits or runs.
bool RefusedWhileBusy(HWND hwnd, const PlotControl& pc, Purpose purpose)
{
    if (!QUENDAL_DRAWING_BUSY(&pc))
        return false;
    TellBusy(hwnd, pc, purpose);
    return true;
}

bool Found(const std::string& call, const char* missing, HWND hwnd)
{
    if (QUENDAL_FIND_PROGRAM(call.c_str()) != 0)
        return true;
    QUENDAL_SHOW_INFO(missing, 0, hwnd);
    return false;
}

std::string FlendarCall(const PlotControl& pc)
{
    return ProgramCall(OutsideProgram::Flendar, pc.PROGRAM_CALLS[kCallFlendar]);
}

// Copies a name into a field of the control block; false, with the field unchanged, when it does
// not fit (a name cut short would name another file).
template <std::size_t N>
bool CopyField(char (&field)[N], std::string_view text)
{
    if (text.size() >= N)
        return false;
    text.copy(field, text.size());
    field[text.size()] = '\0';
    return true;
}

// Starts the export thread; a request that came in since the busy test is told as busy.
bool Start(HWND hwnd, PlotControl& pc, std::int16_t command, Purpose purpose)
{
    switch (QUENDAL_START_EXPORT(&pc, command)) {
    case ExportStart::Started: return true;
    case ExportStart::Busy: TellBusy(hwnd, pc, purpose); return false;
    case ExportStart::NotStarted: return false;
    }
    return false;
}

// A JPEG is drawn as PostScript into the temporary file, which the drawing thread converts into
// the chosen file. The file is chosen first; the command file is looked for then.
bool PrepareJpeg(HWND hwnd, PlotControl& pc, FileKind kind)
{
    if (RunFileDialog(kind, pc, hwnd) != 0)
        return false;
    if (!Found(FlendarCall(pc), texts::kNoFlendar.c_str(), hwnd))
        return false;
    CopyField(pc.OUTPUT_FILE, pc.EXPORT_FILE);
    return CopyField(pc.EXPORT_FILE, pc.TEMP_PS_FILE);
}

std::string PrintCall(const PlotControl& pc, WatchAction action)
{
    switch (action) {
    case WatchAction::Viewer:
        return ProgramCall(OutsideProgram::PostScriptViewer, pc.PROGRAM_CALLS[kCallPostScriptViewer]);
    case WatchAction::Print1: return ProgramCall(OutsideProgram::Print1, pc.PROGRAM_CALLS[kCallPrint1]);
    case WatchAction::Print2: return ProgramCall(OutsideProgram::Print2, pc.PROGRAM_CALLS[kCallPrint2]);
    }
    return {};
}

const char* MissingPrintProgram(WatchAction action)
{
    switch (action) {
    case WatchAction::Viewer: return texts::kNoViewer.c_str();
    case WatchAction::Print1: return texts::kNoPrint1.c_str();
    case WatchAction::Print2: return texts::kNoPrint2.c_str();
    }
    return "";
}

void RunWatchAction(State& s)
{
    PlotControl& pc = *s.pc;
    if (!IsNonEmptyFile(pc.EXPORT_FILE))
        return; // the export failed, and said so in the message log
    const std::string call = PrintCall(pc, s.action);
    if (s.action != WatchAction::Viewer) {
        QUENDAL_START_PROGRAM(call.c_str(), {NameArgument(pc.EXPORT_FILE)}, 1, 0);
        return;
    }
    // A viewer that still runs is only brought forward.
    if (DosSelectSession(s.viewerSession) != NO_ERROR)
        s.viewerSession = QUENDAL_START_PROGRAM(call.c_str(), {NameArgument(pc.EXPORT_FILE)}, 1, 0);
}

// The dialog goes; the animation series holds the dialog lock until its last frame.
void LeaveForAnimation(HWND hwnd, State& s)
{
    s.pc->MODELESS_DIALOG = 0;
    WinDismissDlg(hwnd, DID_OK);
    WinDestroyWindow(hwnd);
}

// The refusals of an animation start close the dialog.
void RefuseAnimation(HWND hwnd, State& s, const char* text)
{
    QUENDAL_SHOW_INFO(text, 0, hwnd);
    Close(hwnd, s);
}

} // namespace

bool StartExport(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    if (RefusedWhileBusy(hwnd, pc, Purpose::Export))
        return false;
    CommitChoices(s);
    switch (s.type) {
    case kExportColourPostScript:
    case kExportMonoPostScript: {
        const auto kind = s.type == kExportColourPostScript ? FileKind::ColourExport : FileKind::MonoExport;
        if (RunFileDialog(kind, pc, hwnd) != 0)
            return false;
        break;
    }
    case kExportPpm:
        if (!ReadPixelSize(hwnd, s) || RunFileDialog(FileKind::PpmExport, pc, hwnd) != 0)
            return false;
        pc.IMAGE_CX = s.pixelWidth;
        pc.IMAGE_CY = s.pixelHeight;
        break;
    case kExportColourJpeg:
        if (!PrepareJpeg(hwnd, pc, FileKind::ColourExport))
            return false;
        break;
    case kExportMonoJpeg:
        if (!PrepareJpeg(hwnd, pc, FileKind::MonoExport))
            return false;
        break;
    default: return false;
    }
    pc.EXPORT_TYPE = s.type;
    return Start(hwnd, pc, kCommandExportFile, Purpose::Export);
}

void StartPreview(HWND hwnd, State& s, WatchAction action)
{
    PlotControl& pc = *s.pc;
    if (RefusedWhileBusy(hwnd, pc, Purpose::PreviewOrAnimation))
        return;
    if (!Found(PrintCall(pc, action), MissingPrintProgram(action), hwnd))
        return;
    CommitChoices(s);
    if (!CopyField(pc.EXPORT_FILE, pc.TEMP_PS_FILE))
        return;
    pc.EXPORT_TYPE = s.type == kExportColourPostScript ? kExportColourPostScript : kExportMonoPostScript;
    if (!Start(hwnd, pc, kCommandExportFile, Purpose::PreviewOrAnimation))
        return;
    s.action = action;
    s.actionPending = true;
    WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, kTimerExportWatch, kWatchMs);
}

void StartAnimation(HWND hwnd, State& s)
{
    PlotControl& pc = *s.pc;
    if (RefusedWhileBusy(hwnd, pc, Purpose::PreviewOrAnimation))
        return;
    const bool jpeg = s.type == kExportColourJpeg;
    if (jpeg && QUENDAL_FIND_PROGRAM(FlendarCall(pc).c_str()) == 0)
        return RefuseAnimation(hwnd, s, texts::kNoFlendar.c_str());
    if (QUENDAL_FIND_PROGRAM(ProgramCall(OutsideProgram::Converter).c_str()) == 0)
        return RefuseAnimation(hwnd, s, modeless_texts::kNoConverter.c_str());
    if (!jpeg && !ReadPixelSize(hwnd, s))
        return;
    if (RunFileDialog(FileKind::Animation, pc, hwnd) != 0)
        return;
    CommitChoices(s);
    if (!CopyField(pc.EXPORT_FILE, FirstFrameName(pc.TEMP_PS_FILE, DosQueryProcessId(), jpeg)))
        return;
    pc.EXPORT_TYPE = s.type;
    pc.IMAGE_CX = s.pixelWidth;
    pc.IMAGE_CY = s.pixelHeight;
    s.frames = static_cast<int>(SpinValue(hwnd, kExportFrames));
    pc.ANIMATION_FRAMES = s.frames;
    // The lock is taken before the first frame starts, so that a series that ends at once (data
    // that cannot turn) gives back a lock that is already held.
    QUENDAL_LOCK_DIALOGS(&pc, 1);
    if (!Start(hwnd, pc, kCommandExportFrame, Purpose::PreviewOrAnimation)) {
        QUENDAL_LOCK_DIALOGS(&pc, 0);
        return;
    }
    LeaveForAnimation(hwnd, s);
}

void Watch(HWND hwnd, State& s)
{
    if (s.pc->COMMAND != kCommandNone)
        return;
    if (s.animationCheckPending)
        EnableAnimationControls(hwnd, s);
    if (s.actionPending) {
        s.actionPending = false;
        RunWatchAction(s);
    }
    if (!s.actionPending && !s.animationCheckPending)
        WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, kTimerExportWatch);
}

void Close(HWND hwnd, State& s)
{
    s.actionPending = false;
    s.animationCheckPending = false;
    CloseModelessDialog(*s.pc, hwnd);
}

} // namespace export_dialog

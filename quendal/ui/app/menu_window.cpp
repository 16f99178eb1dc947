// The menu window: its option toggles, help and preview, the busy pointer, the menu's enabling and
// the shut-down; every other command goes on to the control dialog.
#include "quendal/ui/app/menu_window.h"

#include <string>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/session.h"
#include "platform/os2/threads.h"
#include "platform/pm/menu.h"
#include "quendal/engine/files/settings_file.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/ui/app/main_menu_state.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/common/settings_save.h"
#include "quendal/ui/app/working_files.h"
#include "quendal/ui/dialogs/control/control_dialog.h"
#include "quendal/ui/common/dialog_texts.h"
#include "quendal/ui/dialogs/options/options_dialog.h"
#include "quendal/ui/common/served_plot_lock.h"
#include "quendal/ui/dialogs/small/small_dialogs.h"
#include "quendal/ui/resources/ids.h"

namespace {

using namespace ids;

// The viewer's session; a number that names no session until the first preview.
constexpr ULONG kNoSession = 100000;
constexpr ULONG kBusyBlinkMs = 500;
constexpr ULONG kPreviewWatchMs = 60;
constexpr float kLayoutAxisRatio = 0.75F;
// The shut-down waits this many steps for the drawing thread to end its streams.
constexpr int kShutdownPolls = 15;
constexpr ULONG kShutdownPollMs = 30;
// The start-up errors that the first drawing thread reported keep the working files.
constexpr std::int16_t kFirstKeptCommand = kCommandExportWithoutName;
constexpr std::int16_t kLastKeptCommand = 8;

struct MenuWindowState {
    bool firstActivation = true;
    bool busyShown = false; // the first of the two busy pointers shows
    ULONG viewerSession = kNoSession;
    bool shutdownBegun = false;
};

// The state of the one menu window, made with its client window.
MenuWindowState& StateOf(HWND client) { return *static_cast<MenuWindowState*>(WinQueryWindowPtr(client, 0)); }

PlotControl* ControlOf(HWND hwnd)
{
    HWND frame = WinQueryWindow(hwnd, QW_PARENT);
    if (frame == 0 || frame == HWND_DESKTOP)
        frame = hwnd;
    return static_cast<PlotControl*>(WinQueryWindowPtr(frame, 0));
}

bool DrawingIdle(const PlotControl& pc) { return DosWaitEventSem(pc.COMMAND_SEM, 0) == ERROR_TIMEOUT; }

HAB AnchorOf(HWND hwnd) { return WinQueryAnchorBlock(hwnd); }

// ---- activation ------------------------------------------------------------------------------------

// Coming back to the program brings a hidden graph window and a hidden data monitor back.
void OnActivate(MenuWindowState& state, const PlotControl& pc)
{
    if (state.firstActivation) {
        state.firstActivation = false;
        return;
    }
    const HWND graph = pc.PLOT_WINDOW;
    SWP swp;
    if (DrawingIdle(pc) && graph != HWND_DESKTOP && WinQueryWindowPos(graph, &swp) &&
        ((swp.fl & SWP_HIDE) != 0 || (swp.fl & SWP_MINIMIZE) != 0))
        WinSetWindowPos(graph, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    const HWND monitor = pc.MODELESS_DIALOG;
    if (pc.LOCK_STATE == kLockDataMonitor && monitor != 0 && WinIsWindow(0, monitor) && !WinIsWindowVisible(monitor))
        WinSetWindowPos(monitor, HWND_TOP, pc.WINDOW_X + 100, 100, 0, 0, SWP_MOVE | SWP_RESTORE | SWP_SHOW);
}

// ---- busy pointer --------------------------------------------------------------------------------

bool PointerInside(LONG x, LONG y, LONG cx, LONG cy)
{
    POINTL pointer;
    WinQueryPointerPos(HWND_DESKTOP, &pointer);
    return pointer.x > x && pointer.x < x + cx && pointer.y > y && pointer.y < y + cy;
}

void ShowBusyPointer(bool first)
{
    WinLockPointerUpdate(HWND_DESKTOP, WinLoadPointer(HWND_DESKTOP, 0, first ? kPointerBusy1 : kPointerBusy2),
                         kBusyBlinkMs);
}

void OnDrawingStarts(HWND client, const PlotControl& pc)
{
    if (PointerInside(pc.WINDOW_X, pc.WINDOW_Y, pc.WINDOW_CX, pc.WINDOW_CY)) {
        StateOf(client).busyShown = true;
        ShowBusyPointer(true);
    }
    WinStartTimer(AnchorOf(client), client, kTimerBusy, kBusyBlinkMs);
}

// While drawing, the pointer over the graph window alternates between the two busy pointers.
void OnBusyTimer(MenuWindowState& state, const PlotControl& pc)
{
    const HWND graph = pc.PLOT_WINDOW;
    SWP swp;
    swp.x = pc.WINDOW_X;
    swp.y = pc.WINDOW_Y;
    swp.cx = pc.WINDOW_CX;
    swp.cy = pc.WINDOW_CY;
    if (graph != HWND_DESKTOP && graph != 0)
        WinQueryWindowPos(graph, &swp);
    if (!PointerInside(swp.x, swp.y, swp.cx, swp.cy))
        return;
    state.busyShown = !state.busyShown;
    ShowBusyPointer(state.busyShown);
}

// ---- help and preview ----------------------------------------------------------------------------

void OpenManual(PlotControl& pc)
{
    const std::string manual = JoinPath(FolderOf(pc.TEMP_PS_FILE), "htmldoc/manual.html");
    QUENDAL_START_PROGRAM(ProgramCall(OutsideProgram::Browser).c_str(), {NameArgument(manual)}, 1, 0);
}

std::string ViewerCall(const PlotControl& pc)
{
    return ProgramCall(OutsideProgram::PostScriptViewer, pc.PROGRAM_CALLS[kCallPostScriptViewer]);
}

// The PostScript preview: a colour portrait export into the preview file, then the viewer.
void TellDrawingBusy(const PlotControl& pc)
{
    static constexpr auto kPlacing = CP850("Die wahlfreie Positionierung von Beschriftung/Legende wurde noch nicht "
                                           "mit der rechten Maustaste abgeschlossen!");
    static constexpr auto kBusy = CP850("Der letzte Zeichenprozess ist noch nicht beendet!");
    const bool placing = pc.UI_STATE == kUiPlacingLegend || pc.UI_STATE == kUiPlacingText;
    QUENDAL_SHOW_INFO(placing ? kPlacing.c_str() : kBusy.c_str(), 0, MenuFrame());
}

// The preview export starts under the busy rule of every drawing request.
void StartPreview(HWND client, PlotControl& pc)
{
    if (QUENDAL_DRAWING_BUSY(&pc)) {
        TellDrawingBusy(pc);
        return;
    }
    if (QUENDAL_FIND_PROGRAM(ViewerCall(pc).c_str()) == 0) {
        static constexpr auto kNoViewer = CP850("Das Ghostview-Programm konnte nicht gefunden werden.\nBitte unter "
                                                "'Optionen->Programmaufrufe' korrekt angeben.");
        QUENDAL_SHOW_INFO(kNoViewer.c_str(), 0, MenuFrame());
        return;
    }
    const std::string preview = PreviewFileName(pc.TEMP_PS_FILE);
    if (preview.size() >= sizeof pc.EXPORT_FILE)
        return;
    preview.copy(pc.EXPORT_FILE, preview.size());
    pc.EXPORT_FILE[preview.size()] = '\0';
    pc.EXPORT_TYPE = kExportColourPostScript;
    pc.PORTRAIT = 1;
    pc.PAGE_PLACEMENT = kPageTop;
    switch (QUENDAL_START_EXPORT(&pc, kCommandExportFile)) {
    case ExportStart::Started: break;
    case ExportStart::Busy: TellDrawingBusy(pc); return;
    case ExportStart::NotStarted: return;
    }
    WinStartTimer(AnchorOf(client), client, kTimerPreview, kPreviewWatchMs);
}

// Once the preview export has ended: the viewer is started, or a running one brought forward.
void WatchPreview(HWND client, PlotControl& pc)
{
    if (pc.COMMAND != kCommandNone)
        return;
    WinStopTimer(AnchorOf(client), client, kTimerPreview);
    MenuWindowState& state = StateOf(client);
    if (DosSelectSession(state.viewerSession) != NO_ERROR)
        state.viewerSession = QUENDAL_START_PROGRAM(ViewerCall(pc).c_str(), {NameArgument(pc.EXPORT_FILE)}, 1, 0);
}

// ---- option toggles ------------------------------------------------------------------------------

// The flags main alone touches are plain words; those a drawing thread reads are atomics.
template <typename Flag>
void Toggle(Flag& flag)
{
    flag = flag != 0 ? 0 : 1;
}

void ToggleDataInfo(PlotControl& pc)
{
    Toggle(pc.DATA_INFO);
    if (pc.NEW_FILE_FLAG != 0 || pc.DRAW_RESULT == kDrawNoParameters)
        return;
    ServedPlotLock plot; // the ranges are read while no drawing changes them
    pc.MESSAGE_LOG->Clear(0);
    if (pc.DATA_INFO != 0)
        pc.MESSAGE_LOG->ShowDataInfo(&pc);
}

void ToggleLayoutMode(HWND client, PlotControl& pc)
{
    Toggle(pc.LAYOUT_MODE);
    if (DrawingIdle(pc)) {
        static constexpr auto kCaption = CP850("Quendal Nachfrage");
        static constexpr auto kAsk =
            CP850("Wollen Sie das Seitenverhältnis des Koordinatensystems auch auf 4:3 setzen?");
        float& ratio = pc.COORDINATE_SYSTEM.record.AXIS_RATIO;
        if (pc.LAYOUT_MODE != 0 && ratio != kLayoutAxisRatio &&
            QUENDAL_ASK_YES_NO(kCaption.c_str(), kAsk.c_str(), pc.PLOT_WINDOW) != 0)
            ratio = kLayoutAxisRatio;
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(kCmdRedraw), 0);
    }
    WinSendMsg(ControlDialog(), control_messages::kLayoutModeChanged, 0, 0);
}

void ToggleCursorMode(PlotControl& pc)
{
    Toggle(pc.CURSOR_MODE);
    PmWinSetPointerHandle(pc.PLOT_STREAM, pc.CURSOR_MODE != 0 ? pc.CURSOR_POINTER : 0);
}

void ToggleAutoClose(HWND client, PlotControl& pc)
{
    MessageLog& log = *pc.MESSAGE_LOG;
    log.SetAutoClose(log.AutoClose() != 0 ? 0 : 1);
    if (log.AutoClose() != 0 && DrawingIdle(pc))
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(kCmdHideMenuWindow), 0);
}

// ---- shut-down -----------------------------------------------------------------------------------

// True when the window may close now; false when the user chose to save first or to stay.
bool ConfirmUnsavedChanges(PlotControl& pc)
{
    if (pc.PARAMETERS_CHANGED == 0)
        return true;
    static constexpr auto kAsk = CP850("Die Änderungen im aktuellen Parameterfile wurden noch nicht gespeichert. "
                                       "Wollen Sie das Parameterfile jetzt speichern?");
    TID thread = pc.DRAW_THREAD_ID;
    const bool drawing = thread != 0 && DosWaitThread(&thread, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED;
    const HWND owner = drawing ? static_cast<HWND>(pc.PLOT_WINDOW) : HWND_DESKTOP;
    switch (WinMessageBox(HWND_DESKTOP, owner, kAsk.c_str(), dialog_texts::kTitleWarning.c_str(), 0,
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_MOVEABLE)) {
    case MBID_YES:
        // Save as, and the close again once it is saved; a cancelled save ends the close.
        WinPostMsg(ControlDialog(), WM_COMMAND, MPFROMSHORT(kPopSaveAs), kSourceClose);
        return false;
    case MBID_NO: return true;
    default: return false;
    }
}

void WaitForDrawingThread(const PlotControl& pc)
{
    for (int poll = 0; poll < kShutdownPolls; ++poll) {
        TID thread = pc.DRAW_THREAD_ID;
        if (thread == 0 || DosWaitThread(&thread, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED)
            return;
        WinWaitServing(kShutdownPollMs);
    }
}

// False when the close is not (yet) to happen.
bool ShutDown(MenuWindowState& state, PlotControl& pc)
{
    if (!ConfirmUnsavedChanges(pc))
        return false;
    if (state.shutdownBegun)
        return false;
    pc.PARAMETERS_CHANGED = 0;
    state.shutdownBegun = true;
    WinSendMsg(ControlDialog(), control_messages::kCloseNotebooksForShutdown, 0, 0);
    pc.RUN_MODE = kRunBatchOrShutdown;
    SetEventSemPosted(pc.COMMAND_SEM);
    pc.WARN_OVERWRITE = 0;
    // The message field closes with the menu window: the user is told in a box (unless the
    // start-up told already that the file cannot be written).
    if (!SaveSettingsFile(pc) && !pc.SETTINGS_UNWRITABLE)
        QUENDAL_SHOW_INFO(SettingsNotWrittenText(pc).c_str(), 0, MenuFrame());
    const std::int16_t command = pc.COMMAND;
    if (command < kFirstKeptCommand || command > kLastKeptCommand) {
        RemoveTemporaryFiles(pc);
        RemoveAnimationFiles(pc);
    }
    WaitForDrawingThread(pc);
    return true;
}

// ---- commands ------------------------------------------------------------------------------------

void OnCommand(HWND client, PlotControl& pc, MPARAM mp1, MPARAM mp2)
{
    switch (SHORT1FROMMP(mp1)) {
    case kCmdAbout: OpenAbout(pc); return;
    case kCmdWarnOverwrite:
    case kPopWarnOverwrite: Toggle(pc.WARN_OVERWRITE); return;
    case kCmdDataInfo:
    case kPopDataInfo: ToggleDataInfo(pc); return;
    case kCmdDefaultPaths:
    case kPopDefaultPaths: OpenDefaultPaths(pc); return;
    case kCmdProgramCalls:
    case kPopProgramCalls: OpenProgramCalls(pc); return;
    case kCmdShowInfos:
    case kPopShowInfos: pc.MESSAGE_LOG->SetShowInfos(pc.MESSAGE_LOG->ShowInfos() != 0 ? 0 : 1); return;
    case kCmdTabbedNotebooks:
    case kPopTabbedNotebooks: Toggle(pc.TABBED_NOTEBOOKS); return;
    case kCmdLayoutMode:
    case kCmdFitToWindow:
    case kPopLayoutMode:
    case kPopFitToWindow: ToggleLayoutMode(client, pc); return;
    case kCmdCursorMode:
    case kPopCursorMode: ToggleCursorMode(pc); return;
    case kCmdManual: OpenManual(pc); return;
    case kCmdAutoClose:
    case kPopAutoClose: ToggleAutoClose(client, pc); return;
    case kCmdRereadSettings:
    case kPopRereadSettings: ReadSettingsPathsAndCalls(pc); return;
    case kCmdPreview: StartPreview(client, pc); return;
    case kCmdExit: WinPostMsg(ControlDialog(), WM_COMMAND, mp1, mp2); return;
    default:
        if (!pc.DialogLockHeld())
            WinPostMsg(ControlDialog(), WM_COMMAND, mp1, mp2);
        return;
    }
}

} // namespace

MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CREATE) {
        WinSetWindowPtr(hwnd, 0, new MenuWindowState);
        return 0;
    }
    if (msg == WM_DESTROY) {
        delete &StateOf(hwnd);
        WinSetWindowPtr(hwnd, 0, nullptr);
        return 0;
    }
    PlotControl* pc = ControlOf(hwnd);
    if (pc == nullptr)
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_ACTIVATE:
        if (SHORT1FROMMP(mp1) != FALSE)
            OnActivate(StateOf(hwnd), *pc);
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case kMsgDrawingStarts: OnDrawingStarts(hwnd, *pc); return 0;
    case kMsgDrawingEnds: WinStopTimer(AnchorOf(hwnd), hwnd, kTimerBusy); return 0;
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) == kTimerPreview)
            WatchPreview(hwnd, *pc);
        else if (SHORT1FROMMP(mp1) == kTimerBusy)
            OnBusyTimer(StateOf(hwnd), *pc);
        return 0;
    case WM_INITMENU: UpdateMainMenu(WinMenuOfFrame(MenuFrame()), *pc); return 0;
    case WM_COMMAND: OnCommand(hwnd, *pc, mp1, mp2); return 0;
    case WM_CLOSE:
    case WM_QUIT:
        if (ShutDown(StateOf(hwnd), *pc))
            WinPostMsg(hwnd, WM_QUIT, 0, 0);
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

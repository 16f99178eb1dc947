// The menu window: its commands, the shut-down, and the screen run of quendal.
#include "quendal/ui/app/menu_window.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/environment.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/session.h"
#include "platform/os2/threads.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/run/drawing_thread.h"
#include "quendal/engine/support/outside_programs.h"
#include "quendal/engine/output/output_stream.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/files/settings_file.h"
#include "quendal/engine/support/settings_folder.h"
#include "quendal/ui/app/presenter_module.h"
#include "quendal/ui/app/program_windows.h"
#include "quendal/ui/app/screen_host.h"
#include "quendal/ui/app/working_files.h"
#include "quendal/ui/resources/ids.h"

namespace {

// The viewer's session; a number that names no session until the first preview.
constexpr ULONG kNoSession = 100000;

ULONG g_viewer_session = kNoSession;
bool g_shutdown_begun = false;

PlotControl* ControlOf(HWND hwnd)
{
    HWND frame = WinQueryWindow(hwnd, QW_PARENT);
    if (frame == 0 || frame == HWND_DESKTOP)
        frame = hwnd;
    return static_cast<PlotControl*>(WinQueryWindowPtr(frame, 0));
}

void OpenManual(PlotControl& pc)
{
    const std::string manual = JoinPath(FolderOf(pc.TEMP_PS_FILE), "htmldoc/manual.html");
    QUENDAL_START_PROGRAM(ProgramCall(OutsideProgram::Browser).c_str(), {manual}, 1, 0);
}

// The PostScript preview: a colour portrait export into the preview file, then the viewer.
void StartPreview(HWND client, PlotControl& pc)
{
    if (pc.COMMAND != kCommandNone) {
        static constexpr auto kPlacing = CP850("Die wahlfreie Positionierung von Beschriftung/Legende wurde noch nicht "
                                               "mit der rechten Maustaste abgeschlossen!");
        static constexpr auto kBusy = CP850("Der letzte Zeichenprozess ist noch nicht beendet!");
        const bool placing = pc.UI_STATE == kUiPlacingLegend || pc.UI_STATE == kUiPlacingText;
        QUENDAL_SHOW_INFO(placing ? kPlacing.c_str() : kBusy.c_str(), 0, MenuFrame());
        return;
    }
    if (QUENDAL_FIND_PROGRAM(
            ProgramCall(OutsideProgram::PostScriptViewer, pc.PROGRAM_CALLS[kCallPostScriptViewer]).c_str()) == 0) {
        static constexpr auto kNoViewer = CP850("Das Ghostview-Programm konnte nicht gefunden werden.\nBitte unter "
                                                "'Optionen->Programmaufrufe' korrekt angeben.");
        QUENDAL_SHOW_INFO(kNoViewer.c_str(), 0, MenuFrame());
        return;
    }
    std::snprintf(pc.EXPORT_FILE, sizeof pc.EXPORT_FILE, "%s", PreviewFileName(pc.TEMP_PS_FILE).c_str());
    pc.COMMAND = kCommandExportFile;
    pc.EXPORT_TYPE = kExportColourPostScript;
    pc.PORTRAIT = 1;
    pc.PAGE_PLACEMENT = kPageTop;
    TID tid = 0;
    if (StartDrawingThread(&pc, &tid) != NO_ERROR) {
        pc.COMMAND = kCommandNone;
        return;
    }
    WinStartTimer(WinQueryAnchorBlock(client), client, ids::kTimerPreview, 60);
}

// Once the preview export has ended: the viewer is started, or a running one brought forward.
void WatchPreview(HWND client, PlotControl& pc)
{
    if (pc.COMMAND != kCommandNone)
        return;
    WinStopTimer(WinQueryAnchorBlock(client), client, ids::kTimerPreview);
    if (DosSelectSession(g_viewer_session) != NO_ERROR)
        g_viewer_session = QUENDAL_START_PROGRAM(
            ProgramCall(OutsideProgram::PostScriptViewer, pc.PROGRAM_CALLS[kCallPostScriptViewer]).c_str(),
            {pc.EXPORT_FILE}, 1, 0);
}

void ShutDown(HWND hwnd, PlotControl& pc)
{
    if (g_shutdown_begun)
        return;
    pc.PARAMETERS_CHANGED = 0;
    g_shutdown_begun = true;
    pc.RUN_MODE = kRunBatchOrShutdown;
    DosPostEventSem(pc.COMMAND_SEM);
    pc.WARN_OVERWRITE = 0;
    WriteSettingsFile(pc);
    // A start-up error that the first drawing thread reported keeps the files.
    if (pc.COMMAND < kCommandExportWithoutName || pc.COMMAND > 8)
        RemoveWorkingFiles(pc);
    for (int wait = 0; wait < 15; ++wait) {
        TID tid = pc.DRAW_THREAD_ID;
        if (tid == 0 || DosWaitThread(&tid, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED)
            break;
        WinWaitServing(30);
    }
    WinPostMsg(hwnd, WM_QUIT, 0, 0);
}

} // namespace

MRESULT MenuWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    PlotControl* pc = ControlOf(hwnd);
    switch (msg) {
    case ids::kMsgDrawingStarts:
    case ids::kMsgDrawingEnds: return 0;
    case WM_COMMAND:
        if (pc == nullptr)
            return 0;
        switch (SHORT1FROMMP(mp1)) {
        case ids::kCmdExit: WinPostMsg(MenuFrame(), WM_CLOSE, 0, 0); return 0;
        case ids::kCmdManual: OpenManual(*pc); return 0;
        case ids::kCmdPreview: StartPreview(hwnd, *pc); return 0;
        default:
            if (ControlDialog() != 0 && pc->UI_STATE != kUiLocked && pc->LOCK_STATE != kLockDialog)
                WinPostMsg(ControlDialog(), msg, mp1, mp2);
            return 0;
        }
    case WM_TIMER:
        if (pc != nullptr && SHORT1FROMMP(mp1) == ids::kTimerPreview)
            WatchPreview(hwnd, *pc);
        return 0;
    case WM_CLOSE:
        if (pc != nullptr)
            ShutDown(MenuFrame(), *pc);
        return 0;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

int RunWithMenuWindow(PlotControl& pc, int argc, char** argv)
{
    const HAB hab = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(hab, 0);
    if (std::string error; !StartPresenter(argc, argv, error)) {
        static constexpr auto kNoPresenter = CP850("Die Fensteranzeige konnte nicht geladen werden: %s");
        char text[1024];
        std::snprintf(text, sizeof text, kNoPresenter.c_str(), error.c_str());
        QUENDAL_SHOW_INFO(text, 1, HWND_DESKTOP);
        WinDestroyMsgQueue(queue);
        WinTerminate(hab);
        return 1;
    }
    PmWinUseWindowServer();
    PmWinRegisterGraphWindowKeys();
    ScreenHost host;
    const EngineHostScope installed(host);
    WinRegisterClass(hab, ids::kMenuWindowClass, MenuWindowProc, CS_SIZEREDRAW, 4);
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER | FCF_TASKLIST | FCF_HIDEBUTTON;
    HWND client = 0;
    SetMenuFrame(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, ids::kMenuWindowClass, "QUENDAL Menu", 0, 0,
                                    ids::kMenuMain, &client));
    if (MenuFrame() == 0) {
        static constexpr auto kNoWindow = CP850("Das Hauptfenster konnte nicht erstellt werden!");
        QUENDAL_SHOW_INFO(kNoWindow.c_str(), 1, HWND_DESKTOP);
        StopPresenter();
        WinDestroyMsgQueue(queue);
        WinTerminate(hab);
        return 1;
    }
    WinSetWindowPtr(MenuFrame(), 0, &pc);

    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    if (pc.WINDOW_X < 0 || pc.WINDOW_Y < 0) {
        const LONG width = screenWidth == 640 ? 400 : screenWidth == 800 ? 500 : pc.WINDOW_CX.load();
        const LONG height = screenWidth == 640 ? 300 : screenWidth == 800 ? 375 : pc.WINDOW_CY.load();
        pc.WINDOW_CX = width;
        pc.WINDOW_CY = height;
        pc.WINDOW_X = (screenWidth - width) / 2;
        pc.WINDOW_Y = (screenHeight - height) / 2;
    }

    TID tid = 0;
    if (StartDrawingThread(&pc, &tid) == NO_ERROR)
        pc.DRAW_THREAD_ID = tid;

    QMSG message{};
    while (WinGetMsg(hab, &message, 0, 0, 0))
        WinDispatchMsg(hab, &message);

    // The drawing thread ends its streams (the graph window closes) before the layer goes.
    pc.RUN_MODE = kRunBatchOrShutdown;
    DosPostEventSem(pc.COMMAND_SEM);
    // Serving sends while waiting: the thread may still send to the menu frame.
    for (;;) {
        TID last = pc.DRAW_THREAD_ID;
        if (last == 0 || DosWaitThread(&last, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED)
            break;
        WinWaitServing(30);
    }
    WinDestroyWindow(MenuFrame());
    SetMenuFrame(0);
    StopPresenter();
    WinDestroyMsgQueue(queue);
    WinTerminate(hab);
    return 0;
}

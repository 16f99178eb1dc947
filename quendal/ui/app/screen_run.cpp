// The screen run: windows, the first drawing thread, the message loop and the end of the run.
#include "quendal/ui/app/screen_run.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/ui/app/batch_run.h"
#include "quendal/ui/app/menu_window.h"
#include "quendal/ui/app/presenter_module.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/app/screen_host.h"
#include "quendal/ui/dialogs/control/control_dialog.h"
#include "quendal/ui/notebooks/program_notebooks.h"
#include "quendal/ui/resources/ids.h"
#include "quendal/ui/notebooks/page_templates.h"
#include "quendal/ui/resources/resources.h"

namespace {

constexpr ULONG kMenuFrameFlags =
    FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_DLGBORDER | FCF_TASKLIST | FCF_ICON | FCF_HIDEBUTTON;

struct DefaultWindowSize {
    LONG screenWidth;
    LONG width;
    LONG height;
};
constexpr DefaultWindowSize kSmallScreens[] = {{640, 400, 300}, {800, 500, 375}};

// The first graph window fits the screen and sits in its middle, unless the command line placed it.
void SizeDefaultGraphWindow(PlotControl& pc)
{
    const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    if (pc.WINDOW_X >= 0 && pc.WINDOW_Y >= 0)
        return;
    for (const DefaultWindowSize& size : kSmallScreens) {
        if (size.screenWidth == screenWidth) {
            pc.WINDOW_CX = size.width;
            pc.WINDOW_CY = size.height;
        }
    }
    pc.WINDOW_X = (screenWidth - pc.WINDOW_CX) / 2;
    pc.WINDOW_Y = (screenHeight - pc.WINDOW_CY) / 2;
}

// The layer's frame is its inside: the dialog below the menu bar; the title bar and border are
// the desktop's. The menu window sits at the top left corner of the screen.
void FitMenuFrameToDialog(HWND frame, HWND dialog)
{
    SWP swp;
    WinQueryWindowPos(dialog, &swp);
    const LONG height = swp.cy + WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
    const LONG y = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - height;
    WinSetWindowPos(frame, 0, 0, y, swp.cx, height, SWP_SIZE | SWP_MOVE | SWP_NOADJUST);
    WinSetWindowPos(dialog, 0, 0, 0, 0, 0, SWP_MOVE);
}

// Why no window can be shown, and how to export without one.
std::string NoWindowsText(const std::string& error)
{
    char text[1024];
    if (!error.empty()) {
        static constexpr auto kNoPresenter = CP850("Die Fensteranzeige konnte nicht geladen werden: %s");
        std::snprintf(text, sizeof text, kNoPresenter.c_str(), error.c_str());
        return text;
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0')
        display = std::getenv("WAYLAND_DISPLAY");
    if (display == nullptr || display[0] == '\0') {
        static constexpr auto kNone = CP850("Es kann keine Bildschirmanzeige geöffnet werden: "
                                            "weder DISPLAY noch WAYLAND_DISPLAY nennt eine Anzeige.");
        std::snprintf(text, sizeof text, "%s", kNone.c_str());
    } else {
        static constexpr auto kUnreachable =
            CP850("Es kann keine Bildschirmanzeige geöffnet werden: die Anzeige '%.200s' antwortet nicht.");
        std::snprintf(text, sizeof text, kUnreachable.c_str(), display);
    }
    static constexpr auto kBatch =
        CP850("\nOhne Bildschirm exportiert QUENDAL im Batch-Betrieb, z.B.:\n"
              "  quendal plot.bpr -dev psc -o plot.eps\n"
              "  (Geräte: ps, psc, jpeg, jpegc, ppm; Animationen: -animate N -dev ppm -o film.fli)");
    return std::string(text) + kBatch.c_str();
}

} // namespace

bool CreateProgramWindows(PlotControl& pc)
{
    resources::RegisterAll();
    notebook_pages::RegisterTemplates();
    pc.CURSOR_POINTER = WinLoadPointer(HWND_DESKTOP, 0, ids::kPointerCursor);
    WinRegisterClass(WinQueryAnchorBlock(HWND_DESKTOP), ids::kMenuWindowClass, MenuWindowProc, CS_SIZEREDRAW, 4);
    ULONG flags = kMenuFrameFlags;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, ids::kMenuWindowClass, "QUENDAL Menu", 0, 0,
                                          ids::kMenuMain, &client);
    if (frame == 0) {
        static constexpr auto kNoWindow = CP850("Das Hauptfenster konnte nicht erstellt werden!");
        QUENDAL_SHOW_INFO(kNoWindow.c_str(), 1, HWND_DESKTOP);
        return false;
    }
    SetMenuFrame(frame);
    const HWND dialog = WinLoadDlg(client, client, ControlDialogProc, 0, ids::kDlgControl, &pc);
    if (dialog == 0) {
        WinDestroyWindow(frame);
        SetMenuFrame(0);
        static constexpr auto kNoWindow = CP850("Das Hauptfenster konnte nicht erstellt werden!");
        QUENDAL_SHOW_INFO(kNoWindow.c_str(), 1, HWND_DESKTOP);
        return false;
    }
    SetControlDialog(dialog);
    SizeDefaultGraphWindow(pc);
    FitMenuFrameToDialog(frame, dialog);
    WinSetWindowPtr(frame, 0, &pc);
    return true;
}

void DestroyProgramWindows()
{
    SetControlDialog(0);
    if (const HWND frame = MenuFrame(); frame != 0)
        WinDestroyWindow(frame);
    SetMenuFrame(0);
}

int RunWithMenuWindow(PlotControl& pc, int argc, char** argv)
{
    const HAB hab = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(hab, 0);
    if (std::string error; StartPresenter(argc, argv, error) != PresenterStart::Started) {
        // The lines meant for the message field (a refused option, the usage text) come first.
        WriteEarlierLines(*pc.MESSAGE_LOG);
        QUENDAL_SHOW_INFO(NoWindowsText(error).c_str(), 1, HWND_DESKTOP);
        WinDestroyMsgQueue(queue);
        WinTerminate(hab);
        return 1;
    }
    PmWinUseWindowServer();
    PmWinRegisterGraphWindowKeys();
    ScreenHost host(pc);
    const EngineHostScope installed(host);
    std::optional<ProgramNotebooks> notebooks(std::in_place, pc);
    if (!CreateProgramWindows(pc)) {
        notebooks.reset();
        StopPresenter();
        WinDestroyMsgQueue(queue);
        WinTerminate(hab);
        return 1;
    }
    notebooks->SetOwner(ControlDialog());
    // The lines written so far, the usage text among them, show in the message field.
    pc.MESSAGE_LOG->SetSink(&host);
    pc.MESSAGE_LOG->Show(0);

    StartCurrentDrawingThread(&pc);

    QMSG message{};
    while (WinGetMsg(hab, &message, 0, 0, 0))
        WinDispatchMsg(hab, &message);

    // The drawing thread ends its streams (the graph window closes) before the layer goes.
    pc.RUN_MODE = kRunBatchOrShutdown;
    SetEventSemPosted(pc.COMMAND_SEM);
    // Serving sends while waiting: the thread may still send to the menu frame.
    for (;;) {
        TID last = pc.DRAW_THREAD_ID;
        if (last == 0 || DosWaitThread(&last, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED)
            break;
        WinWaitServing(30);
    }
    pc.MESSAGE_LOG->SetSink(nullptr);
    notebooks.reset(); // their threads end while main still serves their sends
    DestroyProgramWindows();
    StopPresenter();
    WinDestroyMsgQueue(queue);
    WinTerminate(hab);
    return 0;
}

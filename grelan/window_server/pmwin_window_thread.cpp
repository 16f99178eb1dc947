// PmWinWindowThread: one graph window with its bitmap attached, run until WM_QUIT.
#include "grelan/window_server/pmwin_window.h"

#include "platform/os2/beep.h"
#include "platform/os2/shared_memory.h"
#include "platform/pm/bitmap.h"

#include <cstdio>

namespace pmwin {

Mapping::~Mapping()
{
    if (base_ != nullptr)
        (void)DosFreeMem(base_); // this mapping's own base: it cannot be refused
}

namespace {

constexpr ULONG kFrameFlags =
    FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_ICON | FCF_ACCELTABLE | FCF_HIDEBUTTON;

void ShowServerBox(const char* text)
{
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, kServerBoxTitle, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Frame size and place: the layer's frame has no decorations inside its own rectangle (the
// desktop draws them around it), so it is as large as its client; 0 centres.
void PlaceFrame(PmWinWindow& w)
{
    w.frameWidth = w.width;
    w.frameHeight = w.height;
    if (w.x == 0)
        w.x = (w.metrics.screenWidth - w.frameWidth) / 2;
    if (w.y == 0)
        w.y = (w.metrics.screenHeight - w.frameHeight) / 2;
}

// Runs the window from creation to its end; false when it could not be made.
bool RunWindow(PmWinWindow& w)
{
    char title[32];
    std::snprintf(title, sizeof title, "QUENDAL Window #%d", w.index);
    ULONG frameFlags = kFrameFlags;
    HWND client = 0;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &frameFlags, kWindowClass, title, WS_SYNCPAINT, 0,
                                          kGraphWindowResource, &client);
    if (frame == 0) {
        ShowServerBox("WinCreateStdWindow failed");
        return false;
    }
    WinSetWindowPtr(client, QWL_USER, &w);
    if (!pm::AttachBitmap(client, w.Pixels(), w.width, w.height, w.width)) {
        WinDestroyWindow(frame);
        ShowServerBox("The PM window driver can not run on this system environment");
        return false;
    }
    w.client = client;
    w.frame = frame;
    PlaceFrame(w);
    {
        std::lock_guard lock(w.handOver);
        if (w.abandoned) {
            w.frame = 0;
            w.client = 0;
            pm::DetachBitmap(client);
            WinDestroyWindow(frame);
            return false;
        }
        WinSetWindowPos(frame, HWND_TOP, w.x, w.y, w.frameWidth, w.frameHeight,
                        SWP_SIZE | SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
        w.ready = 1;
    }
    if (w.readySignal != 0)
        SetEventSemPosted(w.readySignal);
    QMSG message;
    while (WinGetMsg(0, &message, 0, 0, 0))
        WinDispatchMsg(0, &message);
    w.ready = 0;
    pm::DetachBitmap(client);
    WinDestroyWindow(frame);
    w.frame = 0;
    w.client = 0;
    return true;
}

} // namespace

void PmWinWindowThread(std::uintptr_t argument)
{
    auto* held = reinterpret_cast<std::shared_ptr<PmWinWindow>*>(argument);
    const std::shared_ptr<PmWinWindow> record = std::move(*held);
    delete held;
    const HMQ queue = WinCreateMsgQueue(0, 0);
    record->pointer = 0;
    RunWindow(*record);
    WinDestroyMsgQueue(queue);
}

} // namespace pmwin

// PmWinServerThread: reads the client's commands and runs up to 20 graph windows for it.
#include "grelan/window_server/pmwin_server.h"
#include "grelan/window_server/pmwin_window.h"

#include "grelan/pmwin_command.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_requests.h"
#include "grelan/pmwin_server_link.h"
#include "grelan/pmwin_shared_block.h"
#include "platform/os2/beep.h"
#include "platform/os2/environment.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/shared_memory.h"
#include "platform/os2/threads.h"
#include "platform/pm/menu.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

namespace pmwin {
namespace {

constexpr int kReadyPolls = 200; // 30 ms each: 6 s for a window to appear
constexpr ULONG kReadyPollMs = 30;
constexpr uint64_t kTitleBytes = 200;
constexpr ULONG kOutsidePipeWaitMs = 1000;

// The beeps are the protocol's only way to refuse; their frequencies are all in the speaker's
// range, so they cannot fail.
void BadIdBeeps()
{
    (void)DosBeep(2000, 200);
    (void)DosBeep(1000, 200);
}

// Rising, where BadIdBeeps falls: an id out of range and a command that failed for a valid id
// sound different.
void FailureBeeps()
{
    (void)DosBeep(1000, 200);
    (void)DosBeep(2000, 200);
}

void BrokenPipeBeeps()
{
    for (ULONG hz : {500u, 1000u, 1500u, 2000u})
        (void)DosBeep(hz, 50);
}

void ShowBox(const char* text)
{
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, kServerBoxTitle, 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// Window positions arrive as two signed halves: 0x0064FFF6 gives x = 100 from the high half and y
// = -10 from the low one. Going through uint32_t keeps the shift from dragging in sign bits.
int16_t LowHalf(int32_t packed) { return static_cast<int16_t>(static_cast<uint32_t>(packed) & 0xFFFFu); }
int16_t HighHalf(int32_t packed) { return static_cast<int16_t>(static_cast<uint32_t>(packed) >> 16); }
// Sizes are unsigned: a width of 40000 stays 40000 here, where HighHalf would make it -25536.
uint16_t UnsignedLowHalf(int32_t packed) { return static_cast<uint16_t>(static_cast<uint32_t>(packed) & 0xFFFFu); }
uint16_t UnsignedHighHalf(int32_t packed) { return static_cast<uint16_t>(static_cast<uint32_t>(packed) >> 16); }

// One client's session. Run sets up the window layer and the shared block, then ServeCommands
// reads records one at a time and Serve acts on each before the next is read. Open starts a thread
// per window and hands it a shared PmWinWindow; the server keeps its own reference in slots_ under
// the client's window id. The mapped block, the flags and the metrics are passed on to every
// window record, so they must be set up before the first command is served.
class Server {
public:
    Server(int32_t clientProcessId, os2::PacketPipe pipe) : client_(clientProcessId), pipe_(std::move(pipe)) { }

    void Run()
    {
        if (WinInitialize(0) == 0)
            return;
        const HMQ queue = WinCreateMsgQueue(0, 0);
        if (queue == 0)
            return;
        // Class and block must both be there before any command is read, since each window is
        // created from the class and reports through the block. ServeCommands returns only after
        // Quit has closed all windows, so the queue goes last.
        if (WinRegisterClass(0, kWindowClass, PmDrvWindowProc, 0, 4) && MapSharedBlock()) {
            MeasureAndPublish();
            ServeCommands();
        }
        WinDestroyMsgQueue(queue);
        WinTerminate(0);
        (void)pipe_.Close(); // closed already when the client went first
    }

private:
    bool MapSharedBlock()
    {
        void* base = nullptr;
        ULONG64 size = 0;
        if (DosGetNamedSharedMem(&base, PmWinSharedBlockName(client_).c_str(), PAG_READ | PAG_WRITE) != NO_ERROR) {
            ShowBox("DosGetNamedSharedMem ERROR !");
            return false;
        }
        // The mapping gets its owner before the size is checked, so the early return below still
        // lets it go.
        block_ = std::make_shared<Mapping>(base);
        if (DosQueryMemSize(base, &size) != NO_ERROR || size < PmWinSharedBlock::kSize) {
            ShowBox("DosGetNamedSharedMem ERROR !");
            return false;
        }
        return true;
    }

    void MeasureAndPublish()
    {
        metrics_.borderWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER);
        metrics_.borderHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER);
        metrics_.titleBarHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
        metrics_.screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
        metrics_.screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        // The limits are the largest client area that fits the screen with its frame: 1920 x 1080
        // with borders of 4 and a title bar of 20 leaves 1912 x 1052.
        PmWinSharedBlock(block_->base())
            .PublishLimits(metrics_.screenWidth - 2 * metrics_.borderWidth,
                           metrics_.screenHeight - 2 * metrics_.borderHeight - metrics_.titleBarHeight);
    }

    // Ends in one of two ways, a quit command or a broken pipe, and both pass through Quit so that
    // no window thread is left running.
    void ServeCommands()
    {
        while (!quit_) {
            PmWinCommand::Wire wire{};
            size_t received = 0;
            const APIRET rc = pipe_.Read(wire.data(), wire.size(), &received, SEM_INDEFINITE_WAIT);
            if (rc == ERROR_MORE_DATA || (rc == NO_ERROR && received != 0 && received != wire.size())) {
                continue; // not a command record: dropped whole
            }
            // A read of zero bytes counts as the client's end of the pipe being gone, just like an
            // error code.
            if (rc != NO_ERROR || received == 0) {
                BrokenPipeBeeps();
                Quit();
                break;
            }
            Serve(PmWinCommand::Decode(wire));
        }
    }

    // Checks run from general to particular: quit and beep carry no window id, so they are handled
    // before the id is tested; open needs an empty slot, the rest a filled one.
    void Serve(const PmWinCommand& c)
    {
        // The command is the low byte alone, so 0x105 is served as 5.
        const int32_t code = c.code & 0xFF;
        if (code == PMWIN_CMD_QUIT)
            return Quit();
        if (code == PMWIN_CMD_BEEP) {
            // A frequency outside the speaker's range is refused by not sounding, as every
            // refusal of a command is.
            if (c.argument1 > 0 && c.argument2 >= 0)
                (void)DosBeep(static_cast<ULONG>(c.argument1), static_cast<ULONG>(c.argument2));
            return;
        }
        if (code < PMWIN_CMD_OPEN_WINDOW || code > PMWIN_CMD_RESTORE_BITMAP)
            return;
        // This must precede the cast to size_t, as the id indexes slots_ and titles_ unchecked
        // from here on.
        if (c.argument1 < 0 || c.argument1 >= PMWIN_MAX_WINDOWS)
            return BadIdBeeps();
        const auto id = static_cast<size_t>(c.argument1);
        if (code == PMWIN_CMD_OPEN_WINDOW)
            return Open(id, c.argument2, c.argument3);
        PmWinWindow* w = slots_[id].get();
        switch (code) {
        case PMWIN_CMD_CLOSE_WINDOW:
            if (w == nullptr || w->frame == 0)
                return FailureBeeps();
            return Close(id);
        case PMWIN_CMD_REFRESH_WINDOW:
            if (w == nullptr || w->client == 0)
                return FailureBeeps();
            // Only posted: the window's own thread does the painting, and the command loop goes on
            // without waiting for it.
            WinPostMsg(w->client, WM_PAINT, 0, 0);
            return;
        case PMWIN_CMD_GET_WINDOW_POS:
            if (w == nullptr || w->frame == 0)
                return FailureBeeps();
            return AnswerPosition(*w, c.argument2);
        default: break;
        }
        if (w == nullptr)
            return FailureBeeps();
        switch (code) {
        case PMWIN_CMD_SET_WINDOW_TITLE: return SetTitle(id, *w, c.argument2);
        case PMWIN_CMD_GET_WINDOW_HANDLE: PmWinAnswerWindowHandle(c.argument2, w->frame.load()); return;
        case PMWIN_CMD_SET_POINTER_HANDLE: w->pointer = static_cast<HPOINTER>(c.argument2); return;
        case PMWIN_CMD_SAVE_BITMAP: return Save(*w, c.argument2);
        case PMWIN_CMD_RESTORE_BITMAP:
            // The copy was taken with the same width and height, which stay fixed after Open, so
            // it fits the pixel memory; a pixel takes 2 bytes. Without a saved copy the bitmap
            // stays as it is, but the client still gets its answer.
            if (!w->savedCopy.empty())
                std::memcpy(w->MutablePixels(), w->savedCopy.data(), w->PixelCount() * 2);
            PmWinAnswerDone(c.argument2);
            return;
        default: return;
        }
    }

    // The slot is filled only once the window is ready, so after a failed open the id is free and
    // can be opened again.
    void Open(size_t id, int32_t size, int32_t position)
    {
        if (slots_[id])
            return FailureBeeps();
        auto w = std::make_shared<PmWinWindow>();
        w->index = static_cast<uint8_t>(id);
        w->width = UnsignedHighHalf(size);
        w->height = UnsignedLowHalf(size);
        w->x = HighHalf(position);
        w->y = LowHalf(position);
        w->sharedBlock = block_;
        w->flags = flags_;
        w->metrics = metrics_;
        if (!MapPixels(*w))
            return FailureBeeps();
        // A thread argument is a plain integer, so the reference travels as a heap-held
        // shared_ptr. The thread takes it over; only when no thread was started does it have to be
        // deleted here.
        auto* handed = new std::shared_ptr<PmWinWindow>(w);
        TID tid = 0;
        if (DosCreateThread(&tid, PmWinWindowThread, reinterpret_cast<std::uintptr_t>(handed), 0, 0x8000) != NO_ERROR) {
            delete handed;
            ShowBox("Can't start Window thread !");
            return;
        }
        w->thread = tid;
        if (!AwaitReady(*w))
            return FailureBeeps();
        slots_[id] = std::move(w);
    }

    // The client's figures are checked against the memory it mapped: a bitmap larger than its
    // pixel memory would be read past the end.
    bool MapPixels(PmWinWindow& w)
    {
        if (w.width == 0 || w.height == 0)
            return false;
        void* base = nullptr;
        if (DosGetNamedSharedMem(&base, PmWinBitmapName(client_, w.index).c_str(), PAG_READ | PAG_WRITE) != NO_ERROR) {
            return false;
        }
        w.pixels = std::make_shared<Mapping>(base);
        ULONG64 mapped = 0;
        // PixelCount is 64 bits wide, so even 65535 x 65535 pixels at 2 bytes cannot wrap round
        // and pass. A 640 x 480 bitmap needs 614400 bytes mapped.
        return DosQueryMemSize(base, &mapped) == NO_ERROR && w.PixelCount() * 2 <= mapped;
    }

    // Waits for the window thread's ready flag; on a time-out the thread is told to give up and
    // keeps the record (and its mappings) until it ends.
    bool AwaitReady(PmWinWindow& w)
    {
        for (int poll = 0; poll < kReadyPolls; ++poll) {
            if (w.ready)
                return true;
            // DosWaitThread writes to the id it is given, so it gets a copy and w.thread stays
            // intact for Close.
            TID tid = w.thread;
            if (DosWaitThread(&tid, DCWW_NOWAIT) == NO_ERROR)
                return false; // it ended without a window
            if (w.readySignal != 0)
                (void)DosWaitEventSemServing(w.readySignal, kReadyPollMs); // a post or a time-out: look again
            else
                DosSleep(kReadyPollMs);
        }
        // The thread may have become ready just after the last poll. Looking again under the lock
        // settles it: either the window counts as open, or the thread finds abandoned set.
        std::lock_guard lock(w.handOver);
        if (w.ready)
            return true;
        w.abandoned = true;
        return false;
    }

    void Close(size_t id)
    {
        // Moving the reference out empties the slot, while the local one keeps the record alive
        // until the thread has ended. Callers make sure the slot is filled.
        std::shared_ptr<PmWinWindow> w = std::move(slots_[id]);
        // The quit message must be posted before the wait below, which has no time limit and ends
        // only with the thread.
        WinPostMsg(w->client, WM_QUIT, 0, 0);
        TID tid = w->thread;
        // ERROR_INVALID_THREADID: the thread ended and was waited for already.
        (void)DosWaitThread(&tid, DCWW_WAIT);
    }

    void Quit()
    {
        for (size_t id = 0; id < slots_.size(); ++id) {
            if (slots_[id])
                Close(id);
        }
        for (auto& title : titles_)
            title.reset();
        quit_ = true;
    }

    void AnswerPosition(const PmWinWindow& w, int32_t ticket)
    {
        SWP swp;
        WinQueryWindowPos(w.frame, &swp);
        // The decoration is the natural frame size less the bitmap size, and taking it off the
        // present frame gives the present client size: with a 648 wide frame round a 640 wide
        // bitmap, a frame stretched to 808 is reported as 800.
        const LONG decorationWidth = w.frameWidth - w.width;
        const LONG decorationHeight = w.frameHeight - w.height;
        const int32_t position[4] = {swp.x, swp.y, swp.cx - decorationWidth, swp.cy - decorationHeight};
        PmWinAnswerWindowPos(ticket, position);
    }

    void SetTitle(size_t id, PmWinWindow& w, int32_t ticket)
    {
        std::string text;
        if (!PmWinTakeTitle(ticket, &text))
            return; // no text of this client's to copy
        if (!titles_[id])
            titles_[id] = std::make_unique<std::array<char, kTitleBytes>>();
        std::array<char, kTitleBytes>& title = *titles_[id];
        title.fill('\0');
        // At most 199 bytes are copied into the zeroed buffer, so the last byte remains the
        // terminator; a title of 250 bytes is cut.
        std::memcpy(title.data(), text.data(), std::min<size_t>(text.size(), kTitleBytes - 1));
        // Waits only while there is neither a frame nor a ready flag, and for 200 polls at most;
        // without a frame the title is not shown.
        for (int poll = 0; w.frame == 0 && poll < kReadyPolls && w.ready == 0; ++poll)
            DosSleep(kReadyPollMs);
        if (const HWND frame = w.frame)
            WinSetWindowText(frame, title.data());
    }

    void Save(PmWinWindow& w, int32_t ticket)
    {
        try {
            w.savedCopy.assign(w.Pixels(), w.Pixels() + w.PixelCount());
        } catch (const std::bad_alloc&) {
            w.savedCopy.clear(); // no copy: a later restore changes nothing
        }
        PmWinAnswerDone(ticket);
    }

    const int32_t client_;
    os2::PacketPipe pipe_;
    std::shared_ptr<Mapping> block_;
    std::shared_ptr<SharedWindowFlags> flags_ = std::make_shared<SharedWindowFlags>();
    ServerMetrics metrics_;
    std::array<std::shared_ptr<PmWinWindow>, PMWIN_MAX_WINDOWS> slots_{};
    // Allocated at an id's first title and reused for later ones, even after the window is closed
    // and the id opened again; Quit releases them.
    std::array<std::unique_ptr<std::array<char, kTitleBytes>>, PMWIN_MAX_WINDOWS> titles_{};
    bool quit_ = false;
};

} // namespace
} // namespace pmwin

void PmWinServerThread(int32_t clientProcessId, os2::PacketPipe commandPipe)
{
    pmwin::Server(clientProcessId, std::move(commandPipe)).Run();
}

void PmWinUseWindowServer()
{
    DosSetProcessType(PT_PM);
    PmWinSetServerThread(&PmWinServerThread);
}

void PmWinRegisterGraphWindowKeys()
{
    // The command numbers must match AcceleratorKeyCode, which turns them into key codes:
    // Shift+F10 arrives as 257 and is reported as 0x5D00, the same code the key table gives it.
    pm::RegisterAccelTable(pmwin::kGraphWindowResource, {{AF_VIRTUALKEY, VK_F1, 259},
                                                         {AF_VIRTUALKEY, VK_F2, 260},
                                                         {AF_VIRTUALKEY | AF_ALT, VK_F4, 258},
                                                         {AF_VIRTUALKEY | AF_SHIFT, VK_F10, 257}});
}

int PmWinServeOutsideClient(int32_t clientProcessId)
{
    // The id must be positive, since it both names the pipe to connect to and tells which process
    // has to be at its other end.
    if (clientProcessId <= 0)
        return 1;
    os2::PacketPipe pipe;
    if (os2::ConnectPipe(PmWinPipeName(clientProcessId), &pipe, pmwin::kOutsidePipeWaitMs,
                         static_cast<PID>(clientProcessId)) != NO_ERROR) {
        return 1;
    }
    PmWinServerThread(clientProcessId, std::move(pipe));
    return 0;
}

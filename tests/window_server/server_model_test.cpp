// The window server in this process, driven through the client functions and the window model's
// user actions, without a display: windows, events, refusals with their beeps, save and restore.
#include "grelan/grelan.h"
#include "grelan/pmwin.h"
#include "grelan/pmwin_client_state.h"
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_server_link.h"
#include "grelan/pmwin_shared_block.h"
#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/beep.h"
#include "platform/os2/environment.h"
#include "platform/os2/shared_memory.h"
#include "platform/pm/pm.h"
#include "platform/pm/presenter.h"
#include "platform/pm/testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the window server inside the test process and checks its windows, events and beeps.
// Commands go through the PmWin functions or raw through SendCommand, and user actions through the
// pm test helpers. The server answers from another thread, so PMWIN_OK from an open, close or
// query does not mean that its effect is there yet: the tests poll for handles, positions and
// titles with a time limit. A refused command shows itself as a pair of beeps, and the order of
// the two pitches differs with the case.
constexpr ULONG kClientId = 0x8008;
using Beeps = std::vector<std::pair<ULONG, ULONG>>;

// Probes by attaching to the memory under that name; the mapping is given back at once, so that
// the probe itself does not hold on to the object.
bool NamedMemoryExists(const std::string& name)
{
    void* base = nullptr;
    if (DosGetNamedSharedMem(&base, name.c_str(), PAG_READ) != NO_ERROR)
        return false;
    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    return true;
}

// Asks again after 100 ms without an answer, 200 times at most, and gives 0 when the request
// itself fails. The handle is written from the server's side while this thread polls, hence the
// atomic read.
HWND FrameOf(int32_t id)
{
    for (int poll = 0; poll < 200; ++poll) {
        HWND frame = 0;
        if (PmWinGetWindowHandle(id, &frame) != PMWIN_OK)
            return 0;
        for (int wait = 0; wait < 20 && std::atomic_ref(frame).load() == 0; ++wait)
            std::this_thread::sleep_for(5ms);
        if (frame != 0)
            return frame;
    }
    return 0;
}

// The next event that arrives, waiting up to 3 s.
PmWinEvent NextEvent()
{
    PmWinEvent event{};
    for (int poll = 0; poll < 300; ++poll) {
        if (PmWinWaitEv(0, &event) == PMWIN_OK)
            return event;
        std::this_thread::sleep_for(10ms);
    }
    ADD_FAILURE() << "no event";
    return event;
}

// Clears what an earlier action left, so that NextEvent after the next action does not return a
// stale event.
void DropPendingEvent()
{
    PmWinEvent event{};
    PmWinWaitEv(-1, &event);
}

// Waits until the beeps recorded reach `count`.
Beeps BeepsAfter(const BeepRecorder& recorder, size_t count)
{
    // On a timeout the shorter list is returned and the caller's comparison reports it. The list
    // holds everything since the recorder was made, so the counts add up over several commands.
    for (int poll = 0; poll < 300 && recorder.beeps().size() < count; ++poll)
        std::this_thread::sleep_for(10ms);
    return recorder.beeps();
}

// Each test gets a server of its own. A test should create only one bitmap through the member,
// since a second would hide the first from TearDown.
class WindowServer : public testing::Test {
protected:
    void SetUp() override
    {
        PmWinUseWindowServer();
        PmWinRegisterGraphWindowKeys();
        ASSERT_NE(PmWinStartServer(), 0);
    }
    void TearDown() override
    {
        if (bitmap != nullptr) {
            EXPECT_EQ(PmWinDestroyBitmap(&bitmap), PMWIN_OK);
        }
        EXPECT_EQ(PmWinKillServer(), PMWIN_OK);
        // The server thread and the process type belong to the process, not to the fixture, and
        // would carry over into the next test.
        PmWinSetServerThread(nullptr);
        DosSetProcessType(PT_WINDOWABLEVIO);
    }

    // Opens window `id` of width x height and returns its frame.
    HWND Open(int32_t id, int32_t width, int32_t height, int32_t x = 0, int32_t y = 0)
    {
        // Kept in the member before the open can fail, so that TearDown destroys it even then.
        bitmap = PmWinCreateBitmap(id, width, height);
        if (bitmap == nullptr || PmWinOpenWindow(bitmap, x, y) != PMWIN_OK)
            return 0;
        return FrameOf(id);
    }

    PmWinBitmap* bitmap = nullptr;
};

TEST_F(WindowServer, PublishesTheUsableScreenOfTheDesktop)
{
    int32_t width = 0, height = 0;
    ASSERT_EQ(PmWinQueryLimits(&width, &height), PMWIN_OK);
    // The border is taken off on both sides: a screen 1024 wide with borders of 4 would give 1016.
    // The height loses the title bar as well.
    EXPECT_EQ(width, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - 2 * WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER));
    EXPECT_EQ(height, WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) -
                          2 * WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER) -
                          WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR));
}

TEST_F(WindowServer, OpensACentredGraphWindowWithTheBitmapSize)
{
    const HWND frame = Open(1, 200, 100);
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(WinQueryWindowString(frame), "QUENDAL Window #1");
    EXPECT_EQ(WinQueryClassName(WinWindowFromID(frame, kClientId)), "PmDrvWindow");
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(WinWindowFromID(frame, kClientId), &swp));
    EXPECT_EQ(swp.cx, 200);
    EXPECT_EQ(swp.cy, 100);
    ASSERT_TRUE(WinQueryWindowPos(frame, &swp));
    EXPECT_TRUE(WinIsWindowVisible(frame));
    // Open passed 0 for x and y, which asks for the centre, and it is the whole frame that is
    // centred, not the client area.
    EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2);
    EXPECT_EQ(swp.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2);

    // The four values arrive later; the loop takes a change of the last one as the sign that all
    // are there. The place is the frame's, the size that of the client area.
    int32_t position[4] = {-1, -1, -1, -1};
    ASSERT_EQ(PmWinGetWindowPos(1, position), PMWIN_OK);
    for (int poll = 0; poll < 100 && std::atomic_ref(position[3]).load() == -1; ++poll)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(position[0], swp.x);
    EXPECT_EQ(position[1], swp.y);
    EXPECT_EQ(position[2], 200);
    EXPECT_EQ(position[3], 100);

    ASSERT_EQ(PmWinCloseWindow(bitmap), PMWIN_OK);
    for (int poll = 0; poll < 200 && WinIsWindow(0, frame); ++poll)
        std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(WinIsWindow(0, frame));
}

TEST_F(WindowServer, AGivenXKeepsItsPlaceAndYIsCentred)
{
    const HWND frame = Open(2, 100, 60, 100, 0);
    ASSERT_NE(frame, 0u);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(frame, &swp));
    EXPECT_EQ(swp.x, 100);
    // Centred by the bitmap's height of 60, not the frame's: on a screen 768 high, y is 354.
    EXPECT_EQ(swp.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 60) / 2);
}

TEST_F(WindowServer, ClicksKeysResizesAndCloseRequestsBecomeEvents)
{
    const HWND frame = Open(1, 200, 100);
    ASSERT_NE(frame, 0u);
    const HWND client = WinWindowFromID(frame, kClientId);
    struct Expected {
        int32_t x, y, button;
        uint16_t key;
    };
    auto expect = [&](const char* what, auto&& act, Expected want) {
        DropPendingEvent();
        act();
        const PmWinEvent e = NextEvent();
        EXPECT_EQ(e.windowId, 1) << what;
        EXPECT_EQ(e.x, want.x) << what;
        EXPECT_EQ(e.y, want.y) << what;
        EXPECT_EQ(e.button, want.button) << what;
        EXPECT_EQ(e.keyCode, want.key) << what;
    };
    expect("left click", [&] { pm::ClickAt(client, 1, 20, 69); }, {20, 69, PMWIN_BUTTON1_CLICK, 0});
    // The order of the steps counts: the resize below expects the 5, 7 of this click, which the
    // key events in between leave in place.
    expect("right click", [&] { pm::ClickAt(client, 2, 5, 7); }, {5, 7, PMWIN_BUTTON2_CLICK, 0});
    expect("Shift+F10", [&] { pm::PressKey(client, KC_VIRTUALKEY | KC_SHIFT, 0, VK_F10); }, {-1, -1, -1, 0x5D00});
    expect("F1", [&] { pm::PressKey(client, KC_VIRTUALKEY, 0, VK_F1); }, {-1, -1, -1, 0x3B00});
    expect("Alt+F4", [&] { pm::PressKey(client, KC_VIRTUALKEY | KC_ALT, 0, VK_F4); }, {-1, -1, -1, 0x6B00});
    expect("a character", [&] { pm::PressKey(client, KC_CHAR, 'q', 0); }, {-1, -1, -1, 'q'});
    // A resize carries only its button code: x and y are those of the last click.
    expect("resize", [&] { pm::ResizeByUser(frame, 300, 150); }, {5, 7, PMWIN_WINDOW_RESIZED, 0});
    expect("close button", [&] { pm::CloseByUser(frame); }, {-1, -1, -1, 0x6B00});

    // Gives the server time to act on the close request, so that a window destroyed by it would be
    // noticed.
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(WinIsWindow(0, frame)) << "the close button leaves the shut-down to the client";
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(client, &swp));
    EXPECT_EQ(swp.cx, 300);
    EXPECT_EQ(swp.cy, 150);
}

TEST_F(WindowServer, RefusedCommandsBeepAndChangeNothing)
{
    BeepRecorder recorder;
    pmwin::SendCommand(PMWIN_CMD_OPEN_WINDOW, 20, PmWinCommand::PackSize(10, 10), 0);
    EXPECT_EQ(BeepsAfter(recorder, 2), (Beeps{{2000, 200}, {1000, 200}}));
    pmwin::SendCommand(PMWIN_CMD_REFRESH_WINDOW, 3, 0, 0);
    // The list runs on from the first command: refreshing a window that is not open adds 1000 and
    // then 2000, the reverse of the refused open above.
    EXPECT_EQ(BeepsAfter(recorder, 4), (Beeps{{2000, 200}, {1000, 200}, {1000, 200}, {2000, 200}}));
}

TEST_F(WindowServer, ASizeLargerThanTheBitmapMemoryIsRefused)
{
    BeepRecorder recorder;
    bitmap = PmWinCreateBitmap(4, 10, 10);
    ASSERT_NE(bitmap, nullptr);
    // The bitmap has 10 x 10 pixels of 2 bytes, 200 bytes in all, while this command claims 100 x
    // 100, which needs 20000.
    pmwin::SendCommand(PMWIN_CMD_OPEN_WINDOW, 4, PmWinCommand::PackSize(100, 100), 0);
    EXPECT_EQ(BeepsAfter(recorder, 2), (Beeps{{1000, 200}, {2000, 200}}));
    HWND frame = 1;
    // PMWIN_OK says only that the request went out; the refusal shows in the two further beeps.
    ASSERT_EQ(PmWinGetWindowHandle(4, &frame), PMWIN_OK);
    EXPECT_EQ(BeepsAfter(recorder, 4).size(), 4u) << "no record in the slot: the handle is refused too";
}

TEST_F(WindowServer, TitlesAreCutTo199CharactersAndSaveRestoresPixels)
{
    const HWND frame = Open(5, 8, 4);
    ASSERT_NE(frame, 0u);
    ASSERT_EQ(PmWinSetWindowTitle(5, std::string(250, 'T').c_str()), PMWIN_OK);
    for (int poll = 0; poll < 200 && WinQueryWindowString(frame).size() != 199; ++poll)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(WinQueryWindowString(frame), std::string(199, 'T'));

    PmWinFillBitmap(bitmap, 0x1234);
    ASSERT_EQ(PmWinSaveBitmap(5), PMWIN_OK);
    PmWinFillBitmap(bitmap, 0xFFFF);
    ASSERT_EQ(PmWinRestoreBitmap(5), PMWIN_OK);
    uint16_t first = 0;
    // Reads the last pixel of the bitmap, so that a restore that stopped short would be seen.
    std::memcpy(&first, bitmap->pixels + bitmap->size - 2, 2);
    EXPECT_EQ(first, 0x1234);
}

// Works without the fixture: plinit and plend have to bring the server up and down by themselves.
TEST(WindowServerStart, SharedObjectsLiveWhileTheWindowIsOpenAndGoAfterPlend)
{
    PmWinUseWindowServer();
    const PID pid = DosQueryProcessId();
    const std::string names[] = {PmWinSharedBlockName(pid), PmWinBitmapName(pid, 0)};
    std::vector<bool> seen;
    HWND frame = 0;
    SWP client{};
    plsdev("os2");
    plsetopt("geometry", "30x20");
    plspause(0);
    plinit();
    for (const std::string& name : names)
        seen.push_back(NamedMemoryExists(name));
    frame = FrameOf(0);
    WinQueryWindowPos(WinWindowFromID(frame, kClientId), &client);
    pladv(0);
    plend();
    PmWinSetServerThread(nullptr);
    DosSetProcessType(PT_WINDOWABLEVIO);
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_EQ(client.cx, 48) << "the page sizes of the screen device";
    EXPECT_EQ(client.cy, 50);
    for (const std::string& name : names)
        EXPECT_FALSE(NamedMemoryExists(name)) << name;
    EXPECT_FALSE(WinIsWindow(0, frame));
}

} // namespace

namespace {

// The server on a pipe pair of the test's own: the client end closed without a quit.
TEST(WindowServerPipe, ABrokenPipeClosesEveryWindowAndEndsAfterFourRisingBeeps)
{
    const PID pid = DosQueryProcessId();
    void* block = nullptr;
    // The test plays the client: it makes both shared objects under the names that belong to its
    // process id before the server starts.
    ASSERT_EQ(DosAllocSharedMem(&block, PmWinSharedBlockName(pid).c_str(), PmWinSharedBlock::kSize,
                                PAG_READ | PAG_WRITE | PAG_COMMIT),
              NO_ERROR);
    void* pixels = nullptr;
    ASSERT_EQ(
        DosAllocSharedMem(&pixels, PmWinBitmapName(pid, 7).c_str(), 16 * 8 * 2, PAG_READ | PAG_WRITE | PAG_COMMIT),
        NO_ERROR);
    os2::PacketPipe client, serverEnd;
    ASSERT_EQ(os2::PacketPipe::CreatePair(&client, &serverEnd), NO_ERROR);
    BeepRecorder recorder;
    // The server's end is moved into the thread, so the test holds only the client end, and
    // closing that breaks the pipe.
    std::thread server(PmWinServerThread, static_cast<int32_t>(pid), std::move(serverEnd));
    // No command is written until the server has marked the block ready or 3 s have passed.
    for (int poll = 0; poll < 300 && PmWinSharedBlock(block).Ready() == 0; ++poll)
        std::this_thread::sleep_for(10ms);
    const auto open = PmWinCommand{PMWIN_CMD_OPEN_WINDOW, 7, PmWinCommand::PackSize(16, 8), 0}.Encode();
    ASSERT_EQ(client.Write(open.data(), open.size(), 1000), NO_ERROR);
    HWND frame = 0;
    for (int poll = 0; poll < 300 && frame == 0; ++poll) {
        std::this_thread::sleep_for(10ms);
        frame = WinQueryActiveWindow(HWND_DESKTOP);
    }
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(WinQueryWindowString(frame), "QUENDAL Window #7");
    EXPECT_EQ(client.Close(), NO_ERROR);
    // The beeps are compared after the join, when the server thread can add no more.
    server.join();
    EXPECT_EQ(recorder.beeps(), (Beeps{{500, 50}, {1000, 50}, {1500, 50}, {2000, 50}}));
    EXPECT_FALSE(WinIsWindow(0, frame));
    EXPECT_EQ(DosFreeMem(pixels), NO_ERROR);
    EXPECT_EQ(DosFreeMem(block), NO_ERROR);
}

} // namespace

namespace {

// Holds up the first window change until the test lets it go, after the open command has given
// up, as a desktop that hangs would; however slowly a loaded machine counts out the open's wait.
class StallingPresenter : public pm::Presenter {
public:
    // The first caller blocks here until Release, or 120 s at most. The exchange lets exactly one
    // call through to the wait; the later ones return at once.
    void WindowChanged(HWND) override
    {
        if (stalled_.exchange(true))
            return;
        std::unique_lock lock(mutex_);
        let_go_.wait_for(lock, 120s, [this] { return released_; });
    }
    void Release()
    {
        {
            // Set under the mutex, so that the waiter cannot miss it between testing the predicate
            // and going to sleep.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        let_go_.notify_all();
    }
    void WindowDestroyed(HWND) override { }
    // No user is there to answer, so a box is completed at once with its default.
    void ShowBox(pm::BoxRequest* request) override { pm::CompleteBox(request, pm::DefaultBoxAnswer(request->style)); }
    LONG ScreenWidth() override { return 1024; }
    LONG ScreenHeight() override { return 768; }
    POINTL PointerPos() override { return {}; }
    void Alarm() override { }

private:
    std::atomic<bool> stalled_{false};
    std::mutex mutex_;
    std::condition_variable let_go_;
    bool released_ = false;
};

TEST_F(WindowServer, AnOpenThatTimesOutLeavesTheLateWindowThreadItsRecord)
{
    // Static: the late window thread may still call it after the test has put it away.
    static StallingPresenter presenter;
    pm::SetPresenter(&presenter);
    BeepRecorder recorder;
    bitmap = PmWinCreateBitmap(6, 16, 8);
    ASSERT_NE(bitmap, nullptr);
    // PMWIN_OK although the open fails later: sending it succeeded, and the failure is heard as
    // 1000 and then 2000.
    ASSERT_EQ(PmWinOpenWindow(bitmap, 0, 0), PMWIN_OK);
    for (int poll = 0; poll < 3000 && recorder.beeps().size() < 2; ++poll)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(recorder.beeps(), (Beeps{{1000, 200}, {2000, 200}})) << "the open gave up";
    presenter.Release();
    std::this_thread::sleep_for(1500ms); // the late thread goes on with its record and ends
    pm::SetPresenter(nullptr);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), 0u) << "the late window never showed";
    bitmap->open = 0; // the server refused it
    // The same id is opened again, so a frame for it shows that the late thread has given up the
    // slot.
    ASSERT_EQ(PmWinOpenWindow(bitmap, 0, 0), PMWIN_OK);
    EXPECT_NE(FrameOf(6), 0u) << "the slot is free for a new open";
}

} // namespace

// Client functions against the in-test server: commands on the wire, answers, events, lifecycle.
#include "grelan/pmwin_names.h"
#include "grelan/pmwin_shared_block.h"
#include "pmwin_test_server.h"
#include "platform/os2/environment.h"
#include "platform/os2/shared_memory.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using Fields = std::array<int32_t, 4>;
// The order matches the wire order, code first and then the three arguments, so one brace list
// checks a whole command.
Fields FieldsOf(const PmWinCommand& c) { return {c.code, c.argument1, c.argument2, c.argument3}; }

// Probes by mapping the name, and any error counts as absent. A successful probe holds a mapping
// of its own, which must be freed here or the check itself could keep the memory alive.
bool NamedMemoryExists(const std::string& name)
{
    void* base = nullptr;
    if (DosGetNamedSharedMem(&base, name.c_str(), PAG_READ) != NO_ERROR)
        return false;
    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    return true;
}

// The server member is constructed before SetUp runs, so its thread is already registered when
// PmWinStartServer is called, and it is destroyed only after TearDown has stopped that thread.
class PmWinClient : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(PmWinStartServer(), 0); }
    void TearDown() override
    {
        // Ended() is read without a wait, so this passes only if PmWinKillServer returns after
        // Serve has left its loop and freed its mapping.
        PmWinKillServer();
        EXPECT_TRUE(server.Ended());
    }
    // Gives the count-th command since the server object was made, not the newest. If it has not
    // arrived within the wait, at() throws and the test fails. A refused call that still sent
    // something would shift the positions the tests expect.
    Fields Last(size_t count) { return FieldsOf(server.Commands(count).at(count - 1)); }

    TestServer server;
};

TEST_F(PmWinClient, LimitsComeFromTheSharedBlock)
{
    int32_t width = 0, height = 0;
    EXPECT_EQ(PmWinQueryLimits(&width, &height), 0);
    EXPECT_EQ(width, TestServer::kUsableWidth);
    EXPECT_EQ(height, TestServer::kUsableHeight);
    // The refused second start must leave the first server running, since TearDown still stops it
    // and checks its end.
    EXPECT_EQ(PmWinStartServer(), 0) << "one server per process";
}

// Takes one bitmap through its whole life while counting commands. The positions given to Last
// also prove that refused calls send nothing: after a refused refresh and a refused close, the
// open is still command 1.
TEST_F(PmWinClient, BitmapWindowCommandsAndRefusals)
{
    PmWinBitmap* b = PmWinCreateBitmap(3, 50, 40);
    ASSERT_NE(b, nullptr);
    // Each pixel takes two bytes, so 50 x 40 gives 4000 bytes and a row is 100 bytes. The clip
    // limits are inclusive, hence 49 and 39.
    EXPECT_EQ(b->size, 50u * 40u * 2u);
    EXPECT_EQ(b->bytesPerRow, 100);
    EXPECT_EQ(b->clipXMax, 49);
    EXPECT_EQ(b->clipYMax, 39);
    // The pixels are the named memory the server maps.
    void* serverView = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&serverView, PmWinBitmapName(DosQueryProcessId(), 3).c_str(), PAG_READ), NO_ERROR);
    ULONG64 mapped = 0;
    EXPECT_EQ(DosQueryMemSize(serverView, &mapped), NO_ERROR);
    EXPECT_EQ(mapped, b->size);
    PmWinFillBitmap(b, 0xF800);
    // 0xF800 lies low byte first in memory, so byte 1 holds 0xF8. Reading it through the second
    // mapping shows that both views share the same pixels.
    EXPECT_EQ(static_cast<uint8_t*>(serverView)[1], 0xF8);
    EXPECT_EQ(DosFreeMem(serverView), NO_ERROR);

    EXPECT_EQ(PmWinRefreshWindow(b), PMWIN_ERR_NOT_OPEN);
    EXPECT_EQ(PmWinCloseWindow(b), PMWIN_ERR_NOT_OPEN);
    EXPECT_EQ(PmWinOpenWindow(b, 100, 0), 0);
    // Width and x go into the upper 16 bits, height and y into the lower: 50 x 40 becomes 3276840.
    EXPECT_EQ(Last(1), (Fields{PMWIN_CMD_OPEN_WINDOW, 3, 50 << 16 | 40, 100 << 16}));
    EXPECT_EQ(PmWinOpenWindow(b, 0, 0), PMWIN_ERR_ALREADY_OPEN);
    EXPECT_EQ(PmWinRefreshWindow(b), 0);
    EXPECT_EQ(Last(2), (Fields{PMWIN_CMD_REFRESH_WINDOW, 3, 0, 0}));
    // Destroying a bitmap whose window is open closes the window first, which is why a close
    // command follows, and it sets the caller's pointer to null.
    EXPECT_EQ(PmWinDestroyBitmap(&b), 0);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(Last(3), (Fields{PMWIN_CMD_CLOSE_WINDOW, 3, 0, 0}));
    EXPECT_FALSE(NamedMemoryExists(PmWinBitmapName(DosQueryProcessId(), 3)));
    EXPECT_EQ(PmWinDestroyBitmap(&b), PMWIN_ERR_BAD_BITMAP);

    // Id 20 is one past the highest accepted id, 19. Creation takes it, but opening and destroying
    // refuse it, and the refused destroy must leave the pointer usable for the steps below.
    PmWinBitmap* outOfRange = PmWinCreateBitmap(20, 8, 8);
    ASSERT_NE(outOfRange, nullptr);
    EXPECT_EQ(PmWinOpenWindow(outOfRange, -5, -7), PMWIN_ERR_BAD_ID);
    EXPECT_EQ(PmWinDestroyBitmap(&outOfRange), PMWIN_ERR_BAD_ID);
    outOfRange->id = 19; // release it through the ordinary path
    EXPECT_EQ(PmWinOpenWindow(outOfRange, -5, -7), 0);
    // In 16 bits -5 is 0xFFFB and -7 is 0xFFF9. The sign bits of y must be masked off, or they
    // would overwrite x in the upper half.
    EXPECT_EQ(Last(4), (Fields{PMWIN_CMD_OPEN_WINDOW, 19, 8 << 16 | 8, int32_t(0xFFFBFFF9)}));
    EXPECT_EQ(PmWinDestroyBitmap(&outOfRange), 0);
    // Empty sizes are refused at creation, and so is a width of 70000, which would not fit the 16
    // bits the open command has for it.
    EXPECT_EQ(PmWinCreateBitmap(1, 0, 10), nullptr);
    EXPECT_EQ(PmWinCreateBitmap(1, 70000, 10), nullptr);
}

// The refusal must not harm the first bitmap, which is still destroyed normally afterwards.
TEST_F(PmWinClient, ASecondBitmapOfTheSameIdIsRefused)
{
    PmWinBitmap* first = PmWinCreateBitmap(4, 8, 8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PmWinCreateBitmap(4, 8, 8), nullptr);
    EXPECT_EQ(PmWinDestroyBitmap(&first), 0);
}

TEST_F(PmWinClient, WindowServicesSendTheirCommandsAndGetAnswers)
{
    EXPECT_EQ(PmWinBeep(440, 100), 0);
    EXPECT_EQ(Last(1), (Fields{PMWIN_CMD_BEEP, 440, 100, 0}));
    EXPECT_EQ(PmWinSetPointerHandle(2, 77), 0);
    EXPECT_EQ(Last(2), (Fields{PMWIN_CMD_SET_POINTER_HANDLE, 2, 77, 0}));

    // The start values differ from the server's answers, so a field the call left alone would
    // show.
    int32_t position[4] = {-1, -1, -1, -10000};
    EXPECT_EQ(PmWinGetWindowPos(2, position), 0);
    // Serve answers before it records the command, so the call may return first; Commands(3) waits
    // for the record to appear.
    EXPECT_EQ(server.Commands(3).at(2).code, PMWIN_CMD_GET_WINDOW_POS);
    EXPECT_EQ((std::array<int32_t, 4>{position[0], position[1], position[2], position[3]}),
              (std::array<int32_t, 4>{10, 20, 300, 200}));

    HWND handle = 0;
    EXPECT_EQ(PmWinGetWindowHandle(2, &handle), 0);
    server.Commands(4);
    EXPECT_EQ(handle, TestServer::kFrameHandle);

    // The caller may reuse its buffer as soon as the call returns.
    char title[32];
    std::strcpy(title, "QUENDAL: demo.par  (640x480)");
    EXPECT_EQ(PmWinSetWindowTitle(2, title), 0);
    // Overwrites the text together with its terminator, so a server that read this buffer late
    // would store a different title.
    std::memset(title, 'x', sizeof title - 1);
    // Serve stores a title before it records the command, so once five commands are listed the
    // title is there to compare.
    server.Commands(5);
    EXPECT_EQ(server.Titles(), std::vector<std::string>{"QUENDAL: demo.par  (640x480)"});

    EXPECT_EQ(PmWinSaveBitmap(2), 0);
    EXPECT_EQ(PmWinRestoreBitmap(2), 0);
    // Indexes count from zero over the whole test: beep and pointer are 0 and 1, position, handle
    // and title 2 to 4, save and restore 5 and 6.
    const auto commands = server.Commands(7);
    EXPECT_EQ(commands.at(5).code, PMWIN_CMD_SAVE_BITMAP);
    EXPECT_EQ(commands.at(6).code, PMWIN_CMD_RESTORE_BITMAP);
    // Every address-carrying command carries a ticket in argument 2, never an address.
    for (size_t i : {2u, 3u, 4u, 5u, 6u})
        EXPECT_GT(commands.at(i).argument2, 0);
}

// Serve gives no answer for an id out of range, so the client has to run out its own time limit.
// The two bounds check that it really waits and that it does give up.
TEST_F(PmWinClient, ARefusedSaveEndsTheWaitWithoutTouchingTheFlag)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PmWinSaveBitmap(25), PMWIN_ERR_NOT_OPEN);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::seconds(8));
    EXPECT_LT(waited, std::chrono::seconds(15));
}

TEST_F(PmWinClient, EventsRoundTripThroughTheSlot)
{
    auto block = server.Block();
    ASSERT_TRUE(block);
    PmWinEvent e{};
    // An empty slot still resets the caller's event. The struct starts as zeros, so the -1 values
    // can only come from the call.
    EXPECT_EQ(PmWinWaitEv(0, &e), PMWIN_ERR_NO_EVENT);
    EXPECT_EQ(e.x, -1);
    EXPECT_EQ(e.button, -1);
    EXPECT_EQ(e.windowId, -1);
    EXPECT_EQ(e.keyCode, 0);

    block->PostPointer(1, PMWIN_BUTTON1_CLICK, 12, 34);
    EXPECT_EQ(PmWinWaitEv(0, &e), 0);
    EXPECT_EQ((std::array<int32_t, 4>{e.x, e.y, e.button, e.windowId}),
              (std::array<int32_t, 4>{12, 34, PMWIN_BUTTON1_CLICK, 1}));
    EXPECT_EQ(e.keyCode, 0);
    EXPECT_EQ(PmWinWaitEv(0, &e), PMWIN_ERR_NO_EVENT) << "taking an event clears the slot";

    // A key event fills only the window id and key code; the pointer fields go back to -1, so
    // nothing of the earlier click remains.
    block->PostKey(2, 0x5D00);
    EXPECT_EQ(PmWinWaitEv(0, &e), 0);
    EXPECT_EQ((std::array<int32_t, 4>{e.x, e.y, e.button, e.windowId}), (std::array<int32_t, 4>{-1, -1, -1, 2}));
    EXPECT_EQ(e.keyCode, 0x5D00);

    block->PostResize(3);
    EXPECT_EQ(PmWinWaitEv(0, &e), 0);
    EXPECT_EQ(e.button, PMWIN_WINDOW_RESIZED);
    EXPECT_EQ(e.windowId, 3);

    // A pending event counts only for a call that does not wait.
    block->PostPointer(1, PMWIN_BUTTON2_CLICK, 1, 1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PmWinWaitEv(100, &e), PMWIN_ERR_NO_EVENT);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(115));
    EXPECT_LT(waited, std::chrono::milliseconds(400));
    block->PostPointer(1, PMWIN_BUTTON2_CLICK, 1, 1);
    // The call with no wait that follows finds nothing, so the pending click was discarded by the
    // waiting call and not just passed over.
    EXPECT_EQ(PmWinWaitEv(-5, &e), PMWIN_ERR_NO_EVENT);
    EXPECT_EQ(PmWinWaitEv(0, &e), PMWIN_ERR_NO_EVENT);

    std::thread late([&] {
        // The delay lets the wait begin before the post, because a click already pending at the
        // call would be dropped.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        block->PostPointer(4, PMWIN_BUTTON2_CLICK, 5, 6);
    });
    EXPECT_EQ(PmWinWaitEv(-30000, &e), 0);
    late.join();
    EXPECT_EQ(e.button, PMWIN_BUTTON2_CLICK);
    EXPECT_EQ(e.windowId, 4);
}

// A writer that posts without a pause against a reader that takes: every event read is whole.
// The writer yields between posts, or on a busy machine it takes the free guard again before the
// reader ever sees it free; the reader reads a fixed number of events, however long that takes.
TEST_F(PmWinClient, EventsAreNeverTorn)
{
    constexpr int kEvents = 1000;
    auto block = server.Block();
    ASSERT_TRUE(block);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int32_t n = 0; !stop; ++n) {
            // All fields follow from n, so parts of two posts cannot pass as one event: n = 45
            // gives window 5, button 2 and x = y = 45.
            block->PostPointer(n % 20, 1 + n % 2, n, n);
            std::this_thread::yield();
        }
    });
    int taken = 0;
    // Ends the loop if events stop coming; the count check after the join then reports the
    // shortfall.
    const auto hangGuard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (taken < kEvents && std::chrono::steady_clock::now() < hangGuard) {
        PmWinEvent e{};
        if (PmWinWaitEv(0, &e) != 0)
            continue;
        ++taken;
        ASSERT_EQ(e.x, e.y);
        ASSERT_EQ(e.windowId, e.x % 20);
        ASSERT_EQ(e.button, 1 + e.x % 2);
    }
    stop = true;
    writer.join();
    EXPECT_EQ(taken, kEvents);
}

// The guard of a block in test memory, set here as the other side's holder would set it. A holder
// at work changes it with every take, even when it takes it again at once; one that has died
// leaves it standing. Only the dead one is taken over, and only after its bound of 2 s.
TEST(PmWinEventSlot, OnlyAHolderThatHasStoppedIsTakenOver)
{
    using std::chrono::steady_clock;
    alignas(8) uint8_t bytes[PmWinSharedBlock::kSize] = {};
    PmWinSharedBlock block(bytes);
    std::atomic_ref<uint16_t> guard(*reinterpret_cast<uint16_t*>(bytes + PmWinSharedBlock::kOffsetGuard));

    block.PostPointer(3, PMWIN_BUTTON1_CLICK, 5, 5);
    std::atomic<bool> letGo{false};
    // An odd guard means held, an even one free. It is set before the thread starts, so TakeEvent
    // cannot slip in while the guard is still free.
    guard.store(1);
    std::thread working([&] {
        // Three seconds is longer than the 2 s bound, so a reader that timed from its first look,
        // ignoring changes, would take over too early and fail the test.
        const auto until = steady_clock::now() + std::chrono::seconds(3);
        uint16_t held = 1;
        // Adding 2 changes the value but keeps it odd, so the guard never looks free during the
        // loop.
        for (; steady_clock::now() < until; held = static_cast<uint16_t>(held + 2)) {
            guard.store(held);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Must be set before the guard is released, or the reader could take the event and find
        // letGo still false.
        letGo = true;
        guard.store(static_cast<uint16_t>(held + 1));
    });
    PmWinEvent e{};
    EXPECT_EQ(block.TakeEvent(&e), PMWIN_EVENT_POINTER);
    EXPECT_TRUE(letGo) << "taken from a holder still at work";
    working.join();

    block.PostPointer(4, PMWIN_BUTTON2_CLICK, 6, 6);
    // The previous take left the guard even, so adding 1 makes it held, and no thread is left to
    // change it.
    guard.store(static_cast<uint16_t>(guard.load() + 1)); // a holder that dies holding it
    const auto start = steady_clock::now();
    EXPECT_EQ(block.TakeEvent(&e), PMWIN_EVENT_POINTER);
    EXPECT_GE(steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(e.windowId, 4);
    EXPECT_EQ(guard.load() % 2, 0) << "released after the take-over";
}

// The second round can start only if the first gave back its names and thread. The command list
// runs on across both rounds, so the quit is looked up with back() and not by position.
TEST(PmWinServerLifecycle, KillReleasesEverythingSoASecondStartWorks)
{
    TestServer server;
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(PmWinStartServer(), 0) << round;
        EXPECT_EQ(PmWinKillServer(), 0);
        EXPECT_EQ(FieldsOf(server.Commands().back()), (Fields{PMWIN_CMD_QUIT, 0, 0, 0}));
        EXPECT_FALSE(NamedMemoryExists(PmWinSharedBlockName(DosQueryProcessId())));
    }
    int32_t w = 0, h = 0;
    EXPECT_EQ(PmWinQueryLimits(&w, &h), PMWIN_ERR_NOT_READY);
    EXPECT_EQ(PmWinBeep(100, 100), PMWIN_ERR_PIPE);
    EXPECT_EQ(PmWinKillServer(), PMWIN_ERR_PIPE);
    PmWinEvent e{};
    EXPECT_EQ(PmWinWaitEv(-30000, &e), PMWIN_ERR_NO_EVENT) << "no server: no endless wait";
}

TEST(PmWinServerLifecycle, LimitsOfAFaultyServerAreBounded)
{
    TestServer server;
    // Must come before the start, because Serve publishes the limits once, as it begins.
    server.SetLimits(-5, INT32_MAX);
    ASSERT_NE(PmWinStartServer(), 0);
    int32_t w = 1, h = 1;
    EXPECT_EQ(PmWinQueryLimits(&w, &h), 0);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 32767);
    EXPECT_EQ(PmWinKillServer(), 0);
}

TEST(PmWinServerLifecycle, AnOutsideServerThatNeverConnectsEndsTheStart)
{
    // No TestServer exists here, so no server thread is registered and the start runs the program
    // named by this variable. This one exits at once without connecting, and the start must notice
    // in good time.
    setenv("KORDAVE", "/bin/true", 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PmWinStartServer(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

    setenv("KORDAVE", "/nonexistent/kordave", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PmWinStartServer(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "/nonexistent/kordave not found.\r\n");
    // The environment belongs to the whole process, so a value left behind would redirect later
    // starts.
    unsetenv("KORDAVE");
    EXPECT_FALSE(NamedMemoryExists(PmWinSharedBlockName(DosQueryProcessId())));
}

TEST(PmWinServerLifecycle, AnOutsideServerConnectsAndServes)
{
    setenv("KORDAVE", FAKE_OUTSIDE_SERVER, 1);
    ASSERT_NE(PmWinStartServer(), 0);
    unsetenv("KORDAVE");
    // These numbers are published by the separate program, so they show the shared block working
    // between two processes and not just between threads.
    int32_t w = 0, h = 0;
    EXPECT_EQ(PmWinQueryLimits(&w, &h), 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(PmWinBeep(440, 10), 0);
    EXPECT_EQ(PmWinKillServer(), 0);
    EXPECT_FALSE(NamedMemoryExists(PmWinSharedBlockName(DosQueryProcessId())));
}

} // namespace

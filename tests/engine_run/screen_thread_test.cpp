// The screen drawing thread with a graph window of the window server in this process: what it
// asks of the host, the window's keys and clicks, requests, what the window paints after a
// redraw, a replacement, a placement, the cursor mode and the shut-down.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e_animation/complex_plot.h"
#include "grelan/grelan.h"
#include "grelan/pmwin_names.h"
#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/environment.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/shared_memory.h"
#include "platform/os2/threads.h"
#include "platform/pm/pm.h"
#include "platform/pm/testing.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/support/keeping_message_sink.h"
#include "tests/common/record_offsets.h"
#include "tests/common/recording_host.h"
#include "tests/common/wait_until.h"
#include "tests/pm/recording_presenter.h"

namespace {

constexpr ULONG kGraphClientId = 0x8008; // the client window inside a graph window's frame

// Polls in short sleeps that serve what other threads send to this one.
bool WaitUntil(const std::function<bool()>& done, int seconds = 30)
{
    return wait_until::Until(done, std::chrono::seconds(seconds), [] { DosSleep(10); });
}

// The pixels of the graph window's bitmap `id` of this process; empty when there is none.
std::vector<unsigned char> BitmapPixels(int id)
{
    void* base = nullptr;
    const std::string name = PmWinBitmapName(DosQueryProcessId(), id);
    if (DosGetNamedSharedMem(&base, name.c_str(), PAG_READ) != NO_ERROR)
        return {};
    ULONG64 size = 0;
    std::vector<unsigned char> pixels;
    if (DosQueryMemSize(base, &size) == NO_ERROR)
        pixels.assign(static_cast<const unsigned char*>(base), static_cast<const unsigned char*>(base) + size);
    EXPECT_EQ(DosFreeMem(base), NO_ERROR);
    return pixels;
}

// The complex plot of the fixture with `values` points that vary, so that drawing its graph takes
// far longer than a paint.
void WriteDenseComplexPlot(const TemporaryFolder& folder, int values)
{
    namespace fx = binary_fixture;
    std::string axes = fx::CoordinateSystem();
    namespace cs = record_offsets::coordinate_system;
    namespace field = record_offsets::graph;
    fx::PutFloat(axes, cs::kYMin, -2.0F);
    fx::PutFloat(axes, cs::kYMax, 2.0F);
    std::string graph = fx::Graph("c.c64");
    fx::Put32(graph, field::kYFirstRecord, 1);
    fx::Put32(graph, field::kBlockSize, static_cast<std::uint32_t>(8 * values)); // one record
    fx::Put16(graph, field::kYType, 2);                                          // complex64
    fx::Put16(graph, field::kTransform, kShowRealPart);
    std::string record(8 * static_cast<std::size_t>(values), '\0');
    for (int i = 0; i < values; ++i)
        fx::PutFloat(record, 8 * static_cast<std::size_t>(i), static_cast<float>(1.5 * std::sin(0.001 * i)));
    folder.Write("c.c64", record);
    folder.Write("c.bpr", "QUENDAL BIN-FILE" + axes + graph);
}

// A screen that keeps what each paint of a graph window showed: the bitmap at that moment.
class PaintingScreen : public pm_test::RecordingPresenter {
public:
    explicit PaintingScreen(int bitmap) : bitmap_(bitmap) { }

    std::vector<unsigned char> LastPaint() const
    {
        std::lock_guard lock(mutex_);
        return last_;
    }
    void Repaint(HWND) override
    {
        std::vector<unsigned char> shown = BitmapPixels(bitmap_);
        std::lock_guard lock(mutex_);
        last_ = std::move(shown);
    }

private:
    const int bitmap_;
    mutable std::mutex mutex_;
    std::vector<unsigned char> last_;
};

// A message field that holds the first text an export thread shows, once its page is drawn and
// before its job ends, until the test opens it.
class ExportGate : public KeepingMessageSink {
public:
    explicit ExportGate(const PlotControl& control) : control_(control) { }

    void TakeText(const MessageLogText& text) override
    {
        KeepingMessageSink::TakeText(text);
        if (control_.COMMAND != kCommandExportFile)
            return;
        std::unique_lock lock(mutex_);
        if (reached_)
            return;
        reached_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    bool WaitReached()
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return reached_; });
    }
    void Open()
    {
        const std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    const PlotControl& control_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool reached_ = false;
    bool open_ = false;
};

class ScreenThread : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        hab_ = WinInitialize(0);
        queue_ = WinCreateMsgQueue(hab_, 0);
        PmWinUseWindowServer();
        PmWinRegisterGraphWindowKeys();
    }
    static void TearDownTestSuite()
    {
        WinDestroyMsgQueue(queue_);
        WinTerminate(hab_);
    }

    void SetUp() override
    {
        WriteComplexPlot(data_, kShowRealPart);
        pc_->MESSAGE_LOG->SetSink(&sink_);
        std::snprintf(pc_->DIRECTORY, kNameTextSize, "%s", data_.Folder().c_str());
        std::snprintf(pc_->PARAMETER_FILE, kNameTextSize, "c.bpr");
        pc_->WINDOW_CX = 200;
        pc_->WINDOW_CY = 150;
        // The program works in the parameter file's folder; the data are read there.
        previous_folder_ = std::filesystem::current_path();
        std::filesystem::current_path(data_.Folder());
    }
    void TearDown() override
    {
        ShutDown();
        pc_->MESSAGE_LOG->SetSink(nullptr);
        std::filesystem::current_path(previous_folder_);
    }

    void Start() { ASSERT_EQ(StartCurrentDrawingThread(pc_.get()), NO_ERROR); }
    static bool Runs(TID tid) { return tid != 0 && DosWaitThread(&tid, DCWW_NOWAIT) == ERROR_THREAD_NOT_TERMINATED; }
    // The drawing thread waits for its next command, and a thread it replaced has gone.
    bool Idle() const
    {
        const TID previous = pc_->PREV_THREAD_ID;
        return pc_->COMMAND == kCommandNone && DosWaitEventSem(pc_->COMMAND_SEM, 0) == ERROR_TIMEOUT &&
               (previous == pc_->DRAW_THREAD_ID || !Runs(previous));
    }
    void ShutDown()
    {
        const TID tid = pc_->DRAW_THREAD_ID;
        if (!Runs(tid))
            return;
        pc_->RUN_MODE = kRunBatchOrShutdown;
        SetEventSemPosted(pc_->COMMAND_SEM);
        EXPECT_TRUE(WaitUntil([&] { return !Runs(tid); })) << "the drawing thread ends at the shut-down";
    }
    HWND GraphClient() const { return WinWindowFromID(pc_->PLOT_WINDOW, kGraphClientId); }
    // An event that arrives while the thread is busy is lost, as on the screen: the user acts
    // again until the thread has seen it.
    static void ActUntil(const std::function<void()>& act, const std::function<bool()>& seen)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!seen() && std::chrono::steady_clock::now() < end) {
            act();
            for (int poll = 0; poll < 10 && !seen(); ++poll)
                DosSleep(10);
        }
        EXPECT_TRUE(seen()) << "the drawing thread never saw it";
    }
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : sink_.Lines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }

    static inline HAB hab_ = 0;
    static inline HMQ queue_ = 0;
    TemporaryFolder data_;
    std::filesystem::path previous_folder_;
    RecordingHost host_;
    KeepingMessageSink sink_;
    std::unique_ptr<PlotControl> pc_ = std::make_unique<PlotControl>();
};

} // namespace

TEST_F(ScreenThread, DrawsItsWindowAndTellsTheMenuWindowOfStartAndEnd)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); })) << ::testing::PrintToString(sink_.Lines());
    EXPECT_EQ(pc_->DRAW_RESULT, kDrawOk);
    EXPECT_EQ(host_.Calls(), (std::vector<std::string>{"ResetGraphPages", "DrawingStarts",
                                                       "MenuTitle QUENDAL Menu: c.bpr", "DrawingEnds"}));
    ASSERT_NE(pc_->PLOT_WINDOW, kDesktopWindow);
    EXPECT_EQ(WinQueryWindowString(pc_->PLOT_WINDOW), "QUENDAL: c.bpr  (200x150)  [Layout]");

    const HWND window = pc_->PLOT_WINDOW;
    ShutDown();
    EXPECT_EQ(host_.Count("RunEnded"), 1);
    EXPECT_TRUE(WaitUntil([&] { return !WinIsWindow(0, window); })) << "the graph window closes with its stream";
}

TEST_F(ScreenThread, TheGraphWindowsKeysAndRightClickReachTheHost)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const HWND client = GraphClient();
    ASSERT_NE(client, 0U);
    struct Key {
        const char* call;
        USHORT flags;
        USHORT virtualKey;
    };
    const Key keys[] = {
        {"Exit", KC_VIRTUALKEY | KC_ALT, VK_F4},
        {"Manual", KC_VIRTUALKEY, VK_F1},
        {"Preview", KC_VIRTUALKEY, VK_F2},
        {"PopupMenu", KC_VIRTUALKEY | KC_SHIFT, VK_F10},
    };
    for (const Key& key : keys)
        ActUntil([&] { pm::PressKey(client, key.flags, 0, key.virtualKey); },
                 [&] { return host_.Count(key.call) > 0; });
    const int popups = host_.Count("PopupMenu");
    ActUntil([&] { pm::ClickAt(client, 2, 20, 20); }, [&] { return host_.Count("PopupMenu") > popups; });
    // A typed blank is no F1.
    const int manuals = host_.Count("Manual");
    pm::PressKey(client, KC_CHAR, ' ', 0);
    DosSleep(200);
    EXPECT_EQ(host_.Count("Manual"), manuals);

    // With the dialog lock held the popup stays shut; the keys still act.
    QUENDAL_LOCK_DIALOGS(pc_.get(), 1);
    const int exits = host_.Count("Exit");
    const int before = host_.Count("PopupMenu");
    ActUntil([&] { pm::PressKey(client, KC_VIRTUALKEY | KC_ALT, 0, VK_F4); },
             [&] { return host_.Count("Exit") > exits; });
    pm::ClickAt(client, 2, 20, 20);
    DosSleep(200);
    EXPECT_EQ(host_.Count("PopupMenu"), before);
    QUENDAL_LOCK_DIALOGS(pc_.get(), 0);
}

TEST_F(ScreenThread, RequestsAreServedAndAReplacementTakesOverTheScreen)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const TID first = pc_->DRAW_THREAD_ID;
    EXPECT_EQ(pc_->PLOT_STREAM, 1);

    ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandReloadData), 1);
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandRedraw), 0) << "busy while the reload runs";
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(host_.Count("DrawingEnds"), 2);

    ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandNewWindowInPlace), 1);
    EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandRedraw), 0) << "busy until the new thread waits";
    ASSERT_TRUE(WaitUntil([&] { return Idle() && !Runs(first); }));
    EXPECT_NE(pc_->DRAW_THREAD_ID, first);
    EXPECT_EQ(pc_->PLOT_STREAM, 2);
    EXPECT_EQ(DosWaitEventSem(pc_->UI_FREE_SEM, 0), NO_ERROR) << "the user interface is free again";
    ASSERT_NE(GraphClient(), 0U);
}

// The window paints whenever it gets to a refresh, mostly while the page is still being drawn:
// each redraw into the open window must end with a refresh of the finished page.
TEST_F(ScreenThread, EveryRedrawEndsWithAPaintOfTheFinishedPage)
{
    WriteDenseComplexPlot(data_, 100000);
    const PaintingScreen screen(1);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    for (const std::int16_t command : {kCommandRedraw, kCommandReloadData, kCommandRedrawAnnotations}) {
        ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), command), 1);
        ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
        const std::vector<unsigned char> page = BitmapPixels(1);
        ASSERT_FALSE(page.empty());
        EXPECT_TRUE(WaitUntil([&] { return screen.LastPaint() == page; }, 5))
            << "command " << command << ": the window's last paint is not the finished page";
    }
    // The window goes before the screen that it paints on.
    ShutDown();
}

// The user loads a file while the start-up still draws: the load is refused under the busy rule
// instead of overwriting the start-up's job, and is served once the start-up waits idle.
TEST_F(ScreenThread, ARestartWaitsForTheStartUpsDrawingUnderTheBusyRule)
{
    // The start-up's job has begun: its drawing waits for PLplot's lock, which the test holds.
    std::unique_lock plot(grelan::PlotLock());
    Start();
    const TID first = pc_->DRAW_THREAD_ID;
    EXPECT_EQ(QUENDAL_RESTART_DRAWING_THREAD(pc_.get()), 0);
    EXPECT_FALSE(RestartClaim(*pc_).Held());
    EXPECT_EQ(pc_->COMMAND, kCommandLoadAndDraw) << "the start-up's command stays";
    EXPECT_EQ(pc_->DRAW_THREAD_ID, first);
    plot.unlock();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(WinQueryWindowString(pc_->PLOT_WINDOW), "QUENDAL: c.bpr  (200x150)  [Layout]");
    EXPECT_FALSE(Logged("PMWTHREAD")) << ::testing::PrintToString(sink_.Lines());

    {
        const RestartClaim unused(*pc_);
        ASSERT_TRUE(unused.Held());
        EXPECT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandRedraw), 0) << "a claimed drawing is busy";
    }
    EXPECT_FALSE(QUENDAL_DRAWING_BUSY(pc_.get())) << "a claim not used is given back";
    RestartClaim claim(*pc_);
    ASSERT_TRUE(claim.Held());
    claim.Restart();
    ASSERT_TRUE(WaitUntil([&] { return Idle() && !Runs(first); }));
    EXPECT_NE(pc_->DRAW_THREAD_ID, first);
    EXPECT_EQ(pc_->PLOT_STREAM, 2);
    EXPECT_FALSE(Logged("PMWTHREAD"));
}

// A start-up whose file failed leaves no drawing thread, only its command and posted semaphore:
// a restart then draws in a first window.
TEST_F(ScreenThread, ARestartAfterAFailedStartUpDrawsAFirstWindow)
{
    std::snprintf(pc_->PARAMETER_FILE, kNameTextSize, "fehlt.bpr");
    Start();
    const TID first = pc_->DRAW_THREAD_ID;
    ASSERT_TRUE(WaitUntil([&] { return !Runs(first); }));
    EXPECT_EQ(pc_->DRAW_RESULT, kDrawNoParameters);
    std::snprintf(pc_->PARAMETER_FILE, kNameTextSize, "c.bpr");
    ASSERT_EQ(QUENDAL_RESTART_DRAWING_THREAD(pc_.get()), 1);
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(pc_->DRAW_RESULT, kDrawOk);
    EXPECT_EQ(pc_->PLOT_STREAM, 1);
    EXPECT_EQ(WinQueryWindowString(pc_->PLOT_WINDOW), "QUENDAL: c.bpr  (200x150)  [Layout]");
}

// The data monitor exports a frame after its redraw; the user closes the program while the
// export draws. The export ends as the single export it is and leaves the run's end to the screen
// thread: its file is reported once, and the run ends once.
TEST_F(ScreenThread, AShutDownWhileAnExportDrawsIsTheScreenThreadsEnd)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const TID screen = pc_->DRAW_THREAD_ID;
    ExportGate gate(*pc_);
    pc_->MESSAGE_LOG->SetSink(&gate);
    std::snprintf(pc_->DEFAULT_PATHS[kPathExportFiles], kPathTextSize, "%s", data_.Folder().c_str());
    std::snprintf(pc_->EXPORT_FILE, kNameTextSize, "dm_exp00.ppm");
    pc_->MONITOR_EXPORT_COUNT = 3;
    pc_->MESSAGE_LOG->Write(kNoticeLine, "Datenmonitor");
    ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandReloadData), 1);
    ASSERT_TRUE(gate.WaitReached()) << "the monitor's export never drew";
    EXPECT_EQ(pc_->RUN_MODE, kRunScreen) << "the export leaves the screen run's mode alone";
    pc_->RUN_MODE = kRunBatchOrShutdown;
    SetEventSemPosted(pc_->COMMAND_SEM);
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !Runs(screen); }));
    EXPECT_EQ(host_.Count("RunEnded"), 1) << ::testing::PrintToString(host_.Calls());
    int reported = 0;
    for (const std::string& line : gate.Lines())
        reported += line.find("dm_exp00.ppm wurde exportiert.") != std::string::npos ? 1 : 0;
    EXPECT_EQ(reported, 1) << ::testing::PrintToString(gate.Lines());
    EXPECT_EQ(data_.Read("dm_exp00.ppm").substr(0, 2), "P6");
    pc_->MESSAGE_LOG->SetSink(&sink_);
}

// The data monitor's frame goes into the export folder by its full name while the user
// interface goes on: the current folder stays the parameter file's, so that a relative name
// opened meanwhile finds its file there.
TEST_F(ScreenThread, AMonitorFrameLeavesTheCurrentFolderAlone)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    TemporaryFolder exports;
    ExportGate gate(*pc_);
    pc_->MESSAGE_LOG->SetSink(&gate);
    std::snprintf(pc_->DEFAULT_PATHS[kPathExportFiles], kPathTextSize, "%s", exports.Folder().c_str());
    std::snprintf(pc_->EXPORT_FILE, kNameTextSize, "dm_exp00.ppm");
    pc_->MONITOR_EXPORT_COUNT = 2;
    ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandReloadData), 1);
    ASSERT_TRUE(gate.WaitReached()) << "the monitor's export never drew";
    EXPECT_EQ(std::filesystem::current_path(), data_.path()) << "while the frame is exported";
    EXPECT_EQ(std::ifstream("c.bpr").get(), 'Q') << "a relative name is the parameter folder's";
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(std::filesystem::current_path(), data_.path());
    EXPECT_EQ(exports.Read("dm_exp00.ppm").substr(0, 2), "P6");
    EXPECT_FALSE(std::filesystem::exists(data_.File("dm_exp00.ppm")));
    EXPECT_EQ(exports.Lines("ppmlist_"), std::vector<std::string>{exports.File("dm_exp00.ppm")});
    EXPECT_STREQ(pc_->EXPORT_FILE, "dm_exp01.ppm") << "the next frame's name";
    pc_->MESSAGE_LOG->SetSink(&sink_);
}

TEST_F(ScreenThread, AReplacementWhoseFileFailsGivesTheScreenBack)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const TID first = pc_->DRAW_THREAD_ID;
    const HWND window = pc_->PLOT_WINDOW;
    std::snprintf(pc_->PARAMETER_FILE, kNameTextSize, "fehlt.bpr");
    pc_->RELOAD_PARAMETERS = 1;
    ASSERT_EQ(QUENDAL_RESTART_DRAWING_THREAD(pc_.get()), 1);
    // Busy until the new thread has given up; then the old one serves again.
    ASSERT_TRUE(WaitUntil([&] { return QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandRedraw) == 1; }));
    EXPECT_EQ(pc_->DRAW_THREAD_ID, first);
    EXPECT_EQ(pc_->PLOT_STREAM, 1);
    EXPECT_EQ(pc_->PLOT_WINDOW, window);
    EXPECT_TRUE(WinIsWindow(0, window));
    EXPECT_EQ(DosWaitEventSem(pc_->UI_FREE_SEM, 0), NO_ERROR);
    EXPECT_TRUE(Logged("konnte nicht gefunden werden."));
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }))
        << "the old thread served the redraw: " << ::testing::PrintToString(host_.Calls())
        << ::testing::PrintToString(sink_.Lines()) << " command " << pc_->COMMAND;
}

TEST_F(ScreenThread, APlacedTextEndsWithTheRightButtonAndTheNotebookComesBack)
{
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    // As the text page arms a placement: a text to place, its notebook minimised.
    AddText& text = pc_->TEXTS[0];
    text.ACTIVE = 1;
    std::snprintf(text.record.TEXT, sizeof text.record.TEXT, "Marke");
    pc_->ANNOTATION_COUNT = 1;
    text.REPOSITION = 1;
    text.PLACED = 1;
    pc_->NOTEBOOK_PAGE[kAnnotationNotebook] = 0;
    pc_->UI_STATE = kUiPlacingText;
    ASSERT_EQ(QUENDAL_REQUEST_DRAWING(pc_.get(), kCommandRedrawAnnotations), 1);
    const HWND client = GraphClient();
    ActUntil([&] { pm::ClickAt(client, 1, 50, 40); }, [&] { return Logged("Rechte Maustaste: Position akzeptieren"); });
    ActUntil([&] { pm::ClickAt(client, 2, 5, 5); }, [&] { return Logged("Positionierung beendet."); });
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    EXPECT_EQ(host_.Count("RestoreNotebook 2"), 1);
    EXPECT_EQ(host_.Count("RestoreNotebook 0"), 0) << "only open notebooks come back";
    EXPECT_EQ(pc_->UI_STATE, kUiIdle);
    EXPECT_EQ(text.REPOSITION, 0);
    EXPECT_NEAR(text.record.X, 50.0 / 200.0, 0.02);
}

TEST_F(ScreenThread, CursorModeReportsTheCoordinatesOfTheNextClick)
{
    pc_->CURSOR_MODE = 1;
    Start();
    ASSERT_TRUE(WaitUntil([&] { return Idle(); }));
    const HWND client = GraphClient();
    ActUntil([&] { pm::ClickAt(client, 1, 100, 75); }, [&] { return Logged("(nochmal) ermittelt"); });
    ActUntil([&] { pm::ClickAt(client, 1, 100, 75); }, [&] { return Logged("x-Position: "); });
}

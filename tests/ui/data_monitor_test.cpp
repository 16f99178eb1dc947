// The data monitor as a user runs it over a plot of shared-memory data, with quendal-feed as the
// outside producer: the trigger hand-shake, the PPM frame series and its conversion into an
// animation (read by ffprobe), the command-line starts, interval mode, Esc and Cancel while
// something runs, a missing trigger, and the menu while monitoring.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/object_names.h"
#include "platform/os2/session.h"
#include "platform/os2/shared_memory.h"
#include "platform/pm/menu.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/modeless_fixture.h"
#include "tests/ui/plot_files.h"

namespace {

using namespace ids;

constexpr const char* kInfo = "QUENDAL Information";
constexpr const char* kAnimationTitle = "FLI-Animation (True Color) exportieren";

class DataMonitor : public ModelessFixture {
protected:
    void SetUp() override
    {
        ModelessFixture::SetUp();
        // The shared block and the triggers have fixed names: tests that run at the same time
        // each use a namespace of their own, which the producer inherits.
        const char* base = std::getenv("QUENDAL_OBJECT_NAMESPACE");
        namespace_ = base != nullptr ? base : "";
        const std::string space = (base != nullptr ? namespace_ : "T") + "-" + std::to_string(getpid());
        setenv("QUENDAL_OBJECT_NAMESPACE", space.c_str(), 1);
    }
    void TearDown() override
    {
        // A producer that holds its block until interrupted is interrupted now.
        if (feed_ != 0 && !SessionHasEnded(feed_)) {
            kill(feed_pid_, SIGINT);
            EXPECT_EQ(WaitForSession(feed_, 10000), NO_ERROR) << "the producer ends when interrupted";
        }
        ModelessFixture::TearDown();
        if (namespace_.empty())
            unsetenv("QUENDAL_OBJECT_NAMESPACE");
        else
            setenv("QUENDAL_OBJECT_NAMESPACE", namespace_.c_str(), 1);
    }

    // quendal-feed announcing two columns `repeat` times on trigger `trigger`, each after the
    // previous acknowledgement (waited for at most `waitMs`); returns once the block is there.
    void StartFeed(int trigger, int repeat, int waitMs = 20000)
    {
        SessionStart start;
        start.program = std::string(QUENDAL_BUILD_DIR) + "/bin/quendal-feed";
        start.arguments = {"-t",
                           std::to_string(trigger),
                           "-k",
                           std::to_string(repeat),
                           "-w",
                           std::to_string(waitMs),
                           "0,1,4,9,16,25",
                           "5,4,3,2,1,0"};
        ASSERT_EQ(DosStartSession(start, &feed_, &feed_pid_), NO_ERROR);
        ASSERT_TRUE(RunUntil([] {
            void* block = nullptr;
            if (DosGetNamedSharedMem(&block, "\\SHAREMEM\\QUENDAL_SHM", PAG_READ) != NO_ERROR)
                return false;
            EXPECT_EQ(DosFreeMem(block), NO_ERROR);
            return true;
        }));
    }
    std::optional<SessionEnd> FeedEnd() { return QuerySessionEnd(feed_); }
    bool WaitForFeed(int ms = 30000)
    {
        return RunUntil([&] { return SessionHasEnded(feed_); }, ms);
    }
    void OpenFromPopup()
    {
        ChoosePopup(kPopDataMonitor);
        ASSERT_NE(OpenDialog(kDlgDataMonitor), 0U);
        EXPECT_EQ(pc_->LOCK_STATE, kLockDataMonitor);
    }
    // Trigger mode with trigger `trigger` (the spin button is read when the mode is entered).
    void ChooseTrigger(int trigger)
    {
        if (Checked(kMonitorTriggerMode))
            Press(kMonitorTriggerMode);
        pm::SetSpinValue(Item(kMonitorTrigger), trigger);
        Press(kMonitorTriggerMode);
    }
    void ExportFrames(int count)
    {
        if (!Checked(kMonitorExport))
            Press(kMonitorExport);
        pm::SetSpinValue(Item(kMonitorExportCount), count);
    }
    std::vector<std::string> Lines(const std::string& name) const
    {
        std::ifstream in(File(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    int FramesOnDisk(const std::string& prefix) const
    {
        int frames = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
            frames += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
        return frames;
    }
    std::string Probe(const std::string& file) const
    {
        const e2e::RunResult probe =
            Tool({"/usr/bin/ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                  "stream=width,height,nb_read_frames", "-of", "csv=p=0", file});
        return probe.out.substr(0, probe.out.find_last_not_of("\n,") + 1);
    }
    bool LockFree() const
    {
        return pc_->LOCK_STATE == kLockFree && pc_->UI_STATE == kUiIdle &&
               DosWaitEventSem(pc_->UI_FREE_SEM, 0) == NO_ERROR;
    }

    ULONG feed_ = 0;
    PID feed_pid_ = 0;
    std::string namespace_;
};

TEST_F(DataMonitor, EachAnnouncementIsDrawnExportedAndAcknowledgedThenStopMakesTheAnimation)
{
    StartFeed(3, 5);
    Draw(plot_files::WriteSharedPlot(Folder(), 2));
    OpenFromPopup();
    ChooseTrigger(3);
    ExportFrames(5);
    Picture(Dialog(), "data_monitor_ready");
    Press(kMonitorStart);
    EXPECT_FALSE(Enabled(kMonitorStart));
    EXPECT_FALSE(Enabled(kCancelDataMonitor));
    EXPECT_TRUE(Enabled(kMonitorStop));
    // Five announcements, each drawn and acknowledged: the producer ends with status 0.
    ASSERT_TRUE(WaitForFeed()) << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(FeedEnd().has_value());
    EXPECT_EQ(FeedEnd()->exit_code, 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Text(kMonitorUpdates), "5");
    Picture(Dialog(), "data_monitor_running");
    const std::vector<std::string> list = Lines("ppmlist3");
    ASSERT_EQ(list.size(), 5U);
    for (int frame = 0; frame < 5; ++frame) {
        const std::string name = "dm3exp0" + std::to_string(frame) + ".ppm";
        EXPECT_EQ(list[frame], name);
        const e2e::RunResult info = Tool({"/usr/bin/pnmfile", File(name)});
        EXPECT_NE(info.out.find("PPM raw, 640 by 480"), std::string::npos) << name << info.err;
    }
    EXPECT_FALSE(std::filesystem::exists(File("dm3exp05.ppm")));

    script_->Box("Quendal Nachfrage", "Soll aus den exportierten PPM-Files", MBID_YES)
        .File(kAnimationTitle, File("monitor.fli"))
        .Box("QUENDAL Nachfrage", "Wollen Sie die neue Animation jetzt abspielen?", MBID_NO);
    Press(kMonitorStop);
    EXPECT_TRUE(MessageFieldHolds("wird erstellt"));
    ASSERT_TRUE(RunUntil([&] { return script_->Asked().size() == 3; }, 30000));
    EXPECT_EQ(Probe(File("monitor.fli")), "640,480,6"); // five frames and the ring frame
    EXPECT_TRUE(Enabled(kMonitorStart));
    EXPECT_EQ(pc_->MONITOR_EXPORT_COUNT, 0);
    Press(kCancelDataMonitor);
    EXPECT_EQ(OpenDialog(kDlgDataMonitor), 0U);
    EXPECT_TRUE(LockFree());
}

// With an export folder, the frames and their list go there by their full names, while the user
// interface goes on: the current folder stays the parameter file's throughout.
TEST_F(DataMonitor, FramesGoToTheExportFolderAndTheCurrentFolderStays)
{
    StartFeed(4, 3);
    Draw(plot_files::WriteSharedPlot(Folder(), 2));
    const std::string exports = File("exporte");
    std::filesystem::create_directories(exports);
    std::snprintf(pc_->DEFAULT_PATHS[kPathExportFiles], kPathTextSize, "%s", exports.c_str());
    const std::string before = QUENDAL_GET_CURRENT_DIRECTORY();
    OpenFromPopup();
    ChooseTrigger(4);
    ExportFrames(3);
    Press(kMonitorStart);
    std::vector<std::string> elsewhere;
    ASSERT_TRUE(RunUntil([&] {
        if (const std::string now = QUENDAL_GET_CURRENT_DIRECTORY(); now != before)
            elsewhere.push_back(now);
        return SessionHasEnded(feed_);
    })) << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(elsewhere, std::vector<std::string>{}) << "the current folder moved while frames were exported";
    std::vector<std::string> frames;
    for (int frame = 0; frame < 3; ++frame)
        frames.push_back(exports + "/dm4exp0" + std::to_string(frame) + ".ppm");
    EXPECT_EQ(Lines("exporte/ppmlist4"), frames);
    for (const std::string& frame : frames) {
        const e2e::RunResult info = Tool({"/usr/bin/pnmfile", frame});
        EXPECT_NE(info.out.find("PPM raw, 640 by 480"), std::string::npos) << frame << info.err;
    }
    EXPECT_EQ(FramesOnDisk("dm4exp"), 0) << "no frame in the current folder";
    script_->Box("Quendal Nachfrage", "Soll aus den exportierten PPM-Files", MBID_NO);
    Press(kMonitorStop);
    Press(kCancelDataMonitor);
    EXPECT_TRUE(LockFree());
}

// A producer killed while it waits for an acknowledgement leaves its names behind; once they are
// removed, as quendal-feed tells the user, the monitor says that the producer went away, and it
// serves the producer that is started again: that one's announcements are all acknowledged.
TEST_F(DataMonitor, AProducerKilledAndStartedAgainIsServedAgain)
{
    StartFeed(6, 1000, 60000);
    Draw(plot_files::WriteSharedPlot(Folder(), 1));
    OpenFromPopup();
    ChooseTrigger(6);
    ExportFrames(30);
    Press(kMonitorStart);
    ASSERT_TRUE(RunUntil([&] { return FramesOnDisk("dm6exp") >= 2; }, 30000)) << cp850::ToUtf8(MessageField());
    ASSERT_EQ(kill(feed_pid_, SIGKILL), 0);
    ASSERT_TRUE(WaitForFeed());
    for (const auto& name :
         {os2::SemaphoreShmName("\\SEM32\\QUENDAL_TRIGGER6"), os2::SharedMemoryShmName("\\SHAREMEM\\QUENDAL_SHM")})
        ASSERT_EQ(shm_unlink(name->c_str()), 0) << *name;
    ASSERT_TRUE(RunUntil([&] { return Logged("Trigger-Semaphors 6 (\\SEM32\\QUENDAL_TRIGGER6) ist nicht mehr da"); }))
        << cp850::ToUtf8(MessageField());
    EXPECT_TRUE(Enabled(kMonitorStop));
    ASSERT_TRUE(WaitIdle());
    const int framesBefore = FramesOnDisk("dm6exp");

    StartFeed(6, 3, 20000);
    ASSERT_TRUE(WaitForFeed()) << cp850::ToUtf8(MessageField());
    EXPECT_EQ(FeedEnd()->exit_code, 0) << "every announcement of the new producer was acknowledged";
    EXPECT_TRUE(Logged("Der Trigger-Semaphor 6 (\\SEM32\\QUENDAL_TRIGGER6) ist wieder da"))
        << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(FramesOnDisk("dm6exp"), framesBefore + 3);
    script_->Box("Quendal Nachfrage", "Soll aus den exportierten PPM-Files", MBID_NO);
    Press(kMonitorStop);
    Press(kCancelDataMonitor);
    EXPECT_TRUE(LockFree());
}

TEST_F(DataMonitor, TheCommandLineStartsItAndEscEndsTheSeriesAtOnce)
{
    StartFeed(4, 50, 3000);
    Draw(plot_files::WriteSharedPlot(Folder(), 1), {}, {"-dm+", "-4", "20"});
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(kDlgDataMonitor) != 0; }));
    EXPECT_TRUE(Checked(kMonitorTriggerMode));
    EXPECT_TRUE(Checked(kMonitorExport));
    EXPECT_EQ(Spin(kMonitorExportCount), 20);
    ASSERT_TRUE(RunUntil([&] { return FramesOnDisk("dm4exp") >= 2; }, 30000));
    pm::PressKey(Dialog(), KC_VIRTUALKEY, 0, VK_ESC);
    RunPending();
    EXPECT_EQ(OpenDialog(kDlgDataMonitor), 0U);
    EXPECT_EQ(pc_->MONITOR_EXPORT_COUNT, 0);
    EXPECT_EQ(pc_->MONITOR_SETTING, 0);
    EXPECT_TRUE(LockFree());
    ASSERT_TRUE(WaitIdle());
    const int frames = FramesOnDisk("dm4exp");
    // The producer announces once more and then waits for an acknowledgement that never comes.
    ASSERT_TRUE(WaitForFeed());
    EXPECT_EQ(FeedEnd()->exit_code, 3);
    EXPECT_EQ(FramesOnDisk("dm4exp"), frames);
}

TEST_F(DataMonitor, ASeriesOfMoreThanAHundredFramesIsCutToAHundredWithAWord)
{
    Draw(plot_files::WriteLinePlot(Folder()), {}, {"-dm+", "1", "150"});
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(kDlgDataMonitor) != 0; }));
    EXPECT_EQ(Spin(kMonitorExportCount), 100);
    const std::string cut = "Die Anzahl der zu exportierenden PPM-Files wurde auf das Maximum von 100 Files reduziert!";
    ASSERT_TRUE(RunUntil([&] { return Logged(cut); }, 30000)) << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(RunUntil([&] { return !Lines("ppmlist_").empty(); }, 30000)) << cp850::ToUtf8(MessageField());
    // The series counts one above the frames still to come.
    EXPECT_LE(pc_->MONITOR_EXPORT_COUNT, 101);
    pm::PressKey(Dialog(), KC_VIRTUALKEY, 0, VK_ESC);
    RunPending();
    EXPECT_TRUE(LockFree());
}

TEST_F(DataMonitor, CancelWhileTheConverterIsWatchedGivesTheLockBackOnce)
{
    // A converter that takes its time.
    const std::filesystem::path slow = folder_.path() / "slow";
    std::filesystem::create_directories(slow);
    std::ofstream(slow / "toravin") << "#!/bin/sh\nsleep 1\nexec " << QUENDAL_BUILD_DIR << "/bin/toravin \"$@\"\n";
    std::filesystem::permissions(slow / "toravin", std::filesystem::perms::owner_all);
    const std::string path = slow.string() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    StartFeed(5, 2);
    Draw(plot_files::WriteSharedPlot(Folder(), 1));
    OpenFromPopup();
    ChooseTrigger(5);
    ExportFrames(2);
    Press(kMonitorStart);
    ASSERT_TRUE(WaitForFeed());
    ASSERT_TRUE(WaitIdle());
    script_->Box("Quendal Nachfrage", "Soll aus den exportierten PPM-Files", MBID_YES)
        .File(kAnimationTitle, File("slow.fli"));
    Press(kMonitorStop);
    EXPECT_FALSE(Enabled(kCancelDataMonitor)); // a user waits; the new-file command and Esc do not
    EXPECT_EQ(pc_->UI_STATE, kUiLocked);
    pm::PressKey(Dialog(), KC_VIRTUALKEY, 0, VK_ESC);
    RunPending();
    EXPECT_EQ(OpenDialog(kDlgDataMonitor), 0U);
    EXPECT_TRUE(LockFree());
    // The converter still ends its file; nobody asks about playing it, and the lock stays free.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(File("slow.fli")); }, 20000));
    RunUntil([] { return false; }, 600);
    EXPECT_TRUE(LockFree());
    EXPECT_EQ(script_->Asked().size(), 2U);
}

TEST_F(DataMonitor, IntervalModeUpdatesEverySecondAndStopsWithoutQuestion)
{
    StartFeed(6, 0);
    // Before the run: the monitor's interval cannot have begun earlier, however slowly the
    // dialog comes up on a loaded machine.
    const auto started = std::chrono::steady_clock::now();
    Draw(plot_files::WriteSharedPlot(Folder(), 1), {}, {"-dm", "1"});
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(kDlgDataMonitor) != 0 && Enabled(kMonitorStop); }));
    EXPECT_FALSE(Checked(kMonitorTriggerMode));
    EXPECT_EQ(Spin(kMonitorInterval), 1);
    EXPECT_EQ(Text(kMonitorUpdates), "0");
    ASSERT_TRUE(RunUntil([&] { return Text(kMonitorUpdates) == "2"; }, 10000));
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1900));
    Press(kMonitorStop);
    EXPECT_TRUE(script_->Asked().empty());
    EXPECT_TRUE(Enabled(kMonitorInterval));
    EXPECT_TRUE(LockFree() || pc_->UI_STATE == kUiIdle);
    pm::PressKey(Dialog(), KC_VIRTUALKEY, 0, VK_ESC);
    RunPending();
    EXPECT_TRUE(LockFree());
}

TEST_F(DataMonitor, WhileItRunsTheMenuKeepsOnlyWhatDoesNotChangeTheParameters)
{
    StartFeed(2, 0);
    Draw(plot_files::WriteSharedPlot(Folder(), 1), {}, {"-dm", "1"});
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(kDlgDataMonitor) != 0 && Enabled(kMonitorStop); }));
    WinSetWindowPos(MenuFrame(), HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_RESTORE);
    RunPending();
    const HWND menu = WinMenuOfFrame(MenuFrame());
    auto enabled = [&](USHORT submenu, USHORT id) {
        pm::OpenSubmenu(menu, submenu);
        RunPending();
        return (WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MIA_DISABLED) & MIA_DISABLED) == 0;
    };
    for (USHORT id : {kCmdCoordinateSystem, kCmdGraphs, kCmdLegend, kCmdAnnotations})
        EXPECT_FALSE(enabled(kSubmenuEdit, id)) << id;
    for (USHORT id : {kCmdNavigation, kCmdDataMonitor})
        EXPECT_FALSE(enabled(kSubmenuTools, id)) << id;
    for (USHORT id : {kCmdLoad, kCmdNew, kCmdExport})
        EXPECT_FALSE(enabled(kSubmenuFile, id)) << id;
    EXPECT_TRUE(enabled(kSubmenuFile, kCmdExit));
    // The graph window's right click opens no popup while the dialog lock is held.
    EXPECT_NE(DosWaitEventSem(pc_->UI_FREE_SEM, 0), NO_ERROR);
    Press(kMonitorStop);
    EXPECT_TRUE(enabled(kSubmenuEdit, kCmdCoordinateSystem));
}

TEST_F(DataMonitor, TheProgramEndsWhileItRuns)
{
    StartFeed(8, 0);
    Draw(plot_files::WriteSharedPlot(Folder(), 1), {}, {"-dm", "-8"});
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(kDlgDataMonitor) != 0 && Enabled(kMonitorStop); }));
    ChoosePopup(kPopExit);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    // The fixture then destroys the windows and the control block: the dialog's trigger watch
    // must be gone before (AddressSanitizer tells otherwise).
}

// An update whose data are gone draws nothing: no frame is exported (an old file of the frame's
// name stays), the log says so, and the series goes on under that name once the data are back, so
// that the list names only frames that were made.
TEST_F(DataMonitor, AnUpdateThatDrawsNothingExportsNoFrame)
{
    const std::string plot = plot_files::WriteLinePlot(Folder());
    // Old files under the names the series can reach: an update may still read the data just
    // before they go.
    for (int frame = 1; frame < 5; ++frame)
        std::ofstream(File("dm_exp0" + std::to_string(frame) + ".ppm")) << "GOOD\n";
    std::ofstream(File("kept")) << "GOOD\n";
    Draw(plot, {}, {"-dm+", "1", "5"});
    ASSERT_TRUE(RunUntil([&] { return !Lines("ppmlist_").empty(); }, 30000)) << cp850::ToUtf8(MessageField());
    std::filesystem::remove(File("line.asc"));
    const std::string refused = "Es kann nichts dargestellt werden, daher wird dm_exp0";
    ASSERT_TRUE(RunUntil([&] { return Logged(refused); }, 30000)) << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(WaitIdle());
    const std::string log = cp850::ToUtf8(MessageField());
    const std::size_t at = log.find(refused) + refused.size();
    const int missing = log[at] - '0';
    ASSERT_TRUE(missing >= 1 && missing <= 4) << log;
    const std::string name = "dm_exp0" + std::to_string(missing) + ".ppm";
    EXPECT_EQ(log.substr(at + 1, 21), ".ppm nicht exportiert") << log;
    EXPECT_EQ(Tool({"/usr/bin/cmp", File(name), File("kept")}).status, 0) << name;
    std::vector<std::string> made;
    for (int frame = 0; frame < missing; ++frame)
        made.push_back("dm_exp0" + std::to_string(frame) + ".ppm");
    EXPECT_EQ(Lines("ppmlist_"), made);

    plot_files::WriteLinePlot(Folder());
    made.push_back(name);
    ASSERT_TRUE(RunUntil([&] { return Lines("ppmlist_").size() == made.size(); }, 30000))
        << cp850::ToUtf8(MessageField());
    ASSERT_TRUE(WaitIdle());
    const std::vector<std::string> list = Lines("ppmlist_"); // later updates may add frames
    ASSERT_GE(list.size(), made.size());
    EXPECT_EQ(std::vector<std::string>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(made.size())), made);
    for (const std::string& frame : made) {
        const e2e::RunResult info = Tool({"/usr/bin/pnmfile", File(frame)});
        EXPECT_NE(info.out.find("PPM raw, 640 by 480"), std::string::npos) << frame << info.err;
    }
    script_->Box("Quendal Nachfrage", "Soll aus den exportierten PPM-Files", MBID_NO);
    Press(kMonitorStop);
    pm::PressKey(Dialog(), KC_VIRTUALKEY, 0, VK_ESC);
    RunPending();
    EXPECT_TRUE(LockFree());
}

TEST_F(DataMonitor, ATriggerNobodyCreatedIsReportedAndNothingStarts)
{
    StartFeed(1, 0);
    Draw(plot_files::WriteSharedPlot(Folder(), 1));
    OpenFromPopup();
    ChooseTrigger(7);
    script_->Box(kInfo, CP850("beim Öffnen des Trigger-Semaphors 7 (\\SEM32\\QUENDAL_TRIGGER7)").c_str(), MBID_OK);
    Press(kMonitorStart);
    EXPECT_FALSE(Checked(kMonitorTriggerMode));
    EXPECT_TRUE(Enabled(kMonitorStart));
    EXPECT_TRUE(Enabled(kMonitorInterval));
    EXPECT_FALSE(Enabled(kMonitorStop));
    EXPECT_EQ(pc_->UI_STATE, kUiIdle);
    EXPECT_EQ(pc_->LOCK_STATE, kLockDataMonitor);
}

} // namespace

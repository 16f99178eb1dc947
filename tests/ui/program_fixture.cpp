// The program in process for the user-interface tests.
#include "tests/ui/program_fixture.h"

#include <stdlib.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "grelan/window_server/pmwin_server.h"
#include "platform/os2/event_semaphores.h"
#include "platform/os2/threads.h"
#include "platform/pm/dialog.h"
#include "platform/pm/menu.h"
#include "platform/pm/qt/qt_presenter.h"
#include "platform/pm/testing.h"
#include "quendal/engine/run/drawing_request.h"
#include "quendal/engine/run/initialise.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/app/screen_run.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/wait_until.h"

namespace {

// Runs the plotting program inside the test process, with the test's own thread serving the
// program's message queue. SetUp prepares a private home folder and the window layer, Start builds
// the control block, the windows and the first drawing thread, and TearDown ends the drawing
// before it takes the windows away. Helpers that act for the user finish by draining the queue in
// RunPending, for which kMarker is the end mark. Helpers that read pc_ need Start to have run
// first.
constexpr ULONG kMarker = WM_USER + 777;

} // namespace

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ProgramFixture::SetUp()
{
    ASSERT_FALSE(folder_.path().empty());
    std::filesystem::create_directories(folder_.path() / "config");
    // The environment and the working directory belong to the whole process, so they must point
    // into the temporary folder before Start runs the program's initialisation.
    setenv("HOME", folder_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_.path() / "config").c_str(), 1);
    unsetenv("PLPLOT_LIB");
    ASSERT_EQ(chdir(folder_.path().c_str()), 0);
    OpenLayer(1);
    // A fatal assertion inside OpenLayer returns from that function alone, so the failure has to
    // be checked here to stop the set-up.
    if (HasFatalFailure())
        return;
    PmWinUseWindowServer();
    PmWinRegisterGraphWindowKeys();
}

void ProgramFixture::StartPresenter()
{
    // The argument count and vector are members because Qt's application object refers to them for
    // as long as it lives.
    presenter_ = pm::StartQtPresenter(argc_, argv_);
    ASSERT_TRUE(presenter_);
}

void ProgramFixture::StopPresenter()
{
    if (presenter_)
        pm::StopQtPresenter();
    presenter_ = false;
}

void ProgramFixture::Start(const std::vector<std::string>& arguments,
                           const std::optional<std::vector<std::string>>& settingsLines)
{
    // No value leaves the settings file unwritten, while an empty list creates an empty file. The
    // stream closes at the end of this block, so the lines are on disk before the initialisation.
    if (settingsLines) {
        std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
        std::ofstream ini(SettingsFile());
        for (const std::string& line : *settingsLines)
            ini << line << '\n';
    }
    pc_ = std::make_unique<PlotControl>();
    std::vector<std::string> words{"quendal"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // Pointers are taken only once the word list is complete, since a growing vector would move
    // its strings and leave them dangling.
    for (std::string& word : words)
        pointers.push_back(word.data());
    // argv ends with a null pointer that argc does not count: one argument gives argc 2 and three
    // pointers.
    pointers.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    char** argv = pointers.data();
    pc_->COMMAND = QUENDAL_INITIALISE(&argc, &argv, pc_.get());
    InstallHost(*pc_);
    notebooks_.emplace(*pc_);
    ASSERT_TRUE(CreateProgramWindows(*pc_));
    pc_->MESSAGE_LOG->SetSink(host_.get());
    pc_->MESSAGE_LOG->Show(0);
    TID tid = 0;
    ASSERT_EQ(StartDrawingThread(pc_.get(), &tid), NO_ERROR);
    pc_->DRAW_THREAD_ID = tid;
    // A start-up message ends its thread; the user acts once it shows.
    if (pc_->COMMAND != kCommandLoadAndDraw) {
        ASSERT_TRUE(RunUntil([&] {
            // DosWaitThread writes to the id it is given, so each poll passes a copy.
            TID first = tid;
            return DosWaitThread(&first, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED;
        }));
    }
    RunPending();
}

void ProgramFixture::EndDrawingThreads()
{
    if (!pc_)
        return;
    // The test is over: the end of the drawing asks the menu window to close, and nothing is to be saved.
    pc_->PARAMETERS_CHANGED = 0;
    // The mode is set before the semaphore is posted, so that a thread woken by it already finds
    // the request to end.
    pc_->RUN_MODE = kRunBatchOrShutdown;
    SetEventSemPosted(pc_->COMMAND_SEM);
    // A drawing that still waits for the user (a placement's click) never ends: the test stops at
    // once with a message instead of waiting for ctest's limit, and before the control block goes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        // The id is read afresh in each pass, so a drawing thread started meanwhile is waited for
        // too; 0 means there is none.
        TID last = pc_->DRAW_THREAD_ID;
        if (last == 0 || DosWaitThread(&last, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "the drawing thread did not end within 60 s of the test's end (UI_STATE %d)\n",
                         static_cast<int>(pc_->UI_STATE));
            // _Exit runs no destructors or exit handlers, which could take away objects the
            // drawing thread still uses.
            std::_Exit(1);
        }
        // Waiting must keep serving sent messages: a thread that sends to a window of this thread
        // blocks until it is answered.
        WinWaitServing(30);
    }
}

void ProgramFixture::TearDown()
{
    EndDrawingThreads();
    // Messages the drawing posted as it ended are dispatched while their windows still exist.
    RunPending();
    if (pc_)
        pc_->MESSAGE_LOG->SetSink(nullptr);
    notebooks_.reset(); // their threads end while the test still serves their sends
    DestroyProgramWindows();
    RemoveHost();
    ReportLeftoverAnswers();
    CloseLayer();
}

bool ProgramFixture::RunUntil(const std::function<bool()>& done, int ms)
{
    // The deadline is fixed before the first drain, so time spent dispatching counts towards the
    // limit.
    const auto deadline = wait_until::Clock::now() + std::chrono::milliseconds(ms);
    RunPending();
    return wait_until::Until(done, deadline, [this] {
        WinWaitServing(5);
        RunPending();
    });
}

void ProgramFixture::RunPending()
{
    // Rounds until one finds nothing to do: a message may post the next one.
    constexpr int kMostRounds = 100;
    for (int round = 0; round < kMostRounds; ++round) {
        // The marker queues behind what waits now, and later posts land behind it. If A posts B,
        // round one dispatches A, round two B, and round three meets only the marker and returns.
        // After 100 rounds it gives up even if messages remain.
        WinPostMsg(NULLHANDLE, kMarker, 0, 0);
        int dispatched = 0;
        QMSG msg;
        for (;;) {
            if (!WinGetMsg(0, &msg, 0, 0, 0)) {
                ended_ = true; // the marker still waits and ends the round
                continue;
            }
            // The window is compared as well, because a window may use the same number for a
            // message of its own.
            if (msg.msg == kMarker && msg.hwnd == NULLHANDLE)
                break;
            WinDispatchMsg(0, &msg);
            ++dispatched;
        }
        if (dispatched == 0)
            return;
    }
}

void ProgramFixture::ChooseMenu(USHORT id)
{
    const HWND menu = WinMenuOfFrame(MenuFrame());
    // The user opens the submenu that holds the item, then chooses it.
    for (USHORT submenu : {ids::kSubmenuFile, ids::kSubmenuEdit, ids::kSubmenuTools, ids::kSubmenuOptions,
                           ids::kSubmenuView, ids::kSubmenuHelp}) {
        MENUITEM bar{};
        MENUITEM inner{};
        // FALSE looks for the submenu on the bar itself; TRUE lets the second query search nested
        // levels for the command.
        if (WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(submenu, FALSE), MPFROMP(&bar)) != 0 &&
            WinSendMsg(bar.hwndSubMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&inner)) != 0) {
            pm::OpenSubmenu(menu, submenu);
            RunPending();
            break;
        }
    }
    pm::ChooseMenuItem(menu, id);
    RunPending();
}

void ProgramFixture::ChoosePopup(USHORT id)
{
    WinPostMsg(ControlDialog(), ids::kMsgPopupMenu, 0, 0);
    RunPending();
    const HWND popup = WinWindowFromID(ControlDialog(), ids::kMenuPopup);
    ASSERT_NE(popup, 0u);
    MENUITEM item{};
    for (USHORT submenu : {ids::kPopFile, ids::kPopEdit, ids::kPopWindow, ids::kPopOptions, ids::kPopView}) {
        MENUITEM holder{};
        if (WinSendMsg(popup, MM_QUERYITEM, MPFROM2SHORT(submenu, FALSE), MPFROMP(&holder)) != 0 &&
            WinSendMsg(holder.hwndSubMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item)) != 0) {
            pm::OpenSubmenu(popup, submenu);
            RunPending();
        }
    }
    pm::ChooseMenuItem(popup, id);
    RunPending();
}

void ProgramFixture::LoadFromMenu(const std::string& path)
{
    // The answer is stated first, because the file dialog can ask for it while ChooseMenu is still
    // dispatching.
    script_->File("Parameterfile laden", path);
    ChooseMenu(ids::kCmdLoad);
    ASSERT_TRUE(WaitForDrawing()) << "command " << pc_->COMMAND << ", log:\n" << MessageField();
}

HWND ProgramFixture::OpenDialog(ULONG id) const
{
    const HWND dialog = WinWindowFromID(HWND_DESKTOP, id);
    return dialog != 0 && WinIsWindowVisible(dialog) ? dialog : 0;
}

bool ProgramFixture::DrawingDone() const
{
    // A zero timeout only polls: ERROR_TIMEOUT means the semaphore is not posted, so no new job
    // has been signalled. The command alone would not show that.
    return pc_->COMMAND == kCommandNone && DosWaitEventSem(pc_->COMMAND_SEM, 0) == ERROR_TIMEOUT;
}

std::string ProgramFixture::MessageField() const
{
    return WinQueryWindowString(WinWindowFromID(ControlDialog(), ids::kMessageField));
}

bool ProgramFixture::MessageFieldHolds(const std::string& cp850Part) const
{
    return MessageField().find(cp850Part) != std::string::npos;
}

std::filesystem::path ProgramFixture::Picture(HWND window, const std::string& name)
{
    const auto folder = std::filesystem::path(QUENDAL_BUILD_DIR) / "ui-pictures";
    std::filesystem::create_directories(folder);
    const auto path = folder / (name + ".png");
    RunUntil([&] {
        QWidget* widget = pm::WidgetOfWindow(window);
        return widget != nullptr && widget->isVisible();
    });
    // The presenter mirrors the model's last changes before the picture is taken.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::processEvents();
        RunPending();
    }
    // The widget is looked up again since the events just processed may have removed it; without
    // one no picture is saved, yet the path is still returned.
    if (QWidget* widget = pm::WidgetOfWindow(window))
        widget->grab().toImage().save(QString::fromStdString(path.string()), "PNG");
    return path;
}

std::string ProgramFixture::SettingsFile() const { return (folder_.path() / "config" / "quendal" / "quendal.ini"); }

std::vector<std::string> ProgramFixture::SettingsLines() const
{
    // A missing file gives an empty list, the same as an empty file.
    std::ifstream in(SettingsFile());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

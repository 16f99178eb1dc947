// The control dialog's file commands as a user gives them: new, save as, drop, load, history,
// and saves that fail. What they change is read where the user would see it: the saved file's
// bytes, the settings file's lines, the message field.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "grelan/grelan.h"
#include "platform/os2/codepage850.h"
#include "platform/os2/threads.h"
#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/engine/support/path_utilities.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/file_size_limit.h"
#include "tests/ui/plot_files.h"
#include "tests/ui/program_fixture.h"

namespace {

using namespace plot_files;

class ControlDialog : public ProgramFixture {
protected:
    // The new-file dialog: `graphs` graphs, confirmed with OK.
    void NewGraphFile(int graphs)
    {
        ChooseMenu(ids::kCmdNew);
        const HWND dialog = OpenDialog(ids::kDlgNewFile);
        ASSERT_NE(dialog, 0u);
        pm::SetSpinValue(WinWindowFromID(dialog, ids::kNewGraphCount), graphs);
        pm::Click(WinWindowFromID(dialog, ids::kNewOk));
        ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgNewFile) == 0 && pc_->GRAPH_COUNT == graphs; }));
        ASSERT_TRUE(WaitForDrawing());
    }
    void SaveAs(const std::string& name)
    {
        script_->File("Parameterfile speichern", File(name));
        ChooseMenu(ids::kCmdSaveAs);
        RunPending();
    }
};

TEST_F(ControlDialog, NewGraphFilesSaveTheirGraphsAndNothingElse)
{
    Start();
    struct Case {
        int graphs;
        const char* name;
        std::size_t bytes;
    };
    for (const Case& c : {Case{2, "zwei.bpr", 3992}, Case{5, "fuenf.bpr", 9176}}) {
        NewGraphFile(c.graphs);
        EXPECT_EQ(std::string(pc_->PARAMETER_FILE), kNoParameterFile);
        SaveAs(c.name);
        const std::string saved = FileBytes(File(c.name));
        ASSERT_EQ(saved.size(), c.bytes) << c.name;
        EXPECT_EQ(saved.substr(0, kTagBytes), "QUENDAL BIN-FILE");
        EXPECT_EQ(saved.size(), kTagBytes + kCoordinateSystemBytes + c.graphs * kGraphBytes);
        EXPECT_EQ(std::string(pc_->PARAMETER_FILE), c.name);
        EXPECT_EQ(pc_->PARAMETERS_CHANGED, 0);
    }
    EXPECT_EQ(pc_->HISTORY[0], File("fuenf.bpr"));
    EXPECT_EQ(pc_->HISTORY[1], File("zwei.bpr"));
}

TEST_F(ControlDialog, ADroppedFileIsLoadedDrawnAndSavedByteForByte)
{
    Start();
    const std::string dropped = WriteDrawablePlot(folder_.path().string(), "Messung.bpr", 2);
    pm::DropFile(::ControlDialog(), dropped);
    ASSERT_TRUE(RunUntil([&] { return std::string(pc_->PARAMETER_FILE) == "Messung.bpr"; }));
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->DRAW_RESULT, kDrawOk);
    EXPECT_EQ(pc_->GRAPH_COUNT, 2);
    // The name keeps its case, in the file name and in the history.
    EXPECT_EQ(pc_->HISTORY[0], dropped);
    std::filesystem::create_directories(folder_.path() / "kopie");
    SaveAs("kopie/Messung.bpr");
    EXPECT_EQ(FileBytes(File("kopie/Messung.bpr")), FileBytes(dropped));
}

TEST_F(ControlDialog, ADroppedFileWaitsForTheUsersYesBeforeItReplacesUnsavedChanges)
{
    Start();
    NewGraphFile(1);
    const std::string before = QUENDAL_GET_CURRENT_DIRECTORY();
    std::filesystem::create_directories(folder_.path() / "anders");
    const std::string dropped = WriteDrawablePlot(File("anders"), "fremd.bpr", 1);
    script_->Box("QUENDAL: Warnung", "trotzdem ein neues Parameterfile laden?", MBID_NO);
    pm::DropFile(::ControlDialog(), dropped);
    ASSERT_TRUE(RunUntil([&] { return script_->Asked().size() == 1; }));
    RunPending();
    EXPECT_STREQ(pc_->PARAMETER_FILE, kNoParameterFile);
    EXPECT_STREQ(pc_->DIRECTORY, "");
    EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), before);
    EXPECT_EQ(pc_->PARAMETERS_CHANGED, 1);
}

TEST_F(ControlDialog, ADroppedFileThatIsNoParameterFileIsRefusedInTheLog)
{
    Start();
    std::filesystem::create_directories(folder_.path() / "woanders");
    std::ofstream(File("woanders/notiz.txt")) << "Einkaufsliste\n";
    const std::string before = QUENDAL_GET_CURRENT_DIRECTORY();
    pm::DropFile(::ControlDialog(), File("woanders/notiz.txt"));
    ASSERT_TRUE(RunUntil([&] { return MessageFieldHolds("ist kein QUENDAL Parameterfile!"); }));
    EXPECT_TRUE(MessageFieldHolds("Das Drag&Drop-File ist kein QUENDAL Parameterfile!"));
    EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), before);
    EXPECT_EQ(std::string(pc_->PARAMETER_FILE), "");
    Picture(MenuFrame(), "control_dialog_refused_drop");
}

TEST_F(ControlDialog, LoadsFillTheHistoryThatTheSettingsFileKeeps)
{
    Start();
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g"})
        WriteDrawablePlot(folder_.path().string(), std::string(name) + ".bpr", 1);
    // Loaded from f to a, the list reads a to f; c from the history moves to the front, g pushes
    // the oldest out.
    for (const char* name : {"f", "e", "d", "c", "b", "a"})
        LoadFromMenu(File(std::string(name) + ".bpr"));
    ChooseMenu(ids::kCmdHistoryFirst + 2);
    ASSERT_TRUE(RunUntil([&] { return std::string(pc_->PARAMETER_FILE) == "c.bpr"; }));
    ASSERT_TRUE(WaitForDrawing());
    LoadFromMenu(File("g.bpr"));
    ChooseMenu(ids::kCmdExit);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GE(lines.size(), 6u);
    const std::vector<std::string> expected = {File("g.bpr"), File("c.bpr"), File("a.bpr"),
                                               File("b.bpr"), File("d.bpr"), File("e.bpr")};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), expected);
}

TEST_F(ControlDialog, AHistoryEntryWhoseFileWentIsReportedAndForgotten)
{
    WriteDrawablePlot(folder_.path().string(), "bleibt.bpr", 1);
    Start({}, std::vector<std::string>{File("weg.bpr"), File("bleibt.bpr"), "<leer>", "<leer>", "<leer>", "<leer>"});
    script_->Box("QUENDAL Information", CP850("Das File existiert nicht!"), MBID_OK);
    ChooseMenu(ids::kCmdHistoryFirst);
    EXPECT_EQ(pc_->HISTORY[0], File("bleibt.bpr"));
    EXPECT_STREQ(pc_->HISTORY[5], "<leer>");
    ChooseMenu(ids::kCmdExit);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], File("bleibt.bpr"));
    EXPECT_EQ(lines[1], "<leer>");
}

// A FIFO in the history is not opened to see whether it is there (that would wait for a writer,
// with the whole program): the load refuses it in the log, and it leaves the history.
TEST_F(ControlDialog, AHistoryEntryThatIsAFifoIsRefusedAtOnce)
{
    ASSERT_EQ(mkfifo(File("rohr.bpr").c_str(), 0600), 0);
    Start({}, std::vector<std::string>{File("rohr.bpr"), "<leer>", "<leer>", "<leer>", "<leer>", "<leer>"});
    ChooseMenu(ids::kCmdHistoryFirst);
    ASSERT_TRUE(RunUntil([&] { return MessageFieldHolds(CP850("ist keine gewöhnliche Datei").c_str()); }))
        << cp850::ToUtf8(MessageField());
    EXPECT_TRUE(RunUntil([&] { return std::string(pc_->HISTORY[0]) == "<leer>"; }));
}

// While the start-up still draws, a file asked for through any of the four commands is refused
// with the busy box, before anything is asked or changed; once the start-up is drawn it loads.
TEST_F(ControlDialog, FilesAskedForWhileTheStartUpDrawsAreRefusedAndChangeNothing)
{
    const std::string first = WriteDrawablePlot(folder_.path().string(), "erst.bpr", 2);
    const std::string later = WriteDrawablePlot(folder_.path().string(), "spaeter.bpr", 1);
    // The start-up's drawing waits for PLplot's lock, which the test holds.
    std::unique_lock plot(grelan::PlotLock());
    Start({first});
    const TID startUp = pc_->DRAW_THREAD_ID;
    const int graphsBefore = pc_->GRAPH_COUNT;
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"drop", [&] { pm::DropFile(::ControlDialog(), later); }},
        {"history", [&] { ChooseMenu(ids::kCmdHistoryFirst); }},
        {"load", [&] { ChooseMenu(ids::kCmdLoad); }},
        {"new",
         [&] {
             ChooseMenu(ids::kCmdNew);
             pm::Click(WinWindowFromID(OpenDialog(ids::kDlgNewFile), ids::kNewOk));
         }},
    };
    std::size_t asked = 0;
    for (const Case& c : cases) {
        script_->Box("QUENDAL Information", CP850("Der vorhergehende Zeichenprozess ist noch nicht beendet!"), MBID_OK);
        c.act();
        EXPECT_TRUE(RunUntil([&] { return script_->Asked().size() == asked + 1; })) << c.what;
        asked = script_->Asked().size();
        EXPECT_STREQ(pc_->PARAMETER_FILE, "erst.bpr") << c.what;
        EXPECT_EQ(pc_->HISTORY[0], first) << c.what;
        EXPECT_EQ(pc_->GRAPH_COUNT, graphsBefore) << c.what << ": the model is not reset";
        EXPECT_EQ(pc_->COMMAND, kCommandLoadAndDraw) << c.what << ": the start-up's job stays";
        EXPECT_EQ(pc_->DRAW_THREAD_ID, startUp) << c.what;
    }
    plot.unlock();
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->DRAW_RESULT, kDrawOk);
    EXPECT_EQ(pc_->GRAPH_COUNT, 2);
    EXPECT_FALSE(MessageFieldHolds("PMWTHREAD"));
    EXPECT_EQ(WinQueryWindowString(MenuFrame()), "QUENDAL Menu: erst.bpr");

    pm::DropFile(::ControlDialog(), later);
    ASSERT_TRUE(RunUntil([&] { return std::string(pc_->PARAMETER_FILE) == "spaeter.bpr"; }));
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->GRAPH_COUNT, 1);
    EXPECT_EQ(pc_->PLOT_STREAM, 2) << "the start-up's window was replaced";
    EXPECT_EQ(WinQueryWindowString(MenuFrame()), "QUENDAL Menu: spaeter.bpr");
}

// A file with a colour beyond the sixteen is refused in the screen run with the batch run's
// words, at the start and when loaded over a drawn plot, whose window then stays.
TEST_F(ControlDialog, AColourBeyondFifteenIsReportedAsTheBatchRunReportsIt)
{
    const auto badFile = [&](const std::string& name, std::size_t offset) {
        const std::string path = WriteDrawablePlot(folder_.path().string(), name, 1);
        std::string bytes = FileBytes(path);
        binary_fixture::Put16(bytes, offset, 16);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    const std::string background =
        badFile("hintergrund.bpr", kTagBytes + record_offsets::coordinate_system::kBackgroundColour);
    const std::string graph = badFile("graph.bpr", kTagBytes + kCoordinateSystemBytes + graph_field::kColour);
    const std::string good = WriteDrawablePlot(folder_.path().string(), "gut.bpr", 2);

    Start({background});
    const std::string atStart =
        "Das Parameter-File " + background + " enthält einen ungültigen Wert (BACKGROUND_COLOUR).";
    EXPECT_TRUE(RunUntil([&] { return MessageFieldHolds(cp850::FromUtf8(atStart)); })) << MessageField();
    // The start-up's thread ends after its message; until then a load finds the drawing busy.
    ASSERT_TRUE(RunUntil([&] {
        TID startUp = pc_->DRAW_THREAD_ID;
        return DosWaitThread(&startUp, DCWW_NOWAIT) != ERROR_THREAD_NOT_TERMINATED;
    }));
    Picture(MenuFrame(), "control_dialog_refused_colour");

    LoadFromMenu(good);
    const HWND window = pc_->PLOT_WINDOW;
    LoadFromMenu(graph);
    const std::string loaded = "Das Parameter-File " + graph + " enthält bei Graph 1 einen ungültigen Wert (COLOUR).";
    EXPECT_TRUE(MessageFieldHolds(cp850::FromUtf8(loaded))) << MessageField();
    EXPECT_EQ(pc_->PLOT_WINDOW, window);
    EXPECT_EQ(WinQueryWindowString(window).rfind("QUENDAL: gut.bpr  (", 0), 0u) << WinQueryWindowString(window);
}

// A drawing thread holds PLplot's lock and sends to main's windows (titles, busy pointer, log)
// while main reads a template for a new file: main only tries the lock and serves that send in
// between, so neither waits for the other for good (a main that blocked on the lock hangs here).
TEST_F(ControlDialog, ATemplateIsReadWhileADrawingThreadHoldsThePlotLockAndSendsToMain)
{
    Start();
    const std::string model = WriteDrawablePlot(folder_.path().string(), "vorlage.bpr", 3);
    std::atomic<bool> held{false}, sent{false};
    std::thread drawing([&] {
        std::lock_guard plot(grelan::PlotLock());
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // main is at the lock by now
        WinSendMsg(::ControlDialog(), WM_NULL, 0, 0);
        sent = true;
    });
    while (!held)
        std::this_thread::yield();
    script_->File("Vorlage laden", model);
    WinPostMsg(::ControlDialog(), WM_COMMAND, MPFROMSHORT(ids::kCmdNewTemplate), 0);
    EXPECT_TRUE(RunUntil([&] { return sent && pc_->GRAPH_COUNT == 3; }))
        << "sent " << sent << " graphs " << pc_->GRAPH_COUNT << " asked " << script_->Asked().size() << " log "
        << MessageField();
    drawing.join();
    EXPECT_STREQ(pc_->PARAMETER_FILE, kNoParameterFile) << "a template makes a new file";
    ASSERT_TRUE(WaitForDrawing());
}

TEST_F(ControlDialog, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysWhy)
{
    Start();
    const std::string path = WriteDrawablePlot(folder_.path().string(), "alt.bpr", 3);
    LoadFromMenu(path);
    const std::string before = FileBytes(path);
    pc_->PARAMETERS_CHANGED = 1;
    {
        // A full disk: the file size limit stops the write part way.
        const FileSizeLimit full(1000);
        ChooseMenu(ids::kCmdSave);
    }
    EXPECT_TRUE(MessageFieldHolds(CP850("Fehler beim Speichern der Datei '").c_str()));
    EXPECT_TRUE(MessageFieldHolds(CP850("File schreibgeschützt oder Festplatte voll?").c_str()));
    EXPECT_FALSE(MessageFieldHolds("gespeichert."));
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(pc_->PARAMETERS_CHANGED, 1);
    Picture(MenuFrame(), "control_dialog_failed_save");

    // A folder the file cannot be written into: the same two lines, the name stays the old one.
    script_->File("Parameterfile speichern", "/proc/neu.bpr");
    ChooseMenu(ids::kCmdSaveAs);
    EXPECT_TRUE(MessageFieldHolds("Fehler beim Speichern der Datei '/proc/neu.bpr'!"));
    EXPECT_EQ(std::string(pc_->PARAMETER_FILE), "alt.bpr");
    EXPECT_EQ(std::string(pc_->DIRECTORY), folder_.path().string());
}

TEST_F(ControlDialog, ASuccessfulSaveSaysWhereTheFileWent)
{
    Start();
    const std::string path = WriteDrawablePlot(folder_.path().string(), "Plot.bpr", 1);
    LoadFromMenu(path);
    pc_->PARAMETERS_CHANGED = 1;
    ChooseMenu(ids::kCmdSave);
    EXPECT_TRUE(MessageFieldHolds("Das File Plot.bpr wurde im Directory " + folder_.path().string() + " gespeichert."));
    EXPECT_EQ(pc_->PARAMETERS_CHANGED, 0);
    EXPECT_EQ(WinQueryWindowString(MenuFrame()), "QUENDAL Menu: Plot.bpr");
}

// A save names its file by folder and name: the current folder, which another thread may use
// meanwhile, is not changed for it, not even while the overwrite question waits.
TEST_F(ControlDialog, ASaveLeavesTheCurrentFolderAlone)
{
    Start();
    std::filesystem::create_directories(folder_.path() / "Daten");
    const std::string path = WriteDrawablePlot((folder_.path() / "Daten").string(), "Plot.bpr", 1);
    LoadFromMenu(path);
    ASSERT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), (folder_.path() / "Daten").string());
    std::filesystem::current_path(folder_.path()); // as another step may have left it
    pc_->WARN_OVERWRITE = 1;
    pc_->PARAMETERS_CHANGED = 1;
    script_->Box("QUENDAL Warnung", "Das File Plot.bpr existiert. Wollen Sie es", MBID_YES);
    ChooseMenu(ids::kCmdSave);
    ASSERT_FALSE(script_->Asked().empty());
    EXPECT_EQ(script_->Asked().back().kind, pm::QuestionKind::Box);
    EXPECT_EQ(script_->Asked().back().currentFolder, folder_.path().string()) << "while the question waits";
    EXPECT_TRUE(MessageFieldHolds("Das File Plot.bpr wurde im Directory " + (folder_.path() / "Daten").string() +
                                  " gespeichert."));
    EXPECT_EQ(QUENDAL_GET_CURRENT_DIRECTORY(), folder_.path().string());
    EXPECT_EQ(pc_->PARAMETERS_CHANGED, 0);
}

} // namespace

// The menu window: its menu as it opens (texts, enabled items, check marks), the option toggles,
// the preview's refusals and the shut-down with its question and its clean-up.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/os2/codepage850.h"
#include "platform/os2/environment.h"
#include "platform/pm/menu.h"
#include "platform/pm/testing.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/app/working_files.h"
#include "quendal/ui/resources/ids.h"
#include "tests/ui/plot_files.h"
#include "tests/common/file_size_limit.h"
#include "tests/ui/program_fixture.h"

namespace {

// Runs the program in process and drives its menu window as a user would, checking menu state,
// message field, message boxes and what is left on disk. A test calls Start(), usually loads a
// plot, and lays answers in script_ before the action that raises the box. Commands and closings
// finish through the message loop, so the tests wait for a drawing, a condition or the pending
// messages before they read pc_ or the files. StartUpNotes adds checks on the start-up messages,
// and ShutDown a plot with unsaved changes for the closing tests.
class MenuWindow : public ProgramFixture {
protected:
    HWND Menu() const { return WinMenuOfFrame(MenuFrame()); }
    // The attributes the user sees once the submenu holding `id` has opened.
    bool Enabled(USHORT submenu, USHORT id)
    {
        pm::OpenSubmenu(Menu(), submenu);
        RunPending();
        // TRUE extends the search to the submenus, so the handle of the whole menu is enough. The
        // answer is masked to the one bit, and a clear MIA_DISABLED means enabled.
        return (WinSendMsg(Menu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MIA_DISABLED) & MIA_DISABLED) == 0;
    }
    bool Checked(USHORT submenu, USHORT id)
    {
        pm::OpenSubmenu(Menu(), submenu);
        RunPending();
        return (WinSendMsg(Menu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MIA_CHECKED) & MIA_CHECKED) != 0;
    }
    std::string ItemText(USHORT id)
    {
        // Zeroed, so the result is an empty string if the menu writes nothing. The size passed
        // with the query bounds what is copied.
        char text[600] = {};
        WinSendMsg(Menu(), MM_QUERYITEMTEXT, MPFROM2SHORT(id, sizeof text), MPFROMP(text));
        return text;
    }
};

TEST_F(MenuWindow, AStartWithoutAFileShowsTheUsageAndOffersOnlyNewAndLoad)
{
    Start();
    EXPECT_FALSE(Ended());
    EXPECT_TRUE(MessageFieldHolds("Kommandozeile: QUENDAL [Parameter-Datei]"));
    EXPECT_TRUE(WinIsWindowVisible(MenuFrame()));
    for (USHORT id : {ids::kCmdNew, ids::kCmdLoad, ids::kCmdHistory, ids::kCmdExit})
        EXPECT_TRUE(Enabled(ids::kSubmenuFile, id)) << id;
    for (USHORT id : {ids::kCmdSave, ids::kCmdSaveAs, ids::kCmdExport})
        EXPECT_FALSE(Enabled(ids::kSubmenuFile, id)) << id;
    for (USHORT id : {ids::kCmdCoordinateSystem, ids::kCmdGraphs, ids::kCmdAnnotations})
        EXPECT_FALSE(Enabled(ids::kSubmenuEdit, id)) << id;
    // The first history entry holds this placeholder until a file is loaded; after a load it holds
    // the file's full path.
    EXPECT_EQ(ItemText(ids::kCmdHistoryFirst), "<leer>");
    Picture(MenuFrame(), "menu_window_usage");
}

// What the start-up wrote stays in the message field through the first drawing's clearing, and
// the field shows it from its first line. The fixture starts without a settings file.
class StartUpNotes : public MenuWindow {
protected:
    void ExpectShownFromTheTop(const std::vector<std::string>& lines, const std::string& picture)
    {
        const std::string settingsNote =
            CP850("Die Initialisierungs-Datei 'quendal.ini' konnte im Verzeichnis '%PLPLOT_LIB' nicht gefunden")
                .c_str();
        EXPECT_TRUE(MessageFieldHolds(settingsNote)) << MessageField();
        for (const std::string& line : lines)
            EXPECT_TRUE(MessageFieldHolds(line)) << line << "\n" << MessageField();
        // MLM_QUERYFIRSTCHAR gives the offset of the first character on view. Holding the text is
        // not enough: a field scrolled down to its last line would answer more than 0.
        const LONG first = LONGFROMMR(WinSendDlgItemMsg(ControlDialog(), ids::kMessageField, MLM_QUERYFIRSTCHAR, 0, 0));
        EXPECT_EQ(first, 0);
        Picture(MenuFrame(), picture);
    }
};

TEST_F(StartUpNotes, AFolderThatCannotBeEnteredIsNamedAboveTheWholeUsage)
{
    Start({"/gibt/es/nicht/x.bpr"});
    ExpectShownFromTheTop({"Fehler beim Wechseln zum Pfad '/gibt/es/nicht'.",
                           "Kommandozeile: QUENDAL [Parameter-Datei]", "  -cursor\t\t\tCursormodus einschalten"},
                          "menu_window_startup_usage");
}

TEST_F(StartUpNotes, AreStillShownAfterTheFirstPlotIsDrawn)
{
    Start({plot_files::WriteDrawablePlot(folder_.path().string(), "notes.bpr", 1)});
    // The first drawing clears the message field, so the check means something only after it. With
    // an empty list, just the settings note and the scroll position are checked.
    ASSERT_TRUE(WaitForDrawing());
    ExpectShownFromTheTop({}, "menu_window_startup_drawn");
}

TEST_F(MenuWindow, ALoadedPlotOpensTheEditItemsNamedForItsKind)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "p.bpr", 2));
    for (USHORT id : {ids::kCmdSave, ids::kCmdSaveAs, ids::kCmdExport})
        EXPECT_TRUE(Enabled(ids::kSubmenuFile, id)) << id;
    for (USHORT id : {ids::kCmdCoordinateSystem, ids::kCmdGraphs, ids::kCmdLegend})
        EXPECT_TRUE(Enabled(ids::kSubmenuEdit, id)) << id;
    EXPECT_TRUE(Enabled(ids::kSubmenuTools, ids::kCmdNavigation));
    // The query returns the raw item text, in which the tilde marks the mnemonic letter.
    EXPECT_EQ(ItemText(ids::kCmdGraphs), "~Graph(en)");
    EXPECT_EQ(ItemText(ids::kCmdLegend), "~Legende");
    EXPECT_EQ(ItemText(ids::kCmdHistoryFirst), File("p.bpr"));
    // The layout choice is there for Cartesian graphs; without the layout mode no free texts.
    EXPECT_TRUE(Enabled(ids::kSubmenuView, ids::kCmdFitToWindow));
    // Leaving the layout mode draws the plot again, so LAYOUT_MODE and the check mark are read
    // after the wait.
    ChooseMenu(ids::kCmdFitToWindow);
    ASSERT_TRUE(WaitForDrawing());
    EXPECT_EQ(pc_->LAYOUT_MODE, 0);
    EXPECT_TRUE(Checked(ids::kSubmenuView, ids::kCmdFitToWindow));
    EXPECT_FALSE(Enabled(ids::kSubmenuEdit, ids::kCmdAnnotations));
}

TEST_F(MenuWindow, TogglesFlipTheirOptionAndShowItsMark)
{
    Start();
    // The options live in plain fields, atomics and the message log. A function per case reads the
    // current value afresh after each command.
    struct Case {
        USHORT command;
        std::function<int()> option;
    };
    MessageLog& log = *pc_->MESSAGE_LOG;
    const std::vector<Case> cases = {
        {ids::kCmdWarnOverwrite, [&] { return pc_->WARN_OVERWRITE; }},
        {ids::kCmdShowInfos, [&] { return log.ShowInfos(); }},
        {ids::kCmdTabbedNotebooks, [&] { return pc_->TABBED_NOTEBOOKS; }},
        {ids::kCmdCursorMode, [&] { return pc_->CURSOR_MODE.load(); }},
        {ids::kCmdAutoClose, [&] { return log.AutoClose(); }},
        {ids::kCmdDataInfo, [&] { return pc_->DATA_INFO.load(); }},
    };
    for (const Case& c : cases) {
        // The start value may be either one. From 1 the first choice must give 0 and no mark, and
        // the second 1 again, which also leaves the option as it was found for the next case.
        const int before = c.option();
        ChooseMenu(c.command);
        EXPECT_EQ(c.option(), before == 0 ? 1 : 0) << c.command;
        EXPECT_EQ(Checked(ids::kSubmenuOptions, c.command), c.option() != 0) << c.command;
        ChooseMenu(c.command);
        EXPECT_EQ(c.option(), before) << c.command;
    }
}

TEST_F(MenuWindow, LayoutModeAsksForTheFourToThreeRatio)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "r.bpr", 1));
    // Turns the layout mode off first, so that choosing it below is a real change.
    ChooseMenu(ids::kCmdFitToWindow);
    ASSERT_TRUE(WaitForDrawing());
    // 0.6 is neither 3/4 nor 4/3, so there is a ratio to ask about. It is set after the load,
    // which brings its own record.
    pc_->COORDINATE_SYSTEM.record.AXIS_RATIO = 0.6F;
    script_->Box("Quendal Nachfrage", CP850("Seitenverhältnis des Koordinatensystems auch auf 4:3"), MBID_NO);
    ChooseMenu(ids::kCmdLayoutMode);
    ASSERT_TRUE(WaitForDrawing());
    // No refuses only the new ratio: the layout mode is still switched on, and the 0.6 stays.
    EXPECT_EQ(pc_->LAYOUT_MODE, 1);
    EXPECT_FLOAT_EQ(pc_->COORDINATE_SYSTEM.record.AXIS_RATIO, 0.6F);
}

TEST_F(MenuWindow, APreviewNeedsAViewerThatCanBeFound)
{
    Start();
    LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "v.bpr", 1));
    // The call has an argument behind the program's path, as a real viewer call may have; the path
    // leads nowhere, so the search must fail.
    record_fields::CopyText(pc_->PROGRAM_CALLS[kCallPostScriptViewer], "/gibt/es/nicht -x");
    script_->Box("QUENDAL Information", "Das Ghostview-Programm konnte nicht gefunden werden.", MBID_OK);
    ChooseMenu(ids::kCmdPreview);
    // Two answers were used: the file choice of LoadFromMenu and the information box.
    EXPECT_EQ(script_->Asked().size(), 2u);
    // The refused preview leaves no command waiting.
    EXPECT_EQ(pc_->COMMAND, kCommandNone);
}

class ShutDown : public MenuWindow {
protected:
    // A new plot, not saved: closing asks.
    void MakeUnsavedChanges()
    {
        Start();
        LoadFromMenu(plot_files::WriteDrawablePlot(folder_.path().string(), "u.bpr", 1));
        // Set by hand in place of a real edit, and after the load, so that neither start nor load
        // decides the values the closing tests depend on.
        pc_->PARAMETERS_CHANGED = 1;
        pc_->WARN_OVERWRITE = 1;
    }
    // Starts in mid-sentence: the boxes are matched on this part of their text.
    static constexpr const char* kQuestion =
        "wurden noch nicht gespeichert. Wollen Sie das Parameterfile jetzt speichern?";
};

TEST_F(ShutDown, NoEndsTheProgramAndWritesTheSettings)
{
    MakeUnsavedChanges();
    script_->Box("QUENDAL: Warnung", kQuestion, MBID_NO);
    pm::CloseByUser(MenuFrame());
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    const std::vector<std::string> lines = SettingsLines();
    // Ten lines, four program calls and one line of options, the same layout that
    // ModelessFixture::Draw writes.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], File("u.bpr"));
    // The options are single digits with blanks between them, so position 6 is the fourth: in "1 0
    // 1 0 0" it is the second-last value. It must be 0 although WARN_OVERWRITE was set to 1 in
    // memory.
    EXPECT_EQ(lines[14].substr(6, 1), "0"); // the overwrite warning is stored off
}

// The message field goes with the menu window: a settings file that the end of the program
// cannot write is told in a box with the batch run's words, and the old file stays.
TEST_F(ShutDown, ASettingsFileThatCannotBeWrittenIsToldBeforeTheEnd)
{
    MakeUnsavedChanges();
    // The fixture starts without a settings file. Confirming the options dialog makes one, so
    // there are old contents that the failed write could damage.
    ChooseMenu(ids::kCmdDefaultPaths);
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgOptions) != 0; }));
    pm::Click(WinWindowFromID(OpenDialog(ids::kDlgOptions), ids::kOptionsOk));
    ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgOptions) == 0; }));
    const std::string before = FileBytes(SettingsFile());
    ASSERT_FALSE(before.empty());
    // Earlier answers count too, so the two boxes of the closing are measured from here.
    const std::size_t asked = script_->Asked().size();
    script_->Box("QUENDAL: Warnung", kQuestion, MBID_NO);
    script_->Box("QUENDAL Information",
                 "Die Datei " + SettingsFile() + " konnte nicht geschrieben werden!\n" +
                     CP850("Die bisherige Datei ").c_str() + SettingsFile() + CP850(" bleibt unverändert.").c_str(),
                 MBID_OK);
    {
        // The limit lasts as long as this object. The wait for the end stands in the same block,
        // because the settings are written during the shut-down.
        const FileSizeLimit full(10);
        pm::CloseByUser(MenuFrame());
        ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    }
    EXPECT_EQ(script_->Asked().size(), asked + 2);
    // Comparing every byte also catches a file that was cut short or partly rewritten.
    EXPECT_EQ(FileBytes(SettingsFile()), before);
}

TEST_F(ShutDown, CancelAndACancelledSaveKeepTheProgramRunning)
{
    // All three closings run in one program: each one that is called off must leave the changes
    // unsaved, or the next would not ask.
    MakeUnsavedChanges();
    script_->Box("QUENDAL: Warnung", kQuestion, MBID_CANCEL);
    pm::CloseByUser(MenuFrame());
    // Nothing signals that a close was called off, so the pending messages are run before the
    // program is seen to be still there.
    RunPending();
    EXPECT_FALSE(Ended());
    // Yes saves first; a cancelled save asks the question of the close again, and Cancel then
    // keeps the program running.
    script_->Box("QUENDAL: Warnung", kQuestion, MBID_YES)
        .FileCancelled("Parameterfile speichern")
        .Box("QUENDAL: Warnung", kQuestion, MBID_CANCEL);
    pm::CloseByUser(MenuFrame());
    // Five in all: the load's file choice, the first Cancel, then Yes, the cancelled file choice
    // and the second Cancel.
    ASSERT_TRUE(RunUntil([&] { return script_->Asked().size() == 5u; }));
    RunPending();
    EXPECT_FALSE(Ended());
    EXPECT_EQ(script_->Asked().size(), 5u);
    // Yes with a save closes the program once the file is written.
    script_->Box("QUENDAL: Warnung", kQuestion, MBID_YES).File("Parameterfile speichern", File("gesichert.bpr"));
    pm::CloseByUser(MenuFrame());
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_TRUE(std::filesystem::exists(File("gesichert.bpr")));
}

TEST_F(ShutDown, TheWorkingFilesGoUpToTheFirstMissingFrame)
{
    Start();
    const std::string folder = std::filesystem::path(pc_->TEMP_PS_FILE).parent_path().string();
    char pid[16];
    // Padded to at least four digits: 37 gives "0037", while 12345 keeps its five. The program
    // runs in this process, so its working files carry the same id.
    std::snprintf(pid, sizeof pid, "%04ld", static_cast<long>(DosQueryProcessId()));
    std::vector<std::string> frames;
    // Number 06 is left out on purpose: the clean-up counts upwards and stops there, so 07
    // survives. With id 4711 the third name is pi471103.jpg, which shows that a frame of the other
    // type does not end the count.
    for (const char* number : {"01", "02", "03", "04", "05", "07"})
        frames.push_back(folder + "/pi" + pid + number + (number[1] == '3' ? ".jpg" : ".ppm"));
    for (const std::string& name : frames)
        std::ofstream(name) << "P6\n";
    const std::string list = folder + "/filelist" + pid;
    std::ofstream(list) << frames[0] << '\n';
    std::ofstream(pc_->TEMP_PS_FILE) << "%!PS\n";
    std::ofstream(PreviewFileName(pc_->TEMP_PS_FILE)) << "%!PS\n";
    // No plot was loaded or changed, so the exit asks nothing and no answer is scripted.
    ChooseMenu(ids::kCmdExit);
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FALSE(std::filesystem::exists(frames[i])) << frames[i];
    // Index 5 is frame 07, behind the gap.
    EXPECT_TRUE(std::filesystem::exists(frames[5]));
    EXPECT_FALSE(std::filesystem::exists(list));
    EXPECT_FALSE(std::filesystem::exists(pc_->TEMP_PS_FILE));
    EXPECT_FALSE(std::filesystem::exists(PreviewFileName(pc_->TEMP_PS_FILE)));
}

} // namespace

// The options dialogs: what OK stores shows in the settings file's lines, Cancel and Esc change
// nothing, Browse fills a row from the file dialog.
#include <fstream>
#include <string>

#include "platform/os2/codepage850.h"

#include "platform/pm/dialog.h"
#include "platform/pm/testing.h"
#include "quendal/ui/common/program_windows.h"
#include "quendal/ui/resources/ids.h"
#include "tests/common/file_size_limit.h"
#include "tests/ui/program_fixture.h"

namespace {

constexpr int kFirstPathLine = 6; // 0-based lines of the settings file
constexpr int kFirstCallLine = 10;

class Options : public ProgramFixture {
protected:
    // Returns 0 if the dialog does not appear in time, so a test can check the handle before using
    // it.
    HWND Open(USHORT command)
    {
        ChooseMenu(command);
        RunUntil([&] { return OpenDialog(ids::kDlgOptions) != 0; });
        return OpenDialog(ids::kDlgOptions);
    }
    // Ids advance by three from row to row, for the entry fields and the Browse buttons alike: row
    // 2 lies 6 above the first.
    HWND Entry(HWND dialog, int row) { return WinWindowFromID(dialog, ids::kOptionsFirstEntry + 3 * row); }
    HWND Browse(HWND dialog, int row) { return WinWindowFromID(dialog, ids::kOptionsFirstBrowse + 3 * row); }
    // For buttons that close the dialog, OK as well as Cancel. Whichever is pressed, the program's
    // lock must be free again afterwards.
    void Press(HWND dialog, ULONG id)
    {
        pm::Click(WinWindowFromID(dialog, id));
        ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgOptions) == 0; }));
        EXPECT_EQ(pc_->LOCK_STATE, kLockFree);
    }
};

TEST_F(Options, DefaultPathsReachTheSettingsFileOnlyThroughOk)
{
    Start();
    HWND dialog = Open(ids::kCmdDefaultPaths);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(WinQueryWindowString(dialog), "Optionen: Standardpfade");
    pm::TypeText(Entry(dialog, 0), File("Parameter"));
    pm::TypeText(Entry(dialog, 3), File("Filme"));
    // Browse of row 1 starts in the folder the row showed and shows the chosen one with its '/'.
    script_->File(CP850("Standardpfad für Datenfiles auswählen").c_str(), File("Daten/Filename"));
    pm::Click(Browse(dialog, 1));
    RunPending();
    EXPECT_EQ(WinQueryWindowString(Entry(dialog, 1)), File("Daten") + "/");
    Picture(dialog, "options_default_paths");
    Press(dialog, ids::kOptionsOk);
    const std::vector<std::string> lines = SettingsLines();
    ASSERT_EQ(lines.size(), 15u);
    // A typed path is stored exactly as typed, without an added '/', unlike the one from Browse.
    // Row 2 was never filled and is written as "-".
    EXPECT_EQ(lines[kFirstPathLine], File("Parameter"));
    EXPECT_EQ(lines[kFirstPathLine + 1], File("Daten") + "/");
    EXPECT_EQ(lines[kFirstPathLine + 2], "-"); // an empty export path
    EXPECT_EQ(lines[kFirstPathLine + 3], File("Filme"));

    // The first round cancels, the second uses Esc. Each round opens the dialog anew and must find
    // the stored path, so the second also shows that the first left nothing behind.
    for (bool escape : {false, true}) {
        dialog = Open(ids::kCmdDefaultPaths);
        EXPECT_EQ(WinQueryWindowString(Entry(dialog, 0)), File("Parameter"));
        pm::TypeText(Entry(dialog, 0), "/anderswo");
        if (escape) {
            pm::PressKey(dialog, KC_VIRTUALKEY, 0, VK_ESC);
            ASSERT_TRUE(RunUntil([&] { return OpenDialog(ids::kDlgOptions) == 0; }));
        } else {
            Press(dialog, ids::kOptionsCancel);
        }
        EXPECT_EQ(std::string(pc_->DEFAULT_PATHS[0]), File("Parameter"));
    }
}

// OK on a full disk: the message field says so in the batch run's words, and the settings file
// keeps what it held.
TEST_F(Options, OkOnAFullDiskSaysTheSettingsFileWasNotWritten)
{
    Start();
    HWND dialog = Open(ids::kCmdDefaultPaths);
    // This first OK makes sure that a settings file exists, whose bytes can be compared after the
    // failed write.
    Press(dialog, ids::kOptionsOk);
    const std::string before = FileBytes(SettingsFile());
    ASSERT_FALSE(before.empty());
    dialog = Open(ids::kCmdDefaultPaths);
    pm::TypeText(Entry(dialog, 0), File("Parameter"));
    {
        // A limit of 10 on the file size plays the full disk. It holds for this one OK only, so
        // the picture below can be written again.
        const FileSizeLimit full(10);
        // The dialog must close and free the lock even though the file could not be written.
        Press(dialog, ids::kOptionsOk);
    }
    EXPECT_TRUE(MessageFieldHolds("Die Datei " + SettingsFile() + " konnte nicht geschrieben werden!"))
        << MessageField();
    EXPECT_TRUE(MessageFieldHolds(CP850("Die bisherige Datei ").c_str() + SettingsFile() +
                                  CP850(" bleibt unverändert.").c_str()));
    EXPECT_EQ(FileBytes(SettingsFile()), before);
    Picture(MenuFrame(), "options_settings_not_written");
}

TEST_F(Options, ProgramCallsKeepTheirWordsAndBrowseStartsInTheProgramsFolder)
{
    Start();
    HWND dialog = Open(ids::kCmdProgramCalls);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(WinQueryWindowString(dialog), "Optionen: Programmaufrufe");
    EXPECT_EQ(WinQueryWindowString(WinWindowFromID(dialog, ids::kOptionsFirstGroup)), "Ghostview");
    // The call is 21 + 280 = 301 characters long and must pass through the entry field and the
    // settings file without being cut.
    const std::string longCall = "/usr/bin/gv -scale 2 " + std::string(280, 'x');
    pm::TypeText(Entry(dialog, 0), longCall);
    pm::TypeText(Entry(dialog, 2), "/usr/bin/lpr -P farbe");
    Picture(dialog, "options_program_calls");
    Press(dialog, ids::kOptionsOk);
    EXPECT_EQ(SettingsLines()[kFirstCallLine], longCall);
    EXPECT_EQ(SettingsLines()[kFirstCallLine + 2], "/usr/bin/lpr -P farbe");

    // The stored call, not the text being edited, names the start folder; a program whose path
    // holds a blank becomes one quoted word.
    dialog = Open(ids::kCmdProgramCalls);
    pm::TypeText(Entry(dialog, 2), "/opt/anders/lpr");
    script_->File(CP850("Programmaufruf für Druckbefehl 1 auswählen").c_str(), "/opt/Mein Druck/lpr");
    pm::Click(Browse(dialog, 2));
    RunPending();
    // The stored call is "/usr/bin/lpr -P farbe", so the dialog must start in "/usr/bin/", not in
    // the "/opt/anders/" just typed.
    EXPECT_TRUE(script_->Asked().back().text.starts_with("/usr/bin/")) << script_->Asked().back().text;
    EXPECT_EQ(WinQueryWindowString(Entry(dialog, 2)), "'/opt/Mein Druck/lpr'");
    Press(dialog, ids::kOptionsOk);
    EXPECT_EQ(std::string(pc_->PROGRAM_CALLS[2]), "'/opt/Mein Druck/lpr'");
}

TEST_F(Options, RereadingTheSettingsTakesPathsAndCallsButNotTheHistory)
{
    // The program starts from a complete set of 15 lines; one history entry, one path and one call
    // are then changed behind its back.
    Start({}, std::vector<std::string>{"/a.bpr", "<leer>", "<leer>", "<leer>", "<leer>", "<leer>", "/p", "-", "-", "-",
                                       "gv", "-", "-", "-", "1 0 1 0 0"});
    std::vector<std::string> lines = SettingsLines();
    lines[0] = "/anders.bpr";
    lines[6] = "/neu";
    lines[10] = "gv -x";
    {
        // The block closes the stream, so the lines are really in the file before the program
        // rereads it.
        std::ofstream ini(SettingsFile());
        for (const std::string& line : lines)
            ini << line << '\n';
    }
    ChooseMenu(ids::kCmdRereadSettings);
    EXPECT_STREQ(pc_->DEFAULT_PATHS[0], "/neu");
    EXPECT_STREQ(pc_->PROGRAM_CALLS[0], "gv -x");
    EXPECT_STREQ(pc_->HISTORY[0], "/a.bpr");
}

} // namespace

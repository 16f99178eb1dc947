// The settings file: reading its 15 positional lines, the writer's format, the round trip, and
// two processes writing at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/os2/codepage850.h"
#include "quendal/engine/files/history.h"
#include "quendal/engine/support/record_fields.h"
#include "quendal/engine/files/settings_file.h"
#include "tests/common/file_permissions.h"
#include "tests/common/temporary_folder.h"

namespace {

// Checks the settings text in memory, then whole files shared by several runs, and last the
// history list on its own. PlotControl carries the values, and its SETTINGS_FILE must name the
// file before a read or a write. What a run read is the base of its later write, which puts only
// that run's changes on the file's present content. Children made by fork leave through _exit and
// report by their exit status, because a gtest failure in a child does not reach the parent. Tests
// of permissions change a mode around one call and restore it at once.
const std::string kFourteenLines = "/data/a.bpr\n<leer>\n-\n/data/b c.bpr\n<leer>\n<leer>\n"
                                   "/param files/\n-\n/exports\n/fli\n"
                                   "gv -scale 2\n-\nlpr -P laser\n-\n";

// A "-" in the file stands for an empty entry. The third history line is read as empty and written
// back as "<leer>", while empty folders and program calls are written as "-" again. With no
// fifteenth line the flags keep 1 0 1 0 0.
TEST(SettingsFileTest, FourteenLinesKeepTheFlagDefaults)
{
    PlotControl pc;
    ParseSettings(kFourteenLines, pc);
    EXPECT_STREQ(pc.HISTORY[0], "/data/a.bpr");
    EXPECT_STREQ(pc.HISTORY[1], "<leer>");
    EXPECT_STREQ(pc.HISTORY[2], "");
    EXPECT_STREQ(pc.HISTORY[3], "/data/b c.bpr");
    EXPECT_STREQ(pc.DEFAULT_PATHS[0], "/param files/");
    EXPECT_STREQ(pc.DEFAULT_PATHS[1], "");
    EXPECT_STREQ(pc.PROGRAM_CALLS[0], "gv -scale 2");
    EXPECT_STREQ(pc.PROGRAM_CALLS[1], "");
    EXPECT_STREQ(pc.PROGRAM_CALLS[2], "lpr -P laser");
    EXPECT_EQ(pc.MESSAGE_LOG->ShowInfos(), 1);
    EXPECT_EQ(pc.TABBED_NOTEBOOKS, 0);
    EXPECT_EQ(pc.LAYOUT_MODE, 1);
    EXPECT_EQ(pc.WARN_OVERWRITE, 0);
    EXPECT_EQ(pc.MESSAGE_LOG->AutoClose(), 0);
    // Written again, the file has all 15 lines.
    EXPECT_EQ(FormatSettings(pc), "/data/a.bpr\n<leer>\n<leer>\n/data/b c.bpr\n<leer>\n<leer>\n"
                                  "/param files/\n-\n/exports\n/fli\n"
                                  "gv -scale 2\n-\nlpr -P laser\n-\n1 0 1 0 0\n");
}

TEST(SettingsFileTest, FlagLineValues)
{
    struct Case {
        const char* line;
        // The fields stand in the order of the numbers on the flag line.
        int infos, tabbed, layout, warn, autoClose;
    };
    // A number other than 0 counts as 1, even -4 or one too large for an integer. Reading stops at
    // the first thing that is not a number: "0 x 0 1 1" gives 0 for the infos and leaves the other
    // four at their defaults, though valid numbers follow. "1 2" likewise leaves the last three
    // alone.
    const Case cases[] = {
        {"0 1 0 1 1", 0, 1, 0, 1, 1},
        {"1 2", 1, 1, 1, 0, 0},
        {"0 x 0 1 1", 0, 0, 1, 0, 0},
        {"", 1, 0, 1, 0, 0},
        {"99999999999999999999 -4 0 0 7", 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // A new block for each line, so that a flag the line does not reach shows its default and
        // not the value of the case before.
        PlotControl pc;
        ParseSettings(kFourteenLines + c.line + "\n", pc);
        EXPECT_EQ(pc.MESSAGE_LOG->ShowInfos(), c.infos) << c.line;
        EXPECT_EQ(pc.TABBED_NOTEBOOKS, c.tabbed) << c.line;
        EXPECT_EQ(pc.LAYOUT_MODE, c.layout) << c.line;
        EXPECT_EQ(pc.WARN_OVERWRITE, c.warn) << c.line;
        EXPECT_EQ(pc.MESSAGE_LOG->AutoClose(), c.autoClose) << c.line;
    }
}

// Entries that are too long are treated in two ways: a history entry of 600 characters or a folder
// of 300 is dropped and leaves its place empty, while a program call is cut to 509 characters. A
// carriage return before the line feed is not kept.
TEST(SettingsFileTest, LineEndsAndOverlongEntries)
{
    PlotControl pc;
    const std::string longPath(300, 'p');
    const std::string longCall(600, 'c');
    ParseSettings("/a.bpr\r\n" + std::string(600, 'h') + "\n\n\n\n\n" + longPath + "\n\n\n\n" + longCall + "\n", pc);
    EXPECT_STREQ(pc.HISTORY[0], "/a.bpr");
    EXPECT_STREQ(pc.HISTORY[1], "");
    EXPECT_STREQ(pc.DEFAULT_PATHS[0], "");
    EXPECT_EQ(std::string(pc.PROGRAM_CALLS[0]), std::string(509, 'c'));
}

TEST(SettingsFileTest, AnEntryCutAtANulKeepsNoCarriageReturn)
{
    PlotControl pc;
    // The cut at 509 characters falls just behind the carriage return, so that it becomes the last
    // character kept. It must go as well, which leaves 508.
    const std::string call = std::string(508, 'c') + "\r" + "tail";
    // The length 27 is needed because the text holds NUL bytes, at which a string built from the
    // pointer alone would end. An entry stops at its NUL, so "rest" is lost, and then both
    // carriage returns behind "/p" are taken off.
    ParseSettings(std::string("/a.bpr\r\0rest\n\n\n\n\n\n/p\r\r\0\n\n\n\n", 27) + call + "\n", pc);
    EXPECT_STREQ(pc.HISTORY[0], "/a.bpr");
    EXPECT_STREQ(pc.DEFAULT_PATHS[0], "/p");
    EXPECT_EQ(std::string(pc.PROGRAM_CALLS[0]), std::string(508, 'c'));
    PlotControl again;
    // Reading what was written must give the same text again. A carriage return left at the end of
    // an entry would be lost on this second read and break that.
    ParseSettings(FormatSettings(pc), again);
    EXPECT_EQ(FormatSettings(again), FormatSettings(pc));
}

// Takes a full block through a file and back, with a path that holds blanks, a folder with umlauts
// and a program call of the greatest length.
TEST(SettingsFileTest, WriteAndReadKeepEveryValue)
{
    TemporaryFolder folder;
    PlotControl written;
    std::snprintf(written.SETTINGS_FILE, sizeof written.SETTINGS_FILE, "%s", (folder / "quendal.ini").c_str());
    record_fields::CopyText(written.HISTORY_SPARE, kEmptyHistorySlot);
    for (auto& slot : written.HISTORY)
        record_fields::CopyText(slot, kEmptyHistorySlot);
    InsertHistoryEntry("/home/u/Meine Daten", "Plot 1.bpr", written.HISTORY);
    record_fields::CopyText(written.DEFAULT_PATHS[2], CP850("/home/u/Größen/").c_str());
    // 509 characters is the longest call that a read keeps whole.
    record_fields::CopyText(written.PROGRAM_CALLS[3], std::string(509, 'z').c_str());
    written.TABBED_NOTEBOOKS = 1;
    written.LAYOUT_MODE = 0;
    written.MESSAGE_LOG->SetAutoClose(1);
    ASSERT_TRUE(WriteSettingsFile(written));

    const std::string bytes = folder.Read(folder / "quendal.ini");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), kSettingsLineCount);
    // The folder stands in the file in the bytes of code page 850, not as UTF-8.
    EXPECT_NE(bytes.find(CP850("/home/u/Größen/\n").view()), std::string::npos);

    PlotControl read;
    std::snprintf(read.SETTINGS_FILE, sizeof read.SETTINGS_FILE, "%s", written.SETTINGS_FILE);
    ASSERT_TRUE(ReadSettingsFile(read));
    EXPECT_STREQ(read.HISTORY[0], "/home/u/Meine Daten/Plot 1.bpr");
    EXPECT_STREQ(read.HISTORY[5], "<leer>");
    EXPECT_STREQ(read.DEFAULT_PATHS[2], written.DEFAULT_PATHS[2]);
    EXPECT_STREQ(read.PROGRAM_CALLS[3], written.PROGRAM_CALLS[3]);
    EXPECT_EQ(read.TABBED_NOTEBOOKS, 1);
    EXPECT_EQ(read.LAYOUT_MODE, 0);
    EXPECT_EQ(read.MESSAGE_LOG->AutoClose(), 1);
    EXPECT_EQ(FormatSettings(read), bytes);
}

// Both calls report failure while SETTINGS_FILE is empty. With a name in a folder that does not
// exist, the write fails too and does not create the folder.
TEST(SettingsFileTest, NoSettingsFileMeansNoReadAndNoWrite)
{
    PlotControl pc;
    EXPECT_FALSE(ReadSettingsFile(pc));
    EXPECT_FALSE(WriteSettingsFile(pc));
    TemporaryFolder folder;
    std::snprintf(pc.SETTINGS_FILE, sizeof pc.SETTINGS_FILE, "%s", (folder / "none/quendal.ini").c_str());
    EXPECT_FALSE(WriteSettingsFile(pc));
}

TEST(SettingsFileTest, AFailedWriteKeepsTheOldFile)
{
    TemporaryFolder folder;
    const std::string path = folder / "quendal.ini";
    folder.Write(path, kFourteenLines);
    PlotControl pc;
    std::snprintf(pc.SETTINGS_FILE, sizeof pc.SETTINGS_FILE, "%s", path.c_str());
    ASSERT_TRUE(ReadSettingsFile(pc)); // the lock file now exists
    // In a folder without write permission no new file can be created and renamed into place, so
    // the write has to fail before it touches the old file.
    chmod(folder.path().c_str(), 0500);
    // Starts as true, so that the check below passes only if the call ran and returned false.
    bool written = true;
    const std::string refused = file_permissions::RunBoundByPermissions([&] { written = WriteSettingsFile(pc); });
    // Restored before the skip or the checks, so that the temporary folder can be cleared.
    chmod(folder.path().c_str(), 0700);
    if (!refused.empty())
        GTEST_SKIP() << "the write cannot be held to the file permissions here: " << refused;
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.Read(path), kFourteenLines);
}

// Each write holds the lock and renames a complete file into place, so a reader in between sees
// one whole version or the other.
TEST(SettingsFileTest, TwoProcessesWritingAtOnceNeverLeaveAMalformedFile)
{
    TemporaryFolder folder;
    const std::string path = folder / "quendal.ini";
    // Both processes build their blocks here, and the two differ only in the first program call. A
    // file that mixes both versions or is cut short therefore equals neither of the expected
    // texts.
    auto settingsFor = [&](const char* call) {
        auto pc = std::make_unique<PlotControl>();
        std::snprintf(pc->SETTINGS_FILE, sizeof pc->SETTINGS_FILE, "%s", path.c_str());
        for (auto& slot : pc->HISTORY)
            record_fields::CopyText(slot, (folder / "history entry with blanks.bpr").c_str());
        record_fields::CopyText(pc->PROGRAM_CALLS[0], call);
        return pc;
    };
    constexpr int kWrites = 150;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto pc = settingsFor("child viewer --a");
        int failures = 0;
        // The child counts its failures and turns them into the exit status, which is all that the
        // parent gets to see.
        for (int i = 0; i < kWrites; ++i)
            failures += WriteSettingsFile(*pc) ? 0 : 1;
        // Leaves without running destructors. A normal return would let the child remove the
        // folder that the parent still uses and go on with the remaining tests.
        _exit(failures == 0 ? 0 : 1);
    }
    auto mine = settingsFor("parent viewer --b");
    const std::string childText = FormatSettings(*settingsFor("child viewer --a"));
    const std::string parentText = FormatSettings(*mine);
    int malformed = 0;
    for (int i = 0; i < kWrites; ++i) {
        EXPECT_TRUE(WriteSettingsFile(*mine));
        // The child may have written between the parent's write and this read, so either whole
        // version is right.
        const std::string seen = folder.Read(path);
        if (seen != childText && seen != parentText)
            ++malformed;
    }
    int status = 0;
    // Waits before the test ends, since the folder must outlast the child's last write.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(malformed, 0);
}

// Stands for the start of a run: the block it returns has read the file and remembers those values
// as the base for its next write. The spare history entry is set by hand to the text that the
// start-up leaves in it.
std::unique_ptr<PlotControl> ReaderOf(const std::string& path)
{
    auto pc = std::make_unique<PlotControl>();
    std::snprintf(pc->SETTINGS_FILE, sizeof pc->SETTINGS_FILE, "%s", path.c_str());
    record_fields::CopyText(pc->HISTORY_SPARE, kEmptyHistorySlot);
    EXPECT_TRUE(ReadSettingsFile(*pc));
    return pc;
}

// Runs that overlap each read the file at their start and write it at their end: each write makes
// its own changes on what the file holds by then, and a value it left alone keeps the other run's.
TEST(SettingsFileTest, RunsThatOverlapKeepEachOthersChanges)
{
    TemporaryFolder folder;
    const std::string path = folder.Write("quendal.ini", "/d/old1.bpr\n/d/old2.bpr\n<leer>\n<leer>\n<leer>\n<leer>\n"
                                                         "-\n-\n-\n-\nviewer\n-\nlpr\n-\n1 0 1 0 0\n");
    // Both runs read before either one writes, so the second knows nothing of the first one's
    // changes when it writes.
    auto first = ReaderOf(path);
    auto second = ReaderOf(path);

    InsertIntoHistory(*first, "/d", "a.bpr");
    record_fields::CopyText(first->DEFAULT_PATHS[2], "/exporte");
    RemoveFromHistory(*second, "/d/old1.bpr");
    InsertIntoHistory(*second, "/d", "b.bpr");
    second->TABBED_NOTEBOOKS = 1;

    ASSERT_TRUE(WriteSettingsFile(*first));
    ASSERT_TRUE(WriteSettingsFile(*second));
    // The second write starts from the list a, old1, old2 that the first one left, takes out old1
    // and puts b in front, which gives b, a, old2. The folder comes from the first run, and the
    // second 1 among the flags from the second run.
    const std::string both = "/d/b.bpr\n/d/a.bpr\n/d/old2.bpr\n<leer>\n<leer>\n<leer>\n"
                             "-\n-\n/exporte\n-\nviewer\n-\nlpr\n-\n1 1 1 0 0\n";
    EXPECT_EQ(folder.Read(path), both);
    // The writer's own list is the merged one now, as the file menu shows it.
    EXPECT_STREQ(second->HISTORY[1], "/d/a.bpr");

    // A later write of the first run keeps what the second one wrote meanwhile, and what the
    // first one wrote itself; it changes only what it changed since.
    InsertIntoHistory(*first, "/d", "c.bpr");
    first->WARN_OVERWRITE = 1;
    ASSERT_TRUE(WriteSettingsFile(*first));
    // The entry a.bpr, which the first run added before its earlier write, is not put in front
    // again. Only c.bpr is new since then, so a.bpr stays behind the second run's b.bpr.
    EXPECT_EQ(folder.Read(path), "/d/c.bpr\n/d/b.bpr\n/d/a.bpr\n/d/old2.bpr\n<leer>\n<leer>\n"
                                 "-\n-\n/exporte\n-\nviewer\n-\nlpr\n-\n1 1 1 1 0\n");

    // Of a value that both runs changed, the later write's stays.
    record_fields::CopyText(second->PROGRAM_CALLS[0], "other");
    ASSERT_TRUE(WriteSettingsFile(*second));
    record_fields::CopyText(first->PROGRAM_CALLS[0], "viewer --x");
    ASSERT_TRUE(WriteSettingsFile(*first));
    // Index 10 is the first program call, after six history lines and four folders.
    EXPECT_EQ(folder.Lines(path).at(10), "viewer --x");
}

// Six processes (the history's length), each one reading the file, putting its own file first and writing it back:
// all six names are kept, however the reads and writes interleave.
TEST(SettingsFileTest, ProcessesThatReadAndWriteAtOnceLoseNoHistoryEntry)
{
    TemporaryFolder folder;
    // The file exists but is empty, so each run's read succeeds and its list starts without names.
    const std::string path = folder.Write("quendal.ini", "");
    constexpr int kRuns = 6;
    std::vector<pid_t> children;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto pc = ReaderOf(path);
            usleep(20000); // every run reads before any of them writes
            InsertIntoHistory(*pc, "/d", ("run" + std::to_string(run) + ".bpr").c_str());
            // The child must end here, or it would go on with the loop and start children of its
            // own.
            _exit(WriteSettingsFile(*pc) ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<std::string> history = folder.Lines(path);
    // A check that stops the test, because a shorter list would be filled up with empty strings by
    // the resize below.
    ASSERT_EQ(history.size(), static_cast<std::size_t>(kSettingsLineCount));
    history.resize(kRuns);
    // Which run wrote last is left to chance, so the names are compared without regard to their
    // order. Six names just fill the list; a seventh would push one out.
    std::sort(history.begin(), history.end());
    EXPECT_EQ(history, (std::vector<std::string>{"/d/run0.bpr", "/d/run1.bpr", "/d/run2.bpr", "/d/run3.bpr",
                                                 "/d/run4.bpr", "/d/run5.bpr"}));
}

// A settings file kept elsewhere (a folder of dotfiles) and linked into the settings folder: the
// file it points to is written, keeps its permissions, and the link stays.
TEST(SettingsFileTest, ALinkedSettingsFileIsWrittenThroughItsLink)
{
    TemporaryFolder folder;
    const std::string target = folder.Write("dotfiles/quendal.ini", kFourteenLines);
    // 0640 differs from the 0644 that a new file usually gets, so a file put in place without
    // taking over the mode would show.
    chmod(target.c_str(), 0640);
    const std::string link = folder / "config/quendal.ini";
    std::filesystem::create_directories(folder / "config");
    // The link is relative and is resolved from its own folder, config, not from the current
    // folder of the test.
    ASSERT_EQ(symlink("../dotfiles/quendal.ini", link.c_str()), 0);
    auto pc = ReaderOf(link);
    InsertIntoHistory(*pc, "/d", "neu.bpr");
    ASSERT_TRUE(WriteSettingsFile(*pc));

    // A rename onto the path in SETTINGS_FILE itself would replace the link by a plain file and
    // leave the target as it was.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(folder.Lines(target).at(0), "/d/neu.bpr");
    struct stat info { };
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // The mask takes off the bits for the file type, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        left.push_back(entry.path().lexically_relative(folder.path()).string());
    std::sort(left.begin(), left.end());
    // The full list shows that no temporary file stays behind in either folder, and that the lock
    // file lies beside the link, not beside the file it points to.
    EXPECT_EQ(left, (std::vector<std::string>{"config", "config/quendal.ini", "config/quendal.ini.lock", "dotfiles",
                                              "dotfiles/quendal.ini"}));
}

// Whether a run can write its settings file: the lock file and the file's own folder (a link
// followed) must both take a write.
TEST(SettingsFileTest, WhetherTheSettingsFileCanBeWritten)
{
    struct Case {
        const char* what;
        const char* settingsFile;
        const char* readOnly; // a folder that may only be read, or ""
        bool writable;
    };
    // The last two cases differ only in the lock file. In "linked" it is already there and can be
    // opened for writing although the folder takes no new file, and the target's folder may be
    // written, so the answer is yes. In "bare" it would have to be created, which the folder
    // refuses.
    const Case cases[] = {
        {"a folder that may be written", "config/quendal.ini", "", true},
        {"a folder that may only be read", "config/quendal.ini", "config", false},
        {"a link into a folder that may only be read", "linked/quendal.ini", "dotfiles", false},
        {"a link from a folder that may only be read, its lock file there", "linked/quendal.ini", "linked", true},
        {"a link from a folder that may only be read, no lock file", "bare/quendal.ini", "bare", false},
    };
    for (const Case& c : cases) {
        // The whole layout is built anew for each case, so a lock file made by one check cannot
        // change the answer of the next.
        TemporaryFolder folder;
        folder.Write("config/quendal.ini", kFourteenLines);
        folder.Write("config/quendal.ini.lock", "");
        folder.Write("dotfiles/quendal.ini", kFourteenLines);
        folder.Write("linked/quendal.ini.lock", "");
        std::filesystem::create_directories(folder / "bare");
        ASSERT_EQ(symlink((folder / "dotfiles/quendal.ini").c_str(), (folder / "linked/quendal.ini").c_str()), 0);
        ASSERT_EQ(symlink((folder / "dotfiles/quendal.ini").c_str(), (folder / "bare/quendal.ini").c_str()), 0);
        PlotControl pc;
        std::snprintf(pc.SETTINGS_FILE, sizeof pc.SETTINGS_FILE, "%s", (folder / c.settingsFile).c_str());
        const std::string readOnly = *c.readOnly != '\0' ? folder / c.readOnly : std::string();
        if (!readOnly.empty())
            chmod(readOnly.c_str(), 0500);
        // Starts as the opposite of what is expected, so that the case passes only if the call
        // really stored its answer.
        bool writable = !c.writable;
        const std::string refused =
            file_permissions::RunBoundByPermissions([&] { writable = SettingsFileWritable(pc); });
        // The mode goes back before the skip can leave the loop, as the folder is cleared at the
        // end of each pass.
        if (!readOnly.empty())
            chmod(readOnly.c_str(), 0700);
        if (!refused.empty())
            GTEST_SKIP() << "the check cannot be held to the file permissions here: " << refused;
        EXPECT_EQ(writable, c.writable) << c.what;
    }
}

TEST(HistoryTest, InsertAndRemove)
{
    HistorySlots h{};
    const char* names[] = {"/a", "/b", "/c", "/d", "/e", "/f"};
    for (int i = 0; i < kHistorySlots; ++i)
        std::snprintf(h[i], sizeof h[i], "%s", names[i]);
    auto list = [&h] {
        std::string text;
        for (const auto& slot : h)
            text += std::string(slot) + " ";
        return text;
    };
    // A folder that already ends in a slash gets no second one, so this is "/c". The list holds it
    // already, so it moves to the front and is not entered twice.
    InsertHistoryEntry("/", "c", h);
    EXPECT_EQ(list(), "/c /a /b /d /e /f ");
    // A new name in a full list pushes out the last one, here "/f".
    InsertHistoryEntry("/", "g", h);
    EXPECT_EQ(list(), "/g /c /a /b /d /e ");
    // With an empty folder the name is taken as the whole path. "/g" is at the front already, so
    // nothing moves.
    InsertHistoryEntry("", "/g", h);
    EXPECT_EQ(list(), "/g /c /a /b /d /e ");
    // The entries behind the removed one move up, and the last place gets the given filler.
    RemoveHistoryEntry("/a", h, kEmptyHistorySlot);
    EXPECT_EQ(list(), "/g /c /b /d /e <leer> ");
    // A name that is not in the list leaves it as it is, the filler included.
    RemoveHistoryEntry("/x", h, kEmptyHistorySlot);
    EXPECT_EQ(list(), "/g /c /b /d /e <leer> ");
    InsertHistoryEntry("/Daten", "X.BPR", h);
    EXPECT_STREQ(h[0], "/Daten/X.BPR");
    // A path too long for a slot is not entered, not even shortened, and the front entry stays.
    InsertHistoryEntry(std::string(600, 'd').c_str(), "x", h);
    EXPECT_STREQ(h[0], "/Daten/X.BPR");
}

} // namespace

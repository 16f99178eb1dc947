// Whole-program exports on awkward targets and inputs: a full disk, device nodes and FIFOs,
// symbolic links, the plot's own files as targets, names that look like options, aborts and
// signals, animations onto old files, and runs that draw nothing. Checked with md5sum, stat,
// Ghostscript, netpbm and ffprobe.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "program_run.h"
#include "tests/common/file_permissions.h"
#include "tests/common/mount_namespace.h"
#include "tests/common/wait_until.h"

namespace fs = std::filesystem;
using e2e::RunResult;

namespace {

using e2e::ReadFile;
using e2e::WriteFile;

// Runs the export program as a process of its own and judges it by exit status, messages and what
// lies on disk afterwards. The fixture makes the example plots anew in a temporary folder for
// every test; relative names and the settings folder resolve there, so a test may spoil plots,
// data or settings freely. Around it stand a tmpfs that can be filled, a start without waiting for
// signal tests, and a search for leftover partial files. The tests that need a mount hand
// themselves to a helper when not run as root, and skip if that fails.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Every name below a folder that holds ".part": what an export must never leave behind.
std::vector<std::string> PartialsBelow(const fs::path& folder)
{
    // Returns the paths and not a count, so that a failed comparison with an empty list prints
    // what was left. The match is on the last part of each path, files and folders alike; a
    // ".part" in the name of a parent folder does not mark everything inside it.
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (Contains(entry.path().filename().string(), ".part"))
            found.push_back(entry.path().string());
    return found;
}

// A small tmpfs, filled to a few kilobytes below its size. Root only (a namespace's root will do).
class FullDisk {
public:
    // Mounts at once and reports failure through Mounted() instead of failing the test, so callers
    // must ask before they fill or use the disk. While the mount stands, it hides whatever the
    // folder held before.
    explicit FullDisk(const fs::path& where) : where_(where)
    {
        // The mount point has to exist before mount runs; a folder that is already there is no
        // error.
        fs::create_directories(where_);
        mounted_ =
            std::system(("mount -t tmpfs -o size=256k tmpfs '" + where_.string() + "' 2>/dev/null").c_str()) == 0;
    }
    ~FullDisk()
    {
        // Unmounts just what this object mounted. The objects are locals of a test while the
        // temporary folder is a member of the fixture, so the unmount comes before the folder is
        // destroyed.
        if (mounted_)
            std::system(("umount '" + where_.string() + "'").c_str());
    }
    // A copy would unmount the same folder a second time.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Mounted() const { return mounted_; }
    // Leaves `room` bytes free.
    void Fill(std::size_t room) const
    {
        struct statvfs info { };
        statvfs(where_.c_str(), &info);
        // Free space is the count of available blocks times the block size. With 60 free blocks of
        // 4096 bytes that is 245760; for a room of 8192 the filler becomes 237568 bytes long.
        const std::size_t free = static_cast<std::size_t>(info.f_bavail) * info.f_frsize;
        // The sizes are unsigned: without the comparison, a room larger than the free space would
        // wrap round to a huge length. In that case the filler is an empty file. Tests that list
        // the folder must expect the name "filler".
        WriteFile(where_ / "filler", std::string(free > room ? free - room : 0, 'f'));
    }

private:
    fs::path where_;
    // Decides both whether a test skips and whether the destructor unmounts.
    bool mounted_ = false;
};

class ExportRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so the tests may take the
        // example files for granted.
        const RunResult made = e2e::Run({e2e::MakeExamples(), work_.path().string()}, work_.path());
        ASSERT_EQ(made.status, 0) << made.err;
    }

    // quendal with the examples' folder as working folder; relative names land there.
    RunResult Quendal(std::vector<std::string> arguments, int seconds = 120) const
    {
        // The vector is the method's own copy, so putting the program's path in front leaves the
        // caller's arguments as they were.
        arguments.insert(arguments.begin(), e2e::Quendal());
        return e2e::Run(arguments, work_.path(), seconds);
    }
    RunResult Tool(const std::vector<std::string>& argv) const { return e2e::Run(argv, work_.path()); }
    std::string Md5(const fs::path& file) const
    {
        // md5sum prints the checksum, blanks and the name; the text before the first blank is the
        // checksum. Without any output the result is an empty string.
        const std::string out = Tool({"/usr/bin/md5sum", file.string()}).out;
        return out.substr(0, out.find(' '));
    }
    std::string Stat(const fs::path& file) const
    {
        // File type, inode number and the device's major and minor number in one string. A node
        // that was replaced by a file, or by another node of the same kind, gives a different
        // string.
        return Tool({"/usr/bin/stat", "-c", "%F %i %t:%T", file.string()}).out;
    }
    bool RendersInGhostscript(const fs::path& file) const
    {
        // The bbox device interprets the whole file but draws no picture, so the exit status alone
        // tells whether Ghostscript could read it.
        return Tool({"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", file.string()}).status ==
               0;
    }
    std::string PnmFile(const fs::path& file) const { return Tool({"/usr/bin/pnmfile", file.string()}).out; }
    fs::path Settings() const { return work_.path() / ".config" / "quendal"; }
    // The settings file with program call 1 (the JPEG command file) set to `flendar`.
    void UseFlendar(const fs::path& flendar) const
    {
        fs::create_directories(Settings());
        std::ofstream ini(Settings() / "quendal.ini");
        // The entry is found by its position: eleven placeholder lines put the path on the
        // twelfth, and two more placeholders make fourteen lines in all. A line more or fewer here
        // would set another entry.
        for (int line = 0; line < 11; ++line)
            ini << "-\n";
        ini << flendar.string() << "\n-\n-\n";
    }
    fs::path Script(const std::string& name, const std::string& body) const
    {
        const fs::path script = work_.File(name);
        WriteFile(script, "#!/bin/sh\n" + body);
        // A newly written file is not executable. This sets read, write and execute for the owner
        // and clears the rights of everyone else.
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }

    TemporaryFolder work_;
};

// Runs quendal without waiting, its output thrown away: its process id.
pid_t StartQuendal(const fs::path& folder, const std::vector<std::string>& arguments)
{
    // The caller owns the process and has to collect it with waitpid.
    std::vector<std::string> argv{e2e::Quendal()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return e2e::Start(argv, folder, "/dev/null", "/dev/null");
}

// A reader still waiting for a writer (the program never opened the FIFO) gets an end of file.
void ReleaseReader(const fs::path& fifo)
{
    // With O_NONBLOCK this open fails at once when nobody has the FIFO open for reading, so it
    // cannot hang after a normal export. If a reader is still blocked in its own open, this one
    // wakes it and the close gives it the end of file; otherwise joining the reader's thread would
    // wait forever.
    const int end = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (end >= 0)
        close(end);
}

bool WaitForFile(const fs::path& file, int seconds)
{
    // Polls every 20 ms until the file exists or the time is up. Existence is the whole condition;
    // the contents are not looked at.
    return wait_until::Until([&] { return fs::exists(file); }, std::chrono::seconds(seconds),
                             [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
}

} // namespace

// The full disk holds the target, or the settings folder with the temporary PostScript file of
// a JPEG export and the frames of an animation. The converters name the reason themselves, on
// either of their outputs (Ghostscript reports on standard output).
TEST_F(ExportRules, AFullDiskFailsTheExportAndKeepsTheOldFile)
{
    // Mounting needs root. An empty answer from the helper means that the test was run again with
    // the needed rights, so this process returns without running the body; any other answer is the
    // reason for the skip.
    if (geteuid() != 0) {
        if (const std::string why = mount_namespace::RunCurrentTestAsRoot(); !why.empty())
            GTEST_SKIP() << why;
        return;
    }
    // Which folder the small tmpfs is mounted on; the other one stays on the ordinary disk, so the
    // failure has a single cause.
    enum class Full { Target, Settings };
    struct Case {
        std::vector<std::string> options;
        std::string file;
        Full full;
        // Every one of these texts must appear somewhere in the run's joined output. The German
        // reason comes with files the program writes itself, the English one with files a
        // converter writes.
        std::vector<std::string> says;
    };
    const std::string disk_full = "Der Datenträger ist voll.", no_space = "No space left on device";
    const std::vector<Case> cases = {
        {{"cartesian.bpr", "-dev", "psc"},
         "q.eps",
         Full::Target,
         {"q.eps konnte nicht geschrieben werden!", disk_full}},
        {{"cartesian.bpr", "-dev", "ppm"},
         "q.ppm",
         Full::Target,
         {"q.ppm konnte nicht geschrieben werden!", disk_full}},
        {{"cartesian.bpr", "-dev", "jpegc"}, "q.jpg", Full::Target, {"q.jpg wurde nicht erzeugt!", no_space}},
        {{"complex.bpr", "-animate", "2", "-dev", "ppm"},
         "q.fli",
         Full::Target,
         {"q.fli konnte nicht erstellt werden!", no_space}},
        {{"cartesian.bpr", "-dev", "jpegc"},
         "q.jpg",
         Full::Settings,
         {".ps konnte nicht geschrieben werden!", disk_full, "q.jpg wurde nicht erzeugt!"}},
        {{"complex.bpr", "-animate", "2", "-dev", "ppm"},
         "q.fli",
         Full::Settings,
         {"01.ppm konnte nicht geschrieben werden!", disk_full, "q.fli konnte nicht erstellt werden!"}},
        {{"complex.bpr", "-animate", "2", "-dev", "jpegc"},
         "q.fli",
         Full::Settings,
         {".ps konnte nicht geschrieben werden!", disk_full, "q.fli konnte nicht erstellt werden!"}},
    };
    for (const Case& c : cases) {
        const std::string what = c.file + (c.full == Full::Target ? " on a full disk" : " with a full settings folder");
        // Made even when the target's disk is the full one, because the folder is listed at the
        // end of each case.
        fs::create_directories(Settings());
        // Lives for one pass of the loop: it is unmounted before the next case mounts again, often
        // on the same folder.
        const FullDisk disk(c.full == Full::Target ? fs::path(work_.File("full")) : Settings());
        if (!disk.Mounted())
            GTEST_SKIP() << "mount -t tmpfs failed";
        const fs::path target = (c.full == Full::Target ? fs::path(work_.File("full")) : work_.path()) / c.file;
        // Written before the disk is filled, so that the old file has its space and the room left
        // over is measured after it.
        WriteFile(target, std::string(4096, 'o'));
        // Leaves a little room, so that a file can still be begun and the export fails while
        // writing, the point at which a partial file could be left behind.
        disk.Fill(8192);
        const std::string old = Md5(target);
        std::vector<std::string> arguments = c.options;
        // The target is given as an absolute path, and the messages checked below must repeat it
        // in that form.
        arguments.insert(arguments.end(), {"-o", target.string()});
        const RunResult run = Quendal(arguments);
        EXPECT_EQ(run.status, 1) << what << "\n" << run.err;
        for (const std::string& line : c.says)
            EXPECT_TRUE(Contains(run.out + run.err, line)) << what << ": " << line << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, "Die bisherige Datei " + target.string() + " bleibt unverändert.")) << run.err;
        EXPECT_FALSE(Contains(run.err, "File " + target.string() + " wurde exportiert")) << run.err;
        EXPECT_EQ(Md5(target), old) << what;
        EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{}) << what;
        // The disk is still mounted here, so in the settings cases this lists the tmpfs itself;
        // that is why the filler is among the allowed names. A temporary PostScript file, a frame
        // or a list would fail the check.
        for (const auto& entry : fs::directory_iterator(Settings())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "quendal.ini" || name == "quendal.ini.lock" || name == "filler")
                << what << ": " << name;
        }
        // In the settings cases the target lies in the working folder and would outlast the
        // unmount.
        fs::remove(target);
    }
}

// The settings message is on standard error; the export that was made decides the status.
TEST_F(ExportRules, ASettingsFileOnAFullDiskIsToldAndTheExportStands)
{
    if (geteuid() != 0) {
        if (const std::string why = mount_namespace::RunCurrentTestAsRoot(); !why.empty())
            GTEST_SKIP() << why;
        return;
    }
    // Covers the parent of the settings folder, while the target lies outside it: the settings
    // cannot be saved, but the export has all the space it needs.
    const FullDisk disk(work_.path() / ".config");
    if (!disk.Mounted())
        GTEST_SKIP() << "mount -t tmpfs failed";
    disk.Fill(0);
    const RunResult run = Quendal({"cartesian.bpr", "-dev", "ppm", "-o", "q.ppm"});
    EXPECT_EQ(run.status, 0) << run.err;
    // One string across the line break: the reason has to follow directly on the line that names
    // the file.
    EXPECT_TRUE(Contains(run.err, "quendal.ini konnte nicht geschrieben werden!\nDer Datenträger ist voll."))
        << run.err;
    EXPECT_TRUE(Contains(PnmFile(work_.File("q.ppm")), "PPM raw, 640 by 480")); // the export itself was made
}

// An ordinary target may be replaced by a finished new file, but doing that to a device or FIFO
// would put a plain file in its place. So the node must be the same one after the export, and a
// FIFO's reader must receive the complete picture.
TEST_F(ExportRules, DeviceNodesAndFifosAreWrittenInPlace)
{
    const fs::path device = e2e::CharacterDevice(work_, "null", 3);
    const std::string null = Stat(device);
    for (const auto& options : std::vector<std::vector<std::string>>{{"cartesian.bpr", "-dev", "psc"},
                                                                     {"cartesian.bpr", "-dev", "ppm"},
                                                                     {"cartesian.bpr", "-dev", "jpegc"},
                                                                     {"complex.bpr", "-animate", "2", "-dev", "ppm"}}) {
        std::vector<std::string> arguments = options;
        arguments.insert(arguments.end(), {"-o", device.string()});
        const RunResult run = Quendal(arguments);
        // The third argument tells the cases apart in a failure message: psc, ppm and jpegc for
        // the single plots, 2 for the animation.
        EXPECT_EQ(run.status, 0) << options[2] << "\n" << run.err;
        EXPECT_EQ(Stat(device), null) << options[2];
    }

    const fs::path fifo = work_.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const char* device : {"psc", "ppm"}) {
        std::string received;
        // Opening a FIFO blocks until the other end is opened too, so the reader needs a thread of
        // its own, started before the run.
        std::thread reader([&] { received = ReadFile(fifo); });
        const RunResult run = Quendal({"cartesian.bpr", "-dev", device, "-o", fifo.string()});
        // The release has to come before the join, in case the program never opened the FIFO. The
        // received text may be read only after the join, when the thread no longer writes to it.
        ReleaseReader(fifo);
        reader.join();
        EXPECT_EQ(run.status, 0) << run.err;
        WriteFile(work_.File("received"), received);
        if (std::string(device) == "psc")
            EXPECT_TRUE(RendersInGhostscript(work_.File("received")));
        else
            EXPECT_TRUE(Contains(PnmFile(work_.File("received")), "PPM raw, 640 by 480"));
        EXPECT_TRUE(fs::is_fifo(fifo));
    }
    EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{});
}

// The export must go to the file that the link names, leaving the link itself and its text alone.
// The three devices cover PostScript, PPM and the JPEG conversion.
TEST_F(ExportRules, ALinkIsFollowedAndStays)
{
    for (const auto& [device, name] : std::vector<std::pair<std::string, std::string>>{
             {"psc", "real.eps"}, {"ppm", "real.ppm"}, {"jpegc", "real.jpg"}}) {
        WriteFile(work_.File(name), "old");
        // The link holds a bare name, which is resolved from the folder of the link; the same text
        // must be read back after the export.
        fs::create_symlink(name, work_.File("link-" + name));
        const RunResult run = Quendal({"cartesian.bpr", "-dev", device, "-o", "link-" + name});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(work_.File("link-" + name))) << name;
        EXPECT_EQ(fs::read_symlink(work_.File("link-" + name)), name);
        EXPECT_NE(ReadFile(work_.File(name)), "old") << name;
    }
    EXPECT_TRUE(RendersInGhostscript(work_.File("real.eps")));
    EXPECT_TRUE(Contains(PnmFile(work_.File("real.ppm")), "PPM raw, 640 by 480"));
    // djpeg decodes the whole picture and throws the result away, so its status shows that the
    // JPEG can be read.
    EXPECT_EQ(Tool({"/usr/bin/djpeg", "-outfile", "/dev/null", work_.File("real.jpg")}).status, 0);
}

TEST_F(ExportRules, ThePlotsOwnFilesAreNotOverwritten)
{
    // Leads to the data file under another name, so a comparison of the typed names alone would
    // not recognise it.
    fs::create_symlink("waves.asc", work_.File("data-link"));
    struct Case {
        std::string device, target, message;
    };
    const std::vector<Case> cases = {
        {"psc", "cartesian.bpr", "ist das Parameter-File des Plots"},
        {"ppm", "waves.asc", "ist ein Datenfile des Plots"},
        {"jpegc", "data-link", "ist ein Datenfile des Plots"},
    };
    // Taken before the first case and compared after the last, so damage done by any of the runs
    // shows.
    const std::string parameters = Md5(work_.File("cartesian.bpr")), data = Md5(work_.File("waves.asc"));
    for (const Case& c : cases) {
        const RunResult run = Quendal({"cartesian.bpr", "-dev", c.device, "-o", c.target});
        EXPECT_EQ(run.status, 1) << c.target;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
    }
    EXPECT_EQ(Md5(work_.File("cartesian.bpr")), parameters);
    EXPECT_EQ(Md5(work_.File("waves.asc")), data);
    EXPECT_TRUE(fs::is_symlink(work_.File("data-link")));
    EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{});
}

// Names reach PLplot, the JPEG command file and Ghostscript as names: no option, page pattern,
// device or pipe is read into them, and no command hidden in one runs.
TEST_F(ExportRules, NamesAreFileNamesAsTyped)
{
    // If the folder name were run as a command, touch would leave a file PWNED, which the search
    // below finds. In the second name the # makes a shell ignore whatever follows, so the rest of
    // the path would not spoil the command.
    for (const char* folder : {"sub%d", "|touch PWNED #", "-d", "%pipe%touch PWNED"})
        fs::create_directory(work_.File(folder));
    for (const auto& [device, name] : std::vector<std::pair<std::string, std::string>>{
             {"psc", "-x.eps"},
             {"psc", "-"},
             {"psc", "page%n.eps"},
             {"ppm", "a%nb%d.ppm"},
             {"jpegc", "50%.jpg"},
             {"jpegc", "a%d.jpg"},
             {"jpegc", "sub%d/x.jpg"},
             {"jpegc", "|touch PWNED #/x.jpg"},
             {"jpegc", "%pipe%touch PWNED/x.jpg"},
             {"jpegc", "-d/x.jpg"},
         }) {
        const RunResult run = Quendal({"cartesian.bpr", "-dev", device, "-o", name});
        EXPECT_EQ(run.status, 0) << name << "\n" << run.err;
        // The file must exist under exactly the typed name: if %d or %n were replaced by a number,
        // the picture would lie under another name and this fails. For "-" it shows that a file
        // was made instead of writing to standard output.
        EXPECT_TRUE(fs::is_regular_file(work_.File(name))) << name;
        if (device == "jpegc") {
            EXPECT_EQ(Tool({"/usr/bin/djpeg", "-outfile", "/dev/null", work_.File(name)}).status, 0) << name;
        }
    }
    EXPECT_TRUE(RendersInGhostscript(work_.File("-x.eps")));
    EXPECT_TRUE(RendersInGhostscript(work_.File("page%n.eps")));
    EXPECT_TRUE(Contains(PnmFile(work_.File("a%nb%d.ppm")), "PPM raw, 640 by 480"));
    // Searches all folders below, since a command could have run in any of them.
    for (const auto& entry : fs::recursive_directory_iterator(work_.path()))
        EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
    EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{});
}

// The JPEG command file on its own: names that Ghostscript would read as a pipe, a device or a
// page pattern, and names that look like options, are read and written as the files they name.
TEST_F(ExportRules, TheJpegCommandFileTakesNamesAsNames)
{
    // One export serves as input for every case; it is copied to each awkward name.
    ASSERT_EQ(Quendal({"cartesian.bpr", "-dev", "psc", "-o", "plot.eps"}).status, 0);
    fs::create_directory(work_.File("-out"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"|touch PWNED #.eps", "-out/a%d.jpg"},
        {"%pipe%touch PWNED", "|touch PWNED #.jpg"},
        {"-in.eps", "%stdout"},
        {"a%s%%.eps", "-out/%pipe%touch PWNED"},
    };
    for (const auto& [input, output] : cases) {
        fs::copy_file(work_.File("plot.eps"), work_.File(input), fs::copy_options::overwrite_existing);
        // With "./" in front, neither name starts with a special character, so this run tests the
        // characters further inside. The arguments are input, output, colour, resolution and
        // orientation.
        const RunResult run = Tool({e2e::Flendar(), "./" + input, "./" + output, "color", "72", "portrait"});
        EXPECT_EQ(run.status, 0) << input << " -> " << output << ": " << run.err;
        EXPECT_EQ(Tool({"/usr/bin/djpeg", "-outfile", "/dev/null", work_.File(output)}).status, 0) << output;
        // The bare names now start with the dash, bar or percent sign itself. The orientation is
        // left out here, so the command file must also work without it.
        const RunResult dashed = Tool({e2e::Flendar(), input, output, "color", "72"});
        EXPECT_EQ(dashed.status, 0) << input << " -> " << output << ": " << dashed.err;
    }
    for (const auto& entry : fs::recursive_directory_iterator(work_.path()))
        EXPECT_NE(entry.path().filename(), "PWNED") << entry.path();
}

// Root's export through another user's link in a sticky folder that everyone may write is
// refused, as the kernel refuses to follow it: the file it points to and the folder it leads into
// stay as they were.
TEST_F(ExportRules, AnotherUsersLinkInAStickyFolderIsRefused)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the links must belong to another user: that needs root (chown)";
    const fs::path shared = work_.File("x"), closed = work_.File("closed");
    fs::create_directory(shared);
    fs::create_directory(closed);
    // Set with chmod because the mode of a new folder is cut down by the umask. The refusal
    // depends on the folder being both sticky and writable by everyone, and on the link belonging
    // neither to the one who follows it nor to the folder's owner.
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
    WriteFile(closed / "secret", "root only");
    ASSERT_EQ(chmod((closed / "secret").c_str(), 0600), 0);
    // One link leads to an existing file and the other to a name not yet taken, so both
    // overwriting and creating through a link are covered.
    fs::create_symlink(closed / "secret", shared / "plot.eps");
    fs::create_symlink(closed / "made.eps", shared / "new.eps");
    // lchown changes the owner of the link itself; chown would follow it to the file.
    for (const char* link : {"plot.eps", "new.eps"})
        ASSERT_EQ(lchown((shared / link).c_str(), 12345, 12345), 0);
    for (const char* link : {"x/plot.eps", "x/new.eps"}) {
        const RunResult run = Quendal({"cartesian.bpr", "-dev", "psc", "-o", work_.File(link)});
        EXPECT_EQ(run.status, 1) << link;
        EXPECT_TRUE(Contains(run.err, "Es fehlt die Berechtigung zum Schreiben.")) << run.err;
    }
    EXPECT_EQ(ReadFile(closed / "secret"), "root only");
    EXPECT_FALSE(fs::exists(closed / "made.eps"));
}

// A target that cannot be made is reported with its reason: a folder that takes no new file, a
// path through an ordinary file, a missing folder.
TEST_F(ExportRules, AnUnwritableTargetIsReportedWithItsReason)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/proc/x.eps", "In diesem Verzeichnis können keine Dateien angelegt werden."},
        {"cartesian.bpr/x.eps", "Ein Teil des Pfades ist eine Datei und kein Verzeichnis."},
        {"missing/x.eps", "Das Verzeichnis existiert nicht."},
    };
    for (const auto& [target, reason] : cases)
        for (const char* device : {"psc", "jpegc"}) {
            const RunResult run = Quendal({"cartesian.bpr", "-dev", device, "-o", target});
            EXPECT_EQ(run.status, 1) << target;
            EXPECT_TRUE(Contains(run.err, reason)) << target << ": " << run.err;
            // The reasons must not be mixed up: the last row must not speak of files that cannot
            // be created, the other rows must not speak of a missing folder. The last row is
            // recognised by its position, so the missing folder has to stay at the end of the
            // list.
            EXPECT_FALSE(Contains(run.err, reason == cases.back().second ? "angelegt" : "existiert nicht")) << run.err;
        }
}

// Covers two ways to fail halfway: the plotting library ending the program, and a converter that
// returns an error after writing part of its output. Either way the old file must keep its
// contents.
TEST_F(ExportRules, AnAbortOrAFailedConversionLeavesNoPartialFile)
{
    // NaN as the lower y limit of a logarithmic axis: PLplot gives up with plexit.
    std::string parameters = ReadFile(work_.File("cartesian.bpr"));
    // Named variables, because the bytes of the record are copied from their addresses.
    const float nan = std::nanf(""), ten = 10.0F;
    const std::int16_t logY = 2;
    // Overwrites bytes 40 to 43. Each replacement is as long as what it replaces, so later fields
    // keep their offsets. The bytes are copied in the machine's own order, which has to match the
    // little endian file.
    parameters.replace(16 + 24, 4, reinterpret_cast<const char*>(&nan), 4);
    parameters.replace(16 + 28, 4, reinterpret_cast<const char*>(&ten), 4);
    parameters.replace(16 + 42, 2, reinterpret_cast<const char*>(&logY), 2);
    WriteFile(work_.File("nanlog.bpr"), parameters);
    WriteFile(work_.File("old.eps"), "old");
    const RunResult aborted = Quendal({"nanlog.bpr", "-dev", "psc", "-o", "old.eps"});
    // Any status but 0 will do here, since the library and not the export code ends this run.
    EXPECT_NE(aborted.status, 0);
    EXPECT_EQ(ReadFile(work_.File("old.eps")), "old");

    // A command file that writes half a JPEG and fails.
    UseFlendar(Script("half-flendar", "printf 'half' > \"$2\"\nexit 1\n"));
    WriteFile(work_.File("old.jpg"), "old");
    const RunResult failed = Quendal({"cartesian.bpr", "-dev", "jpegc", "-o", "old.jpg"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Contains(failed.err, "Die JPEG-Datei")) << failed.err;
    EXPECT_EQ(ReadFile(work_.File("old.jpg")), "old");
    EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{});
}

// A signal inside a conversion: the JPEG export's, or that of an animation's second JPEG frame,
// when the first frame, the list and the temporary PostScript file exist.
TEST_F(ExportRules, ASignalEndsTheRunWithoutPartialFiles)
{
    // The command file makes a first frame at once; any other file it writes half, then reports
    // that it runs and waits.
    UseFlendar(Script("slow-flendar", "case \"$2\" in *01.jpg) printf 'frame' > \"$2\"; exit 0;; esac\n"
                                      "printf 'half' > \"$2\"\necho $$ > \"$HOME/converting\"\nexec sleep 30\n"));
    struct Case {
        std::vector<std::string> options;
        std::string file;
    };
    const Case cases[] = {
        {{"cartesian.bpr", "-dev", "jpegc"}, "old.jpg"},
        {{"complex.bpr", "-animate", "3", "-dev", "jpegc"}, "old.fli"},
    };
    // Each export is interrupted once by each of the three signals, six runs in all.
    for (const Case& c : cases)
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            const std::string what = c.file + " " + std::to_string(signal);
            WriteFile(work_.File(c.file), "old");
            // A marker left by the previous round would end the wait at once, and the signal would
            // be sent before the conversion had begun.
            fs::remove(work_.File("converting"));
            std::vector<std::string> arguments = c.options;
            arguments.insert(arguments.end(), {"-o", c.file});
            const pid_t quendal = StartQuendal(work_.path(), arguments);
            // The script writes the marker after its half file, so from here on there is a partial
            // output to clean up.
            ASSERT_TRUE(WaitForFile(work_.File("converting"), 60)) << what;
            kill(quendal, signal);
            int status = 0;
            // Collects the process, so that the folders are examined only after it has ended and
            // its cleaning up is done.
            waitpid(quendal, &status, 0);
            // The script wrote its own process id and then became sleep through exec, which keeps
            // the id. This ends the sleep instead of leaving it to run out its 30 seconds.
            kill(std::atoi(ReadFile(work_.File("converting")).c_str()), SIGKILL);
            // The run must end by the signal itself: cleaning up and then leaving with an ordinary
            // exit status would not pass.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what;
            EXPECT_EQ(ReadFile(work_.File(c.file)), "old") << what;
            EXPECT_EQ(PartialsBelow(work_.path()), std::vector<std::string>{}) << what;
            for (const auto& entry : fs::directory_iterator(Settings())) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "quendal.ini" || name == "quendal.ini.lock") << what << ": " << name;
            }
        }
}

TEST_F(ExportRules, ABatchAnimationReplacesItsOutputAndLeavesNoFrames)
{
    WriteFile(work_.File("a.fli"), "old");
    const RunResult made = Quendal({"complex.bpr", "-animate", "3", "-dev", "ppm", "-o", "a.fli"});
    EXPECT_EQ(made.status, 0) << made.err;
    // ffprobe decodes the animation and counts its frames instead of relying on a number in the
    // header; the output format leaves just the bare count.
    const RunResult probe = Tool({"/usr/bin/ffprobe", "-v", "error", "-count_frames", "-select_streams", "v:0",
                                  "-show_entries", "stream=nb_read_frames", "-of", "csv=p=0", "a.fli"});
    EXPECT_EQ(probe.out, "4\n") << probe.err; // three frames and the ring frame

    // The target's folder does not exist, so nothing can be written there; the frames must not
    // stay behind in the settings folder either.
    const RunResult failed = Quendal({"complex.bpr", "-animate", "3", "-dev", "ppm", "-o", "missing/a.fli"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_TRUE(Contains(failed.err, "Das Verzeichnis existiert nicht.")) << failed.err;
    for (const auto& entry : fs::directory_iterator(Settings())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "quendal.ini" || name == "quendal.ini.lock") << name;
    }
}

TEST_F(ExportRules, ARunThatDrawsNothingFailsAndExportsNothing)
{
    struct Case {
        std::string name;
        // Puts the data file into the state under test just before the run.
        std::function<void()> spoil;
        std::string message;
    };
    const fs::path data = work_.File("waves.asc");
    // Read while the file is still whole. The rows build on each other: the first removes the
    // file, the second makes it again empty, and the third needs these contents to put a good file
    // back.
    const std::string kept = ReadFile(data);
    const std::vector<Case> cases = {
        {"missing", [&] { fs::remove(data); }, "Die ASCII-Datei 'waves.asc' konnte nicht gefunden werden."},
        {"empty", [&] { WriteFile(data, ""); }, "Lesefehler in der ASCII-Datei"},
        {"unreadable",
         [&] {
             // The contents go in before the permissions are taken away; afterwards an ordinary
             // user could no longer open the file for writing.
             WriteFile(data, kept);
             fs::permissions(data, fs::perms::none);
         },
         "Die ASCII-Datei 'waves.asc' konnte nicht gelesen werden."},
    };
    for (const Case& c : cases) {
        c.spoil();
        // Makes sure that a file found at the end comes from this run.
        fs::remove(work_.File("x.eps"));
        // Root reads every file unless the run gives that up.
        RunResult run;
        // The result leaves the callback through the captured variable. It counts only if the
        // returned reason is empty; otherwise the permissions could not be made to apply and the
        // test skips.
        const std::string refused = file_permissions::RunBoundByPermissions([&] {
            run = e2e::Run({e2e::Quendal(), "cartesian.bpr", "-dev", "psc", "-o", "x.eps"}, work_.path());
        });
        if (!refused.empty())
            GTEST_SKIP() << "the run cannot be held to the file permissions here: " << refused;
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << c.name << "\n" << run.err;
        // Follows the particular reason in all three cases: with its one data file unusable, the
        // plot has nothing left to draw.
        EXPECT_TRUE(Contains(run.err, "Es kann kein Graph dargestellt werden!")) << run.err;
        EXPECT_FALSE(fs::exists(work_.File("x.eps"))) << c.name; // no empty frame in its place
    }
}

// Export targets under the batch run: partial files and folders beside regular files, links
// followed, device nodes and FIFOs written in place, refusals, partial files that go with the
// process, and those of a writer that has gone, which the next writer of the target removes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "program_run.h"
#include "platform/os2/partial_files.h"
#include "quendal/engine/output/export_file.h"
#include "quendal/engine/support/leftover_files.h"
#include "quendal/engine/support/safe_file_writer.h"
#include "tests/common/file_permissions.h"

namespace fs = std::filesystem;

namespace {

using e2e::ReadFile;
using e2e::WriteFile;

// The names in a folder, hidden ones included.
std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Prepares, writes `text` where the writer would, and commits.
bool Export(ExportTarget& target, const fs::path& named, const std::string& text, ExportWriter writer)
{
    if (!target.Prepare(named.string(), writer))
        return false;
    WriteFile(target.WritePath(), text);
    return target.Commit();
}

} // namespace

TEST(ExportTarget, ARegularFileIsReplacedOnlyByACompleteCommit)
{
    TemporaryFolder folder;
    const fs::path file = folder.File("plot.eps");
    WriteFile(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    {
        ExportTarget target;
        ASSERT_TRUE(target.Prepare(file.string(), ExportWriter::Plplot));
        EXPECT_TRUE(target.ReplacesAFile());
        // A hidden partial file beside the target, named with the writer's process id.
        EXPECT_EQ(fs::path(target.WritePath()).parent_path(), folder.path());
        EXPECT_EQ(fs::path(target.WritePath())
                      .filename()
                      .string()
                      .rfind(".plot.eps.part" + std::to_string(getpid()) + "-", 0),
                  0u)
            << target.WritePath();
        WriteFile(target.WritePath(), "half");
    } // abandoned
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"plot.eps"});

    ExportTarget target;
    ASSERT_TRUE(Export(target, file, "new", ExportWriter::Plplot));
    EXPECT_EQ(ReadFile(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"plot.eps"});
}

TEST(ExportTarget, LinksAreFollowedAndStay)
{
    TemporaryFolder folder;
    WriteFile(folder.File("real.eps"), "old");
    fs::create_symlink("real.eps", folder.File("middle"));
    fs::create_symlink(folder.File("middle"), folder.File("link.eps"));
    fs::create_symlink("sub/../fresh.eps", folder.File("dangling"));
    fs::create_directory(folder.File("sub"));

    ExportTarget chain;
    ASSERT_TRUE(Export(chain, folder.File("link.eps"), "new", ExportWriter::Converter));
    EXPECT_EQ(chain.Target(), folder.File("real.eps"));
    EXPECT_EQ(ReadFile(folder.File("real.eps")), "new");
    EXPECT_TRUE(fs::is_symlink(folder.File("link.eps")));
    EXPECT_TRUE(fs::is_symlink(folder.File("middle")));

    ExportTarget dangling;
    ASSERT_TRUE(Export(dangling, folder.File("dangling"), "made", ExportWriter::Plplot));
    EXPECT_TRUE(fs::is_symlink(folder.File("dangling")));
    EXPECT_EQ(ReadFile(folder.File("fresh.eps")), "made");
}

// In a sticky folder that everyone may write, the kernel follows a link only when it is the
// follower's own or the folder owner's; the export keeps to the same rule, root included, and
// writes nothing through another user's link: neither over a file it points to nor into a folder.
TEST(ExportTarget, AnotherUsersLinkInAStickyFolderIsNotFollowed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the links must belong to another user: that needs root (chown)";
    constexpr uid_t kOther = 12345;
    TemporaryFolder folder;
    const fs::path shared = folder.File("x"), theirs = folder.File("theirs"), open = folder.File("open"),
                   secret = folder.File("private/secret");
    for (const fs::path& made : {shared, theirs, open, secret.parent_path()})
        fs::create_directory(made);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    ASSERT_EQ(chmod(theirs.c_str(), 01777), 0);
    ASSERT_EQ(chown(theirs.c_str(), kOther, kOther), 0);
    ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    ASSERT_EQ(chmod(secret.parent_path().c_str(), 0700), 0);
    WriteFile(secret, "root only");
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    auto link = [&](const fs::path& to, const fs::path& at, uid_t owner) {
        fs::create_symlink(to, at);
        EXPECT_EQ(lchown(at.c_str(), owner, owner), 0) << at;
        return at;
    };
    const fs::path refused[] = {link(secret, shared / "plot.eps", kOther),
                                link(secret.parent_path() / "new.eps", shared / "fresh.eps", kOther)};
    for (const ExportWriter writer : {ExportWriter::Plplot, ExportWriter::Converter})
        for (const fs::path& named : refused) {
            ExportTarget target;
            EXPECT_FALSE(target.Prepare(named.string(), writer)) << named;
            EXPECT_EQ(target.Error(), EACCES) << named;
        }
    EXPECT_EQ(ReadFile(secret), "root only");
    EXPECT_EQ(Entries(secret.parent_path()), std::vector<std::string>{"secret"});
    EXPECT_EQ(Entries(shared), (std::vector<std::string>{"fresh.eps", "plot.eps"}));

    // Links the kernel follows: the follower's own, the folder owner's, any in a folder that is
    // not sticky.
    const fs::path followed[] = {link(folder.File("mine.eps"), shared / "mine", 0),
                                 link(folder.File("owners.eps"), theirs / "owners", kOther),
                                 link(folder.File("plain.eps"), open / "plain", kOther)};
    for (const fs::path& named : followed) {
        ExportTarget target;
        EXPECT_TRUE(Export(target, named, "new", ExportWriter::Plplot)) << named << ": " << target.Error();
        EXPECT_EQ(ReadFile(fs::read_symlink(named)), "new") << named;
    }
}

// PLplot writes through the descriptor that made the partial file: a link put under the partial
// name meanwhile is neither written through nor renamed over the target.
TEST(ExportTarget, APartialNameThatChangesIsNotCommitted)
{
    TemporaryFolder folder;
    const fs::path file = folder.File("plot.eps"), victim = folder.File("victim");
    WriteFile(file, "old");
    WriteFile(victim, "precious");
    ExportTarget target;
    ASSERT_TRUE(target.Prepare(file.string(), ExportWriter::Plplot));
    ASSERT_GE(target.WriteDescriptor(), 0);
    ASSERT_EQ(write(target.WriteDescriptor(), "new", 3), 3);
    fs::rename(target.WritePath(), folder.File("moved"));
    fs::create_symlink(victim, target.WritePath());
    EXPECT_FALSE(target.Commit());
    EXPECT_EQ(target.Error(), kPartialFileReplaced);
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(ReadFile(folder.File("moved")), "new");
}

TEST(ExportTarget, TargetsThatCannotBeWrittenAreRefusedBeforeAnythingIsWritten)
{
    TemporaryFolder folder;
    fs::create_directory(folder.File("folder.eps"));
    fs::create_symlink("loop-b", folder.File("loop-a"));
    fs::create_symlink("loop-a", folder.File("loop-b"));
    struct Case {
        fs::path named;
        int error;
    };
    const Case cases[] = {
        {folder.File("folder.eps"), EISDIR},
        {folder.File("missing/x.eps"), ENOENT},
        {folder.File("loop-a"), ELOOP},
        {"", ENOENT},
    };
    for (const Case& c : cases) {
        ExportTarget target;
        EXPECT_FALSE(target.Prepare(c.named.string(), ExportWriter::Plplot)) << c.named;
        EXPECT_EQ(target.Error(), c.error) << c.named;
    }
    EXPECT_EQ(Entries(folder.path()), (std::vector<std::string>{"folder.eps", "loop-a", "loop-b"}));
}

TEST(ExportTarget, DeviceNodesAreWrittenInPlace)
{
    TemporaryFolder folder;
    const fs::path null = e2e::CharacterDevice(folder, "null", 3);
    struct stat before {
    }, after{};
    ASSERT_EQ(stat(null.c_str(), &before), 0);
    ExportTarget plplot;
    ASSERT_TRUE(plplot.Prepare(null.string(), ExportWriter::Plplot));
    EXPECT_EQ(plplot.WritePath(), null.string());
    EXPECT_TRUE(plplot.Commit());
    ExportTarget converter;
    ASSERT_TRUE(Export(converter, null, "bytes", ExportWriter::Converter));
    ASSERT_EQ(stat(null.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);

    ExportTarget full;
    EXPECT_FALSE(Export(full, e2e::CharacterDevice(folder, "full", 7), "bytes", ExportWriter::Converter));
    EXPECT_EQ(full.Error(), ENOSPC);
}

TEST(ExportTarget, AFifoGetsTheFileAndStaysAFifo)
{
    TemporaryFolder folder;
    const fs::path fifo = folder.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(fifo); });
    const std::string text(200000, 'x'); // more than the pipe holds
    ExportTarget target;
    EXPECT_TRUE(Export(target, fifo, text, ExportWriter::Converter)) << target.Error();
    reader.join();
    EXPECT_TRUE(received == text);
    EXPECT_TRUE(fs::is_fifo(fifo));

    ExportTarget unread; // nobody opens the other end: refused after a bounded wait
    EXPECT_FALSE(unread.Prepare(fifo.string(), ExportWriter::Plplot));
    EXPECT_EQ(unread.Error(), ENXIO);
    EXPECT_EQ(Entries(folder.path()), std::vector<std::string>{"pipe"});
}

TEST(LeftoverFiles, PartialFoldersGoWhenTheProcessEndsAbnormally)
{
    TemporaryFolder folder;
    struct Case {
        const char* how;
        int signal; // 0: exit(1), as PLplot's abort ends
    };
    for (const Case c : {Case{"exit", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}, Case{"SIGHUP", SIGHUP}}) {
        const fs::path partial = folder.File(std::string(".x.eps.part-") + c.how);
        const pid_t child = fork();
        if (child == 0) {
            RemoveLeftoversOnExitAndSignals();
            fs::create_directory(partial);
            WriteFile(partial / "x.eps", "half");
            LeftoverPath kept(partial.string());
            if (c.signal != 0)
                raise(c.signal);
            std::exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (c.signal != 0) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.how;
        }
        EXPECT_FALSE(fs::exists(partial)) << c.how;
    }
}

// The frames of a series go in both extensions and in any number, while a thread still writes
// them; names that only begin like the series stay.
TEST(LeftoverFiles, AFrameSeriesGoesWithTheProcessWhileAThreadWritesIt)
{
    TemporaryFolder folder;
    const std::vector<std::string> gone = {"pi123401.ppm", "pi123402.jpg", "pi123457.ppm", "pi123499.jpg"};
    const std::vector<std::string> kept = {"pi1234100.ppm", "pi12340101.ppm", "pi123401.png", "pi1235.ppm"};
    for (const auto& name : gone)
        WriteFile(folder.File(name), "frame");
    for (const auto& name : kept)
        WriteFile(folder.File(name), "other");
    const pid_t child = fork();
    if (child == 0) {
        RemoveLeftoversOnExitAndSignals();
        LeftoverPath series(folder.File("pi123401.ppm"), LeftoverKind::FrameSeries);
        const std::string writing = folder.File("pi123457.ppm");
        std::atomic<bool> started{false};
        std::thread writer([&] {
            for (;;) {
                close(open(writing.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                started = true;
            }
        });
        while (!started)
            std::this_thread::yield();
        raise(SIGTERM);
        std::_Exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    std::vector<std::string> left = Entries(folder.path());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

namespace {

// The writers that make a file through a partial beside it: PLplot's and a converter's exports,
// and the saved files.
struct Writer {
    const char* name;
    std::function<bool(const fs::path&, const std::string&)> write;
};

const Writer kWriters[] = {
    {"PLplot export",
     [](const fs::path& file, const std::string& text) {
         ExportTarget target;
         return Export(target, file, text, ExportWriter::Plplot);
     }},
    {"converter export",
     [](const fs::path& file, const std::string& text) {
         ExportTarget target;
         return Export(target, file, text, ExportWriter::Converter);
     }},
    {"saved file",
     [](const fs::path& file, const std::string& text) {
         SafeFileWriter writer;
         return writer.Open(file.string()) && std::fputs(text.c_str(), writer.File()) >= 0 && writer.Commit();
     }},
};

// A child process that is stopped until the object goes: a writer that is still alive.
class StoppedProcess {
public:
    StoppedProcess() : pid_(fork())
    {
        if (pid_ == 0) {
            raise(SIGSTOP);
            std::_Exit(0);
        }
    }
    ~StoppedProcess()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    StoppedProcess(const StoppedProcess&) = delete;
    StoppedProcess& operator=(const StoppedProcess&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// The id of a process that has ended and been reaped.
pid_t GoneProcess()
{
    const pid_t pid = fork();
    if (pid == 0)
        std::_Exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

} // namespace

// Partials of plot.eps whose writer has gone (its id, of this host and namespace, names no process,
// or names this process, which did not make them) are removed by the next write of plot.eps,
// files and folders alike; those of a writer that lives (here a stopped one) stay, and so does
// every name that is not provably a stale partial of plot.eps: the look-alikes of the older name
// form, a writer's partial of another namespace (another tag), a link, a folder that holds a file
// of the user's.
TEST(PartialFiles, TheNextWriterRemovesOnlyThePartialsOfAGoneWriter)
{
    const StoppedProcess live;
    const std::string tag = os2::WriterTag(), other = tag == "Zzzzzzzz" ? "Yyyyyyyy" : "Zzzzzzzz";
    const std::string gone = std::to_string(GoneProcess()), alive = std::to_string(live.pid());
    const std::string self = std::to_string(getpid());
    auto partial = [&](const std::string& pid, const std::string& withTag, const std::string& tail) {
        return ".plot.eps.part" + pid + "-" + withTag + "-" + tail;
    };
    const std::vector<std::string> removed = {partial(gone, tag, "abcDE1"), partial(gone, tag, "Folder"),
                                              partial(self, tag, "zzzzzz")};
    const std::vector<std::string> kept = {partial(alive, tag, "abcDE1"),
                                           partial(alive, tag, "Folder"),
                                           partial(gone, other, "abcDE1"),
                                           partial(gone, other, "Folder"),
                                           partial(gone, tag, "Linked"),
                                           partial(gone, tag, "Chaptr"),
                                           ".plot.eps.part" + gone + "-backup",
                                           ".plot.eps.part" + gone + "-abcDE1",
                                           ".other.eps.part" + gone + "-" + tag + "-abcDE1",
                                           partial(gone, tag, "abc"),
                                           partial(gone, tag, "abcdefg"),
                                           ".plot.eps.part" + gone + "." + tag + ".abcdef",
                                           ".plot.eps.partXabcde",
                                           "plot.eps.part" + gone + "-" + tag + "-abcDE1"};
    for (const Writer& writer : kWriters) {
        TemporaryFolder folder;
        for (const std::vector<std::string>* names : {&removed, &kept})
            for (const std::string& name : *names) {
                if (name.ends_with("-Folder")) {
                    fs::create_directory(folder.File(name));
                    WriteFile(folder.File(name + "/plot.eps"), "half");
                    // What the JPEG command file and the converter leave in a partial folder.
                    WriteFile(folder.File(name + "/.flendar." + gone), "half");
                    WriteFile(folder.File(name + "/" + partial(gone, tag, "inside")), "half");
                } else if (name.ends_with("-Chaptr")) {
                    fs::create_directory(folder.File(name));
                    WriteFile(folder.File(name + "/chapter1.tex"), "the user's");
                } else if (name.ends_with("-Linked")) {
                    fs::create_symlink("plot.eps", folder.File(name));
                } else {
                    WriteFile(folder.File(name), "half");
                }
            }
        WriteFile(folder.File("plot.eps"), "old");
        EXPECT_TRUE(writer.write(folder.File("plot.eps"), "new")) << writer.name;
        EXPECT_EQ(ReadFile(folder.File("plot.eps")), "new") << writer.name;
        std::vector<std::string> expected = kept;
        expected.push_back("plot.eps");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Entries(folder.path()), expected) << writer.name;
        EXPECT_EQ(ReadFile(folder.File(partial(gone, tag, "Chaptr") + "/chapter1.tex")), "the user's");
    }
}

// The tag tells the process-id namespaces apart: a child here has this process's tag, a process
// in a new namespace (as in a container) another one, so that its partials are never taken for
// those of a gone writer here.
TEST(PartialFiles, ANewProcessIdNamespaceHasAnotherTag)
{
    auto tagOfChild = [](bool newNamespace) {
        int ends[2];
        if (pipe(ends) != 0)
            return std::string("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            if (newNamespace && unshare(CLONE_NEWPID) != 0)
                std::_Exit(2);
            const pid_t inside = fork(); // the first process of the new namespace
            if (inside == 0) {
                const std::string tag = os2::WriterTag();
                std::_Exit(write(ends[1], tag.data(), tag.size()) == static_cast<ssize_t>(tag.size()) ? 0 : 1);
            }
            int status = 0;
            waitpid(inside, &status, 0);
            std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
        }
        close(ends[1]);
        char text[16] = {};
        const ssize_t got = read(ends[0], text, sizeof text - 1);
        close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return got > 0 ? std::string(text, static_cast<std::size_t>(got))
                       : std::string("exit ") + std::to_string(status);
    };
    EXPECT_EQ(tagOfChild(false), os2::WriterTag());
    if (geteuid() != 0)
        GTEST_SKIP() << "a new process-id namespace needs root";
    const std::string other = tagOfChild(true);
    EXPECT_EQ(other.size(), 8u) << other;
    EXPECT_NE(other, os2::WriterTag());
}

// A name too long for the partial name keeps its first 200 bytes there: the partials of another
// long name, or the user's "..part" files, are not taken for its own.
TEST(PartialFiles, ALongNameKeepsItsOwnPartials)
{
    const std::string tag = os2::WriterTag(), gone = std::to_string(GoneProcess());
    const std::string name = std::string(230, 'n') + ".eps";
    TemporaryFolder folder;
    const std::string stale = "." + name.substr(0, 200) + ".part" + gone + "-" + tag + "-abcDE1";
    const std::vector<std::string> kept = {"..part" + gone + "-backup", "..part" + gone + "-" + tag + "-abcDE1",
                                           "." + std::string(200, 'm') + ".part" + gone + "-" + tag + "-abcDE1"};
    for (const std::string& entry : kept)
        WriteFile(folder.File(entry), "the user's");
    WriteFile(folder.File(stale), "half");
    ExportTarget target;
    ASSERT_TRUE(Export(target, folder.File(name), "new", ExportWriter::Plplot));
    std::vector<std::string> expected = kept;
    expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(folder.path()), expected);
}

// A converter's output to a device node is made in TMPDIR; what looks like a partial of it there
// but is not provably one stays.
TEST(PartialFiles, TheTemporaryFolderKeepsLookAlikes)
{
    TemporaryFolder folder, temporary;
    const std::string gone = std::to_string(GoneProcess());
    const std::string lookAlike = ".null.part" + gone + "-backup";
    const std::string stale = ".null.part" + gone + "-" + os2::WriterTag() + "-abcDE1";
    WriteFile(temporary.File(lookAlike), "the user's");
    WriteFile(temporary.File(stale), "half");
    const char* saved = std::getenv("TMPDIR");
    const std::string before = saved != nullptr ? saved : "";
    setenv("TMPDIR", temporary.path().c_str(), 1);
    ExportTarget target;
    const bool written = Export(target, e2e::CharacterDevice(folder, "null", 3), "bytes", ExportWriter::Converter);
    if (saved != nullptr)
        setenv("TMPDIR", before.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(written);
    EXPECT_EQ(Entries(temporary.path()), std::vector<std::string>{lookAlike});
}

// Every writer writes through a link into the file it points to, kept elsewhere (a settings file
// in a folder under version control): that file gets the new text and keeps its mode, the link
// stays, and the partial file is made beside that file, so a link in a folder that may only be
// read can still be written through. Nothing is left in either folder.
TEST(PartialFiles, ALinkToAFileElsewhereIsWrittenThroughAndStays)
{
    for (const Writer& writer : kWriters) {
        TemporaryFolder home, dotfiles;
        const fs::path link = home.File("quendal.ini");
        const fs::path kept = dotfiles.File("quendal.ini");
        WriteFile(kept, "old");
        fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink(kept, link);
        EXPECT_TRUE(writer.write(link, "new")) << writer.name;
        EXPECT_TRUE(fs::is_symlink(link)) << writer.name;
        EXPECT_EQ(ReadFile(kept), "new") << writer.name;
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << writer.name;

        fs::permissions(home.path(), fs::perms::owner_read | fs::perms::owner_exec);
        bool written = false;
        const std::string refused =
            file_permissions::RunBoundByPermissions([&] { written = writer.write(link, "newer"); });
        fs::permissions(home.path(), fs::perms::owner_all);
        if (refused.empty()) {
            EXPECT_TRUE(written) << writer.name;
            EXPECT_EQ(ReadFile(kept), "newer") << writer.name;
        }
        EXPECT_EQ(Entries(home.path()), std::vector<std::string>{"quendal.ini"}) << writer.name;
        EXPECT_EQ(Entries(dotfiles.path()), std::vector<std::string>{"quendal.ini"}) << writer.name;
    }
}

// A new file gets the mode that the umask leaves of 0666, a replaced one keeps its mode, also
// while it is being written: nobody reads the new bytes of a private file.
TEST(PartialFiles, ModesAreThoseOfANewFileOrTheOldOne)
{
    const mode_t saved = umask(027);
    for (const Writer& writer : kWriters) {
        TemporaryFolder folder;
        EXPECT_TRUE(writer.write(folder.File("new.eps"), "new")) << writer.name;
        WriteFile(folder.File("private.eps"), "old");
        fs::permissions(folder.File("private.eps"), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(writer.write(folder.File("private.eps"), "new")) << writer.name;
        struct stat made {
        }, replaced{};
        ASSERT_EQ(stat(folder.File("new.eps").c_str(), &made), 0);
        ASSERT_EQ(stat(folder.File("private.eps").c_str(), &replaced), 0);
        // A converter's file has the mode the converter gives it; the one here was made with 0666.
        EXPECT_EQ(made.st_mode & 07777, 0640u) << writer.name;
        EXPECT_EQ(replaced.st_mode & 07777, 0600u) << writer.name;
    }
    TemporaryFolder folder;
    WriteFile(folder.File("private.eps"), "old");
    fs::permissions(folder.File("private.eps"), fs::perms::owner_read | fs::perms::owner_write);
    ExportTarget writing;
    ASSERT_TRUE(writing.Prepare(folder.File("private.eps"), ExportWriter::Plplot));
    struct stat partial { };
    ASSERT_EQ(stat(writing.WritePath().c_str(), &partial), 0);
    EXPECT_EQ(partial.st_mode & 077, 0u);
    umask(saved);
}

// What a batch run of quendal does beside its export: as the dynamic loader reports it, the
// program needs no toolkit, a batch export maps none, and the presenter module that the screen
// run loads finds every window-layer function it needs in the program; at its end the settings
// file is written only when its lines change, keeps what runs at the same time put there, and is
// read, not written, where it may only be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "program_run.h"
#include "tests/common/file_permissions.h"

namespace {

std::string PresenterModule()
{
    return (std::filesystem::path(e2e::Quendal()).parent_path().parent_path() / "lib" / "quendal-presenter.so")
        .string();
}

} // namespace

TEST(BatchStartup, TheProgramNeedsNoToolkitLibrary)
{
    TemporaryFolder work;
    const e2e::RunResult elf = e2e::Run({"/usr/bin/readelf", "-d", e2e::Quendal()}, work.path());
    ASSERT_EQ(elf.status, 0) << elf.err;
    EXPECT_NE(elf.out.find("(NEEDED)"), std::string::npos) << elf.out;
    EXPECT_EQ(elf.out.find("libQt"), std::string::npos) << elf.out;
}

TEST(BatchStartup, ABatchExportMapsNoToolkitLibrary)
{
    TemporaryFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    const e2e::RunResult run = e2e::Run({"/usr/bin/env", "LD_DEBUG=files", e2e::Quendal(), work.File("cartesian.bpr"),
                                         "-dev", "ppm", "-o", work.File("c.ppm")},
                                        work.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("libgrelan.so"), std::string::npos) << "the loader's report is missing";
    EXPECT_EQ(run.err.find("libQt"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("quendal-presenter"), std::string::npos);
}

TEST(BatchStartup, ThePresenterModuleBindsEveryFunctionItNeeds)
{
    ASSERT_TRUE(std::filesystem::exists(PresenterModule())) << PresenterModule();
    TemporaryFolder work;
    // Bound at once, an unresolved function stops the program with the loader's message; a
    // sanitizer runtime accepts the module ahead of it here.
    const e2e::RunResult run = e2e::Run({"/usr/bin/env", "LD_BIND_NOW=1", "LD_PRELOAD=" + PresenterModule(),
                                         "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0", e2e::Quendal(), "-h"},
                                        work.path());
    EXPECT_EQ(run.err.find("symbol lookup error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("undefined symbol"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Kommandozeile: QUENDAL"), std::string::npos) << run.err;
}

// A program whose lib folder holds no presenter module says so and ends instead of running
// windows nobody sees.
TEST(BatchStartup, AScreenRunWithoutThePresenterModuleSaysSoAndEnds)
{
    TemporaryFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    std::filesystem::create_directories(work.path() / "bin");
    const auto program = work.path() / "bin" / "quendal";
    std::filesystem::copy_file(e2e::Quendal(), program);
    const e2e::RunResult run = e2e::Run({program.string(), work.File("bars.bpr")}, work.path(), 60);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Die Fensteranzeige konnte nicht geladen werden"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("quendal-presenter.so"), std::string::npos) << run.err;
}

TEST(BatchStartup, TheSettingsFileIsRewrittenOnlyWhenItsLinesChange)
{
    TemporaryFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    const auto settings = work.path() / ".config" / "quendal" / "quendal.ini";
    auto exportOnce = [&] {
        const e2e::RunResult run =
            e2e::Run({e2e::Quendal(), work.File("bars.bpr"), "-dev", "ppm", "-o", work.File("b.ppm")}, work.path());
        EXPECT_EQ(run.status, 0) << run.err;
    };
    auto identity = [&] {
        struct stat info { };
        EXPECT_EQ(stat(settings.c_str(), &info), 0) << settings;
        return std::make_pair(info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
    };
    exportOnce(); // writes the file
    const auto written = identity();
    std::ostringstream lines;
    lines << std::ifstream(settings).rdbuf();
    exportOnce();
    EXPECT_EQ(identity(), written) << "the same lines are not written again";

    // The overwrite warning switched on by hand: the batch end records it as off again.
    std::string text = lines.str();
    const auto flags = text.rfind('\n', text.size() - 2) + 1;
    std::istringstream values(text.substr(flags));
    int infos = 0, tabbed = 0, layout = 0, warn = 0, close = 0;
    ASSERT_TRUE(values >> infos >> tabbed >> layout >> warn >> close) << text.substr(flags);
    std::ofstream(settings) << text.substr(0, flags) << infos << ' ' << tabbed << ' ' << layout << " 1 " << close
                            << '\n';
    exportOnce();
    std::ostringstream rewritten;
    rewritten << std::ifstream(settings).rdbuf();
    EXPECT_EQ(rewritten.str(), text);
}

// Batch runs that overlap each put their file into the history: however their reads and writes
// of the settings file interleave, the last six files of eight are all listed.
TEST(BatchStartup, RunsAtTheSameTimeKeepEachOthersHistoryEntries)
{
    TemporaryFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    constexpr int kRuns = 8;
    std::vector<pid_t> runs;
    std::set<std::string> files;
    for (int i = 0; i < kRuns; ++i) {
        const std::string name = "bars" + std::to_string(i);
        std::filesystem::copy_file(work.File("bars.bpr"), work.File(name + ".bpr"));
        files.insert(work.File(name + ".bpr"));
        runs.push_back(
            e2e::Start({e2e::Quendal(), work.File(name + ".bpr"), "-dev", "ppm", "-o", work.File(name + ".ppm")},
                       work.path(), work.File(name + ".out"), work.File(name + ".err")));
    }
    for (const pid_t run : runs) {
        int status = 0;
        ASSERT_EQ(waitpid(run, &status, 0), run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> lines = e2e::ReadLines(work.path() / ".config" / "quendal" / "quendal.ini");
    ASSERT_GE(lines.size(), 6u);
    const std::set<std::string> listed(lines.begin(), lines.begin() + 6);
    EXPECT_EQ(listed.size(), 6u) << "every slot holds a file of its own";
    for (const std::string& entry : listed)
        EXPECT_TRUE(files.count(entry) == 1) << entry;
}

// A settings folder that may only be read: the run says once that settings are not saved, never that the file is missing, and the
// export decides the status.
TEST(BatchStartup, ASettingsFileThatMayOnlyBeReadIsReadAndNotWritten)
{
    TemporaryFolder work;
    ASSERT_EQ(e2e::Run({e2e::MakeExamples(), work.path().string()}, work.path()).status, 0);
    const auto settings = work.path() / ".config" / "quendal";
    std::filesystem::create_directories(settings);
    std::string lines = "/d/alt.bpr\n";
    for (int i = 0; i < 5; ++i)
        lines += "<leer>\n";
    lines += "-\n-\n-\n-\nviewer\n-\n-\n-\n1 0 1 0 0\n";
    e2e::WriteFile(settings / "quendal.ini", lines);
    chmod(settings.c_str(), 0500);
    e2e::RunResult run;
    const std::string refused = file_permissions::RunBoundByPermissions([&] {
        run = e2e::Run({e2e::Quendal(), work.File("bars.bpr"), "-dev", "ppm", "-o", "b.ppm"}, work.path());
    });
    chmod(settings.c_str(), 0700);
    if (!refused.empty())
        GTEST_SKIP() << "the run cannot be held to the file permissions here: " << refused;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(work.path() / "b.ppm")) << run.err;
    const std::string says = "quendal.ini' kann nicht geschrieben werden";
    const auto first = run.err.find(says);
    EXPECT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(says, first + 1), std::string::npos) << "said once: " << run.err;
    EXPECT_EQ(run.err.find("nicht gefunden"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("konnte nicht geschrieben werden"), std::string::npos) << run.err;
    EXPECT_EQ(e2e::ReadFile(settings / "quendal.ini"), lines);
}

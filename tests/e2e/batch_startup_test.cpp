// What a batch run of quendal does beside its export: as the dynamic loader reports it, the
// program needs no toolkit, a batch export maps none, and the presenter module that the screen
// run loads finds every window-layer function it needs in the program; at its end the settings
// file is written only when its lines change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_run.h"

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

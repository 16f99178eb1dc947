// The window server as whole programs without a display: a window program serving itself, a
// plain program served by kordave, and kordave's refusals.
#include "program_runner.h"
#include "tests/common/temporary_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

// Runs whole programs and judges them by exit status, output, files and what they leave in
// /dev/shm. The GraphClient test runs once for each client program given as its parameter, with
// KORDAVE naming the server program. The Kordave tests start the server directly with arguments it
// turns down, or kill a client under it and watch the process list until the server has gone.
class GraphClient : public testing::TestWithParam<const char*> {
protected:
    TemporaryFolder folder;
};

TEST_P(GraphClient, DrawsAPageInAGraphWindowAndLeavesNoSharedObjects)
{
    const ProgramRun run =
        RunProgram({GetParam(), "200x100", folder / "page.ppm", "0"}, {"KORDAVE=" KORDAVE_PROGRAM}, folder.path());
    EXPECT_EQ(run.status, 0) << ReadFile(folder / "stderr.txt");
    const long pid = NumberAfter(run.output, "open ");
    ASSERT_NE(pid, 0) << run.output << ReadFile(folder / "stderr.txt");
    EXPECT_NE(run.output.find("ended"), std::string::npos);
    EXPECT_TRUE(WindowDriverObjects(pid).empty());
    // The binary PPM header must stand at the very start: rfind from position 0 finds it there or
    // not at all.
    EXPECT_EQ(ReadFile(folder / "page.ppm").rfind("P6\n200 100\n255\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, GraphClient, testing::Values(GRAPH_CLIENT_WINDOW, GRAPH_CLIENT_PLAIN),
                         [](const auto& info) { return info.index == 0 ? "WindowProgram" : "ServedByKordave"; });

TEST(Kordave, RefusesBadArgumentsAndEndsWhenNoClientWaits)
{
    const TemporaryFolder folder;
    // Status 2 is for an argument that is no process id, status 1 for a well-formed one whose pipe
    // does not appear.
    EXPECT_EQ(RunProgram({KORDAVE_PROGRAM}, {}, folder.path()).status, 2);
    EXPECT_EQ(RunProgram({KORDAVE_PROGRAM, "12x"}, {}, folder.path()).status, 2);
    EXPECT_EQ(RunProgram({KORDAVE_PROGRAM, "-5"}, {}, folder.path()).status, 2);
    EXPECT_EQ(RunProgram({KORDAVE_PROGRAM, "4000000"}, {}, folder.path(), 10).status, 1) << "no pipe within its wait";
}

TEST(Kordave, EndsWhenItsClientDies)
{
    using namespace std::chrono_literals;
    const TemporaryFolder folder;
    const long client = StartProgram({GRAPH_CLIENT_PLAIN, "200x100", folder / "page.ppm", "100"},
                                     {"KORDAVE=" KORDAVE_PROGRAM}, folder.path());
    ASSERT_NE(client, 0);
    // Waits up to 10 s for the client to report its window, so that the kill hits a client already
    // being served.
    for (int poll = 0; poll < 500 && NumberAfter(ReadFile(folder / "stdout.txt"), "open ") == 0; ++poll) {
        std::this_thread::sleep_for(20ms);
    }
    const std::string pid = std::to_string(client);
    EXPECT_TRUE(ProgramRunsWith("kordave", pid)) << ReadFile(folder / "stderr.txt");
    kill(static_cast<pid_t>(client), SIGKILL);
    waitpid(static_cast<pid_t>(client), nullptr, 0);
    bool running = true;
    for (int poll = 0; poll < 250 && running; ++poll) {
        std::this_thread::sleep_for(20ms);
        running = ProgramRunsWith("kordave", pid);
    }
    EXPECT_FALSE(running) << "the broken pipe ends the server";
    // SIGKILL gives the client no chance to remove its shared objects, and they would outlast it.
    for (const std::string& name : WindowDriverObjects(client))
        std::filesystem::remove("/dev/shm/" + name); // the dead client's
}

} // namespace

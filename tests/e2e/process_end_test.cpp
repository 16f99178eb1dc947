// What a run of quendal leaves when a signal ends it: nothing of its window driver in /dev/shm
// after a screen run, no converter still running (ps) and no frame after a JPEG animation, and
// after SIGKILL partial files that the next run to the same target removes while those of a
// living writer stay.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "tests/common/wait_until.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

std::string SignalName(int signal) { return strsignal(signal); }

// Lines of a command's standard output.
std::vector<std::string> OutputLines(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return lines;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        lines.push_back(text);
    }
    pclose(pipe);
    return lines;
}

// What `ps` lists as running (zombies left out) with `part` in its command line.
std::vector<std::string> ProcessesNaming(const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : OutputLines("ps -eo stat=,args="))
        if (line.find(part) != std::string::npos && line[0] != 'Z' && line.find("ps -eo") == std::string::npos)
            found.push_back(line);
    return found;
}

// The command names of the children of a process, as `ps` shows them.
std::vector<std::string> ChildrenOf(pid_t parent)
{
    return OutputLines("ps -o comm= --ppid " + std::to_string(parent));
}

bool Holds(const std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& entry : names)
        if (entry == name)
            return true;
    return false;
}

// Polls (bounded) until `done` holds or the process has ended; true when `done` held.
template <typename Done>
bool WaitUntil(pid_t running, int seconds, Done done)
{
    bool ended = false;
    const bool held = wait_until::Until(
        [&] { return done() || (ended = waitpid(running, nullptr, WNOHANG) == running); },
        std::chrono::seconds(seconds), [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
    return held && !ended;
}

int EndWith(pid_t pid, int signal)
{
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// The window driver's objects of a process in /dev/shm, as `ls /dev/shm` lists them: the shared
// block "PMWINDRV<pid>" and its bitmaps "PMWINDRV<pid>.NN" (behind the tests' namespace).
std::vector<std::string> DriverObjects(pid_t pid)
{
    char stem[32];
    std::snprintf(stem, sizeof stem, "PMWINDRV%04d", static_cast<int>(pid));
    std::vector<std::string> found;
    for (const std::string& name : OutputLines("ls /dev/shm")) {
        const std::size_t at = name.find(stem);
        if (at == std::string::npos)
            continue;
        const std::string rest = name.substr(at + std::strlen(stem));
        if (rest.empty() || (rest.size() == 3 && rest[0] == '.'))
            found.push_back(name);
    }
    return found;
}

std::vector<std::string> Entries(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ProcessEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        const e2e::RunResult made = e2e::Run({e2e::MakeExamples(), work_.path().string()}, work_.path());
        ASSERT_EQ(made.status, 0) << made.err;
    }

    pid_t Start(std::vector<std::string> argv) const
    {
        return e2e::Start(argv, work_.path(), work_.File(".out"), work_.File(".err"));
    }
    fs::path Settings() const { return work_.path() / ".config" / "quendal"; }
    // What a run leaves in the settings folder and the working folder besides their own files.
    std::vector<std::string> LeftBehind() const
    {
        std::vector<std::string> left;
        for (const std::string& name : Entries(Settings()))
            if (name != "quendal.ini" && name != "quendal.ini.lock")
                left.push_back("settings/" + name);
        for (const std::string& name : Entries(work_.path()))
            if (name.find(".part") != std::string::npos || name.find(".tmp") != std::string::npos ||
                name.find(".flendar") != std::string::npos || name == "anim.fli")
                left.push_back(name);
        return left;
    }

    void SignalsDuring(const std::string& phase, const std::vector<int>& signals) const;

    TemporaryFolder work_;
};

} // namespace

// A screen run (offscreen, as asked for here) that a signal ends leaves neither the shared block
// (36 bytes) nor the bitmap of its graph window in /dev/shm.
TEST_F(ProcessEnd, AScreenRunsDriverMemoryGoesWithASignal)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        const pid_t quendal = Start({"/usr/bin/env", "QT_QPA_PLATFORM=offscreen", e2e::Quendal(), "cartesian.bpr"});
        const bool shown = WaitUntil(quendal, 120, [&] { return DriverObjects(quendal).size() == 2; });
        ASSERT_TRUE(shown) << SignalName(signal) << ": " << e2e::ReadFile(work_.File(".err"));
        const int status = EndWith(quendal, signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << SignalName(signal);
        EXPECT_EQ(DriverObjects(quendal), std::vector<std::string>{}) << SignalName(signal);
    }
}

// A signal during a JPEG animation, while `phase` (flendar with Ghostscript making a frame, or
// toravin converting the frames) runs: none of them runs afterwards, no frame, list or temporary
// file is left in the settings folder, and no animation or partial of it beside the target.
// toravin's JPEG filter is slowed down, so that the conversion lasts long enough to be caught.
void ProcessEnd::SignalsDuring(const std::string& phase, const std::vector<int>& signals) const
{
    const fs::path slow = work_.path() / "slow";
    fs::create_directories(slow);
    e2e::WriteFile(slow / "djpeg", "#!/bin/sh\nsleep 0.2\nexec /usr/bin/djpeg \"$@\"\n");
    fs::permissions(slow / "djpeg", fs::perms::owner_all);
    const std::string path = "PATH=" + slow.string() + ":" + std::getenv("PATH");
    for (const int signal : signals) {
        const std::string what = phase + ", " + SignalName(signal);
        const pid_t quendal = Start(
            {"/usr/bin/env", path, e2e::Quendal(), "complex.bpr", "-animate", "6", "-dev", "jpegc", "-o", "anim.fli"});
        const bool caught = WaitUntil(quendal, 240, [&] { return Holds(ChildrenOf(quendal), phase); });
        ASSERT_TRUE(caught) << what << ": " << e2e::ReadFile(work_.File(".err"));
        const int status = EndWith(quendal, signal);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << what;
        // Every program of the run names the test's folder on its command line.
        EXPECT_EQ(ProcessesNaming(work_.path().string()), std::vector<std::string>{}) << what;
        EXPECT_EQ(LeftBehind(), std::vector<std::string>{}) << what;
    }
}

// Every signal that ends a process and can be caught, spread over the two phases.
TEST_F(ProcessEnd, ASignalWhileFlendarMakesAFrameLeavesNoProgramAndNoFrame)
{
    SignalsDuring("flendar", {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE});
}

TEST_F(ProcessEnd, ASignalWhileToravinConvertsLeavesNoProgramAndNoFrame)
{
    SignalsDuring("toravin", {SIGTERM, SIGINT, SIGHUP, SIGALRM, SIGUSR2, SIGABRT});
}

// A run that SIGKILL ends in the middle of an animation leaves its working files and its marker
// in the settings folder; the next run removes them. What it cannot prove to be a gone run's of
// this host and namespace stays: the files of a living run (a stopped one), those of a run without
// a marker, of a run whose marker has another namespace's tag, and of an id that two markers claim.
TEST_F(ProcessEnd, TheNextRunRemovesTheWorkingFilesOfAKilledRun)
{
    const pid_t killed = Start({e2e::Quendal(), "complex.bpr", "-animate", "40", "-dev", "ppm", "-o", "anim.fli"});
    char id[16];
    std::snprintf(id, sizeof id, "%04d", static_cast<int>(killed));
    const std::string third = std::string("pi") + id + "03.ppm";
    const bool drawing = WaitUntil(killed, 240, [&] { return fs::exists(Settings() / third); });
    ASSERT_TRUE(drawing) << e2e::ReadFile(work_.File(".err"));
    const std::vector<std::string> groups = OutputLines("ps -o pgid= --ppid " + std::to_string(killed));
    EndWith(killed, SIGKILL);
    for (const std::string& group : groups)
        kill(-std::stoi(group), SIGKILL);
    const std::string stem = ".quendal.run" + std::to_string(killed) + "-";
    std::string marker;
    for (const std::string& name : Entries(Settings()))
        if (name.rfind(stem, 0) == 0)
            marker = name;
    ASSERT_FALSE(marker.empty());
    const std::string tag = marker.substr(stem.size());
    const std::vector<std::string> left = {marker, std::string("filelist") + id, std::string("pi") + id + "01.ppm",
                                           std::string("pi") + id + "02.ppm"};
    for (const std::string& name : left)
        EXPECT_TRUE(fs::exists(Settings() / name)) << name;

    const pid_t stopped = fork();
    if (stopped == 0) {
        raise(SIGSTOP);
        std::_Exit(0);
    }
    auto gone = [] {
        const pid_t pid = fork();
        if (pid == 0)
            std::_Exit(0);
        waitpid(pid, nullptr, 0);
        return std::to_string(pid);
    };
    const std::string live = std::to_string(stopped), unmarked = gone(), elsewhere = gone(), twice = gone();
    const std::string other = tag == "Zzzzzzzz" ? "Yyyyyyyy" : "Zzzzzzzz";
    const std::vector<std::string> kept = {".quendal.run" + live + "-" + tag,
                                           "out" + live + ".ps",
                                           "pi" + live + "01.ppm",
                                           "out" + unmarked + ".ps",
                                           "filelist" + unmarked,
                                           ".quendal.run" + elsewhere + "-" + other,
                                           "out" + elsewhere + ".ps",
                                           ".quendal.run" + twice + "-" + tag,
                                           ".quendal.run" + twice + "-" + other,
                                           "pi" + twice + "01.jpg",
                                           ".quendal.run" + unmarked + "-" + tag.substr(1)};
    for (const std::string& name : kept)
        e2e::WriteFile(Settings() / name, "kept");

    const e2e::RunResult next =
        e2e::Run({e2e::Quendal(), "cartesian.bpr", "-dev", "psc", "-o", "plot.eps"}, work_.path(), 240);
    EXPECT_EQ(next.status, 0) << next.err;
    kill(stopped, SIGKILL);
    waitpid(stopped, nullptr, 0);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"quendal.ini", "quendal.ini.lock"});
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> found = Entries(Settings());
    found.erase(std::remove(found.begin(), found.end(), "quendal.ini.lock"), found.end());
    expected.erase(std::remove(expected.begin(), expected.end(), "quendal.ini.lock"), expected.end());
    EXPECT_EQ(found, expected);
}

// A run killed with SIGKILL leaves its partial file (an EPS export) or folder (a JPEG export)
// beside the target. The next run to the same target removes it, and leaves alone the partial of
// a writer that is still alive (a stopped one); the new file renders in Ghostscript.
TEST_F(ProcessEnd, TheNextRunRemovesAKilledRunsPartialButNotALiveOnes)
{
    // Enough points that the drawing, while the partial file exists, is long enough to be caught.
    {
        std::ofstream data(work_.File("waves.asc"));
        for (int i = 0; i < 400000; ++i) {
            const double t = 20.0 * i / 399999;
            data << t << ' ' << std::sin(t) << ' ' << std::cos(t) << ' ' << std::sin(3 * t) << '\n';
        }
    }
    const pid_t stopped = fork();
    if (stopped == 0) {
        raise(SIGSTOP);
        std::_Exit(0);
    }
    struct Case {
        std::string target;
        std::string device;
    };
    for (const Case& c : {Case{"plot.eps", "psc"}, Case{"plot.jpg", "jpegc"}}) {
        const std::string prefix = "." + c.target + ".part";
        const pid_t killed = Start({e2e::Quendal(), "cartesian.bpr", "-dev", c.device, "-o", c.target});
        const std::string mine = prefix + std::to_string(killed) + "-";
        auto partial = [&] {
            for (const std::string& name : Entries(work_.path()))
                if (name.rfind(mine, 0) == 0)
                    return name;
            return std::string();
        };
        // The JPEG export's partial folder is made for flendar's conversion.
        const bool caught = WaitUntil(killed, 240, [&] {
            return !partial().empty() && (c.device != "jpegc" || Holds(ChildrenOf(killed), "flendar"));
        });
        ASSERT_TRUE(caught) << c.target << ": " << e2e::ReadFile(work_.File(".err"));
        // A killed run cannot end the programs it started: they are ended here, once it is gone.
        const std::vector<std::string> groups = OutputLines("ps -o pgid= --ppid " + std::to_string(killed));
        EndWith(killed, SIGKILL);
        for (const std::string& group : groups)
            kill(-std::stoi(group), SIGKILL);
        const std::string dead = partial();
        ASSERT_FALSE(dead.empty()) << c.target;
        // The live writer's partial carries the same host and namespace tag as the killed one's.
        const std::string tag = dead.substr(mine.size(), 8);
        const std::string live = prefix + std::to_string(stopped) + "-" + tag + "-Alive1";
        e2e::WriteFile(work_.File(live), "half");

        const e2e::RunResult next =
            e2e::Run({e2e::Quendal(), "cartesian.bpr", "-dev", c.device, "-o", c.target}, work_.path(), 240);
        EXPECT_EQ(next.status, 0) << c.target << ": " << next.err;
        EXPECT_FALSE(fs::exists(work_.File(dead))) << dead << ": " << (fs::is_directory(work_.File(dead))
                                                                          ? ::testing::PrintToString(Entries(work_.File(dead)))
                                                                          : std::string("a file"));
        EXPECT_TRUE(fs::exists(work_.File(live))) << live;
        if (c.device == "psc") {
            const e2e::RunResult gs = e2e::Run(
                {"/usr/bin/gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=bbox", c.target}, work_.path());
            EXPECT_EQ(gs.status, 0) << gs.err;
        } else {
            const e2e::RunResult djpeg = e2e::Run({"/usr/bin/djpeg", "-outfile", "/dev/null", c.target}, work_.path());
            EXPECT_EQ(djpeg.status, 0) << djpeg.err;
        }
    }
    kill(stopped, SIGKILL);
    waitpid(stopped, nullptr, 0);
}

// Running programs for the whole-program tests.
#include "program_run.h"

#include "tests/common/wait_until.h"
#include "tests/common/xvfb_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

// Launches programs as child processes and collects what they produce. Start forks and execs with
// a rebuilt environment, Run waits for that child up to a time limit and reads its output back,
// and RunOnX wraps a command in an X session script and passes it to Run. Output goes to files
// instead of pipes, so a child that prints a lot never blocks on a slow reader. The child leads a
// process group whose id is its own pid, and Run kills by that group. Whoever calls Start directly
// has to reap the child.
extern char** environ;

namespace e2e {

std::string ReadFile(const std::filesystem::path& file)
{
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::filesystem::path PicturesFolder()
{
    // Creating a folder that already exists is no error, so repeated calls return the same path.
    const std::filesystem::path folder = std::filesystem::path(QUENDAL_BUILD_DIR) / "ui-pictures";
    std::filesystem::create_directories(folder);
    return folder;
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile, const Environment& changes)
{
    // Everything the child needs is made before the fork: a test may run threads, and a child of
    // a threaded process may call only what is safe in a signal handler until it execs.
    std::vector<std::string> variables{"HOME=" + folder.string(), "XDG_CONFIG_HOME=" + (folder / ".config").string()};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        // The entry is cut at its first '=' so that whole names are compared: setting PATH leaves
        // PATHEXT alone.
        const std::string_view name = std::string_view(*entry).substr(0, std::string_view(*entry).find('='));
        const bool changed = std::any_of(changes.set.begin(), changes.set.end(),
                                         [&](const std::string& set) { return set.substr(0, set.find('=')) == name; }) ||
                             std::find(changes.unset.begin(), changes.unset.end(), name) != changes.unset.end();
        // An inherited entry that `changes` sets is dropped here, so it is not passed beside its
        // new value.
        if (name != "HOME" && name != "XDG_CONFIG_HOME" && name != "PLPLOT_LIB" && name != "DISPLAY" && !changed)
            variables.emplace_back(*entry);
    }
    variables.insert(variables.end(), changes.set.begin(), changes.set.end());
    // Pointers are taken only once `variables` is complete, because a later insertion could move
    // the strings.
    std::vector<char*> env, args;
    for (std::string& v : variables)
        env.push_back(v.data());
    env.push_back(nullptr);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0); // its own process group, so that a run that is stopped takes its children along
        // The folder is entered before the files are opened, so relative output paths and a
        // relative argv[0] resolve inside it.
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(args[0], args.data(), env.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    if (pid > 0)
        setpgid(pid, pid); // also here, so the group exists however the two are scheduled
    return pid;
}

RunResult Run(const std::vector<std::string>& argv, const std::filesystem::path& folder, int seconds,
              const Environment& changes)
{
    RunResult result;
    const auto outFile = folder / ".run-out";
    const auto errFile = folder / ".run-err";
    const pid_t pid = Start(argv, folder, outFile, errFile, changes);
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs; the call that returns its pid has also
    // reaped it and filled `status`.
    if (!wait_until::Until([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(seconds),
                           [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); })) {
        // The negative id addresses the whole group, and the wait that follows reaps the killed
        // child.
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        result.timedOut = true;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    // Removed only after both have been read, so they do not show up when a test lists the folder.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

RunResult RunOnX(const std::string& screen, const std::vector<std::string>& argv, const std::filesystem::path& folder,
                 int seconds, xvfb_session::Desktop desktop)
{
    std::vector<std::string> session{"/bin/sh", xvfb_session::Script(), std::to_string(seconds), screen};
    if (desktop == xvfb_session::Desktop::WindowManager)
        session.emplace_back("--window-manager");
    session.insert(session.end(), argv.begin(), argv.end());
    // A limit of 120 gives the session 120 seconds and Run 150.
    RunResult result = Run(session, folder, seconds + 30); // the session stops itself first
    result.timedOut = result.timedOut || result.status == xvfb_session::kStopped;
    return result;
}

std::filesystem::path CharacterDevice(const TemporaryFolder& folder, const std::string& name, int minor)
{
    const std::filesystem::path node = folder.File(name);
    // If mknod fails even as root, the system's node is used.
    if (geteuid() == 0 && mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
        return node;
    return std::filesystem::path("/dev") / name;
}

std::string Quendal() { return std::string(QUENDAL_BUILD_DIR) + "/bin/quendal"; }

std::string MakeExamples() { return std::string(QUENDAL_BUILD_DIR) + "/bin/make-examples"; }

std::string Flendar() { return std::string(QUENDAL_BUILD_DIR) + "/bin/flendar"; }

} // namespace e2e

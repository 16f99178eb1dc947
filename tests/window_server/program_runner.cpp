// Running test programs with posix_spawn and reading what they leave behind.
#include "program_runner.h"

#include "tests/common/wait_until.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

// Spawns programs without a shell, waits for them, and finds their traces in output files,
// /dev/shm and /proc. RunProgram builds on StartProgram and reads back the stdout.txt that the
// child wrote, so a second program started in the same folder replaces the output of the first.
// Absence is not an error here: a missing file reads as empty text, a missing label as 0, and a
// directory that cannot be opened as one without entries.
extern char** environ;

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

long StartProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::filesystem::path& folder)
{
    // Keyed by name, so that a given entry replaces the inherited one instead of standing beside
    // it.
    std::map<std::string, std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        variables[entry.substr(0, entry.find('='))] = entry;
    }
    for (const std::string& entry : environment) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos) {
            variables.erase(entry);
        } else {
            variables[entry.substr(0, equals)] = entry;
        }
    }
    // The spawn call wants char pointers, so env points into the strings of the map and args into
    // argvCopy; both must stay unchanged until it returns.
    std::vector<char*> env, args;
    for (auto& [name, entry] : variables)
        env.push_back(entry.data());
    env.push_back(nullptr);
    std::vector<std::string> argvCopy = argv;
    for (std::string& a : argvCopy)
        args.push_back(a.data());
    args.push_back(nullptr);

    const std::string outPath = (folder / "stdout.txt").string(), errPath = (folder / "stderr.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawn does not search PATH, so the first argument has to be a path, and argv must not
    // be empty.
    const int error = posix_spawn(&child, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : 0;
}

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                      const std::filesystem::path& folder, int seconds)
{
    ProgramRun run;
    const pid_t child = static_cast<pid_t>(StartProgram(argv, environment, folder));
    if (child == 0)
        return run;
    int status = 0;
    // WNOHANG makes waitpid return 0 at once while the child runs, so the time limit holds.
    if (!wait_until::Until([&] { return waitpid(child, &status, WNOHANG) != 0; }, std::chrono::seconds(seconds),
                           [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); })) {
        kill(child, SIGKILL);
        // This wait reaps the killed child. Its status then tells of a signal, so WIFEXITED is
        // false and run.status keeps its -1.
        waitpid(child, &status, 0);
    }
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.output = ReadFile(folder / "stdout.txt");
    return run;
}

std::vector<std::string> WindowDriverObjects(long pid)
{
    char tag[32];
    std::snprintf(tag, sizeof tag, "PMWINDRV%04ld", pid);
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find(tag) != std::string::npos)
            found.push_back(name);
    }
    return found;
}

long NumberAfter(const std::string& text, const std::string& label)
{
    const auto at = text.find(label);
    if (at == std::string::npos)
        return 0;
    return std::strtol(text.c_str() + at + label.size(), nullptr, 10);
}

bool ProgramRunsWith(const std::string& program, const std::string& argument)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string cmdline = ReadFile(entry.path() / "cmdline");
        const auto end = cmdline.find('\0');
        // Entries of /proc that are no processes, and dead processes not yet reaped, give no
        // command line and are passed over.
        if (end == std::string::npos)
            continue;
        const std::string first = cmdline.substr(0, end);
        const std::string rest = cmdline.substr(end + 1);
        // Each argument in cmdline ends with a NUL; comparing that too keeps "12" from matching
        // "123".
        if (std::filesystem::path(first).filename() == program && rest.rfind(argument + '\0', 0) == 0)
            return true;
    }
    return false;
}

// Running programs for the whole-program tests.
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary);
    out << text;
}

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quendal-e2e-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder()
{
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

pid_t Start(const std::vector<std::string>& argv, const std::filesystem::path& folder,
            const std::filesystem::path& outFile, const std::filesystem::path& errFile)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder / ".config").c_str(), 1);
        unsetenv("PLPLOT_LIB");
        unsetenv("DISPLAY");
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

RunResult Run(const std::vector<std::string>& argv, const std::filesystem::path& folder, int seconds)
{
    RunResult result;
    const auto outFile = folder / ".run-out";
    const auto errFile = folder / ".run-err";
    const pid_t pid = Start(argv, folder, outFile, errFile);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return result;
}

std::filesystem::path CharacterDevice(const TempFolder& folder, const std::string& name, int minor)
{
    const std::filesystem::path node = folder.File(name);
    if (geteuid() == 0 && mknod(node.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
        return node;
    return std::filesystem::path("/dev") / name;
}

std::string Quendal() { return std::string(QUENDAL_BUILD_DIR) + "/bin/quendal"; }

std::string MakeExamples() { return std::string(QUENDAL_BUILD_DIR) + "/bin/make-examples"; }

std::string Flendar() { return std::string(QUENDAL_BUILD_DIR) + "/bin/flendar"; }

} // namespace e2e

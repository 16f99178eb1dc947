// Whole-program runs of the built toravin and of the outside tools that check its files.
#pragma once

#include "test_support.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace toravin_test {

// The status is the exit code, or -1 if the program did not exit by itself, as when a signal ended
// it.
struct ProgramRun {
    int status;
    std::string out, err;
};

// Runs argv[0] in `folder` with standard input from `input`, and `env` added to the environment.
inline ProgramRun run_in(const std::filesystem::path& folder, std::vector<std::string> argv,
                         const std::string& input = "", std::vector<std::string> env = {})
{
    // The child opens these paths after its chdir, so the folder must be an absolute path. They
    // are removed at the end, so that a test listing the folder does not find them.
    const std::string out = (folder / ".stdout").string(), err = (folder / ".stderr").string(),
                      in = (folder / ".stdin").string();
    write_bytes(in, input);
    pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        int fds[3] = {open(in.c_str(), O_RDONLY), open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                      open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)};
        for (int i = 0; i < 3; ++i)
            dup2(fds[i], i);
        // putenv keeps the pointer and makes no copy; the strings live on in the child until
        // execvp.
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> args;
        for (std::string& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached when the program cannot be started. _exit skips the exit handlers and buffered
        // output that the child inherited from the test process.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ProgramRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_bytes(out), read_bytes(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    std::filesystem::remove(in);
    return run;
}

inline const std::string kToravin = std::string(QUENDAL_BUILD_DIR) + "/bin/toravin";

// The decoded frames as rgb24, one string per frame.
inline std::vector<std::string> decode(const std::filesystem::path& folder, const std::string& name, int width,
                                       int height)
{
    ProgramRun run = run_in(folder, {"ffmpeg", "-v", "error", "-i", name, "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    std::vector<std::string> frames;
    const std::size_t n = static_cast<std::size_t>(width) * height * 3;
    // A failed decoder run gives no frames, and a last piece shorter than a frame is dropped: at
    // 320 x 200 a frame has 192000 bytes, so 400000 bytes give 2 frames.
    for (std::size_t at = 0; run.status == 0 && at + n <= run.out.size(); at += n)
        frames.push_back(run.out.substr(at, n));
    return frames;
}

} // namespace toravin_test

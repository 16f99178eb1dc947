// Helpers of the kernel-layer tests: a child process running a function, unique names, and the
// temporary folder of every test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/common/temporary_folder.h"

// Forks; the child runs `body` and leaves with its result as exit code (and 99 on an exception).
template <typename Body>
pid_t RunInChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    return pid;
}

// The child's exit code, or -signal when it was killed.
inline int WaitForChild(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A name no other test run uses: the stem, this process id and a counter.
inline std::string UniqueName(const std::string& stem)
{
    static int counter = 0;
    return stem + "_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
}

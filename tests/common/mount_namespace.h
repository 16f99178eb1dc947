// Tests that mount a small file system need root. For an ordinary user the test program runs the
// current test again in a user and mount namespace of its own, where the user is root over their
// own files and may mount, and what that run reports is the test's result.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mount_namespace {

// Runs the current test in such a namespace. Empty when it ran (its failures are this test's),
// else why it did not: user namespaces may be switched off on a machine, or the test skipped there.
inline std::string RunCurrentTestAsRoot()
{
    const std::string unshare = "unshare --user --map-root-user --mount ";
    if (std::system((unshare + "true >/dev/null 2>&1").c_str()) != 0)
        return "mounting needs root, and this machine gives an ordinary user no namespace of their own to mount in";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return "the test program cannot find itself";
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string command = unshare + "'" + std::string(self, static_cast<std::size_t>(n)) +
                                "' --gtest_filter=" + test->test_suite_name() + "." + test->name() + " 2>&1";
    FILE* run = popen(command.c_str(), "r");
    if (run == nullptr)
        return "the test program cannot be started again";
    std::string report;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, run)) > 0;)
        report.append(chunk, got);
    const int status = pclose(run);
    std::fputs(report.c_str(), stdout);
    if (report.find("[  SKIPPED ]") != std::string::npos)
        return "skipped as root in a namespace of its own (see above)";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test failed as root in a namespace";
    return {};
}

} // namespace mount_namespace

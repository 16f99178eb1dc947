// Whole-program runs whose output cannot be written: a full disk and a read-only folder. The run
// must fail with the reason, leave the older file as it was and leave no temporary file behind.
#include "program_run.h"
#include "tests/common/mount_namespace.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using toravin_test::kToravin;
using toravin_test::ProgramRun;
using toravin_test::run_in;

// A small tmpfs mounted for the test's lifetime (root only, a namespace's root will do); `mounted` tells whether it worked.
struct SmallDisk {
    explicit SmallDisk(const std::string& path) : path(path)
    {
        std::filesystem::create_directory(path);
        mounted = ::geteuid() == 0 && ::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
    }
    bool make_read_only() { return ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

    std::string path;
    bool mounted = false;
};

std::set<std::string> names_in(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class OutputFailure : public testing::Test {
protected:
    void SetUp() override
    {
        // Noise of 200 colours: the first frame alone is larger than the small disk.
        std::mt19937 random(3);
        std::string list;
        for (int f = 0; f < 3; ++f) {
            std::vector<std::uint8_t> rgb;
            for (int i = 0; i < 320 * 200; ++i) {
                const std::uint8_t v = static_cast<std::uint8_t>(random() % 200);
                rgb.insert(rgb.end(), {v, static_cast<std::uint8_t>(255 - v), 7});
            }
            const std::string name = "f" + std::to_string(f) + ".ppm";
            toravin_test::write_bytes(folder_.File(name), toravin_test::ppm_bytes(320, 200, rgb));
            list += name + "\n";
        }
        toravin_test::write_bytes(folder_.File("list"), list);
    }

    std::string md5(const std::string& name) { return run_in(folder_.path(), {"md5sum", name}).out; }

    // Runs toravin with "y" to the overwrite question; expects status 1 with standard error ending
    // in `messages`, the old file unchanged and nothing new in its folder.
    void expect_clean_failure(std::vector<std::string> args, const std::string& folder, const std::string& old_name,
                              const std::string& messages)
    {
        const std::string before = md5(old_name);
        const std::set<std::string> names = names_in(folder_.File(folder));
        args.insert(args.begin(), kToravin);
        const ProgramRun run = run_in(folder_.path(), args, "y\n");
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.out.find("Ready"), std::string::npos);
        ASSERT_GE(run.err.size(), messages.size()) << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - messages.size()), messages) << run.err;
        EXPECT_EQ(md5(old_name), before);
        EXPECT_EQ(names_in(folder_.File(folder)), names) << "a temporary file was left";
    }

    TemporaryFolder folder_;
};

} // namespace

TEST_F(OutputFailure, FullDiskKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    if (::geteuid() != 0) {
        if (const std::string why = mount_namespace::RunCurrentTestAsRoot(); !why.empty())
            GTEST_SKIP() << why;
        return;
    }
    SmallDisk disk(folder_.File("full"));
    if (!disk.mounted)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    toravin_test::write_bytes(folder_.File("full/out.flc"), std::string(5000, 'o'));
    expect_clean_failure({"-g320x200", "list", "full/out.flc"}, "full", "full/out.flc",
                         "Error writing first frame\nReason: No space left on device\n"
                         "Remove incomplete output file 'full/out.flc'\nAbnormal termination\n");

    // A colour table fails only when the buffered text is flushed and closed: fill the disk.
    toravin_test::write_bytes(folder_.File("full/table.ppm"), "P3\n1 1\n255\n1 2 3\n");
    toravin_test::write_bytes(folder_.File("full/filler"), std::string(64 * 1024, 'f'));
    expect_clean_failure({"-wfull/table.ppm", "list"}, "full", "full/table.ppm",
                         "Write error\nReason: No space left on device\n"
                         "Remove incomplete output file 'full/table.ppm'\nAbnormal termination\n");
}

TEST_F(OutputFailure, ReadOnlyFolderKeepsTheOldFile)
{
    const std::string folder = folder_.File("ro");
    SmallDisk disk(folder);
    toravin_test::write_bytes(folder_.File("ro/out.flc"), std::string(100, 'o'));
    std::string reason = "Permission denied";
    if (disk.mounted) {
        ASSERT_TRUE(disk.make_read_only());
        reason = "Read-only file system";
    } else if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder, and no read-only tmpfs could be mounted";
    } else {
        ::chmod(folder.c_str(), 0555);
    }
    expect_clean_failure({"-g320x200", "list", "ro/out.flc"}, "ro", "ro/out.flc",
                         "Error opening fli-file 'ro/out.flc'\nReason: " + reason + "\n");
    ::chmod(folder.c_str(), 0755);
}

// A run that SIGKILL ends (no handler runs) leaves its partial file beside the output. The next run
// to the same file removes it; files that only look like partials of it stay.
TEST_F(OutputFailure, AKilledRunsPartialGoesWithTheNextRunToTheSameFile)
{
    const pid_t killed = ::fork();
    if (killed == 0) {
        ::setpgid(0, 0); // its own group, so that its filter goes with it
        if (::chdir(folder_.path().c_str()) != 0)
            ::_exit(126);
        const int quiet = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(quiet, fd);
        // The filter holds the scan of the first image: the partial output exists by then.
        ::execl(kToravin.c_str(), kToravin.c_str(), "-g320x200", "-fsleep 60; cat", "list", "out.flc", nullptr);
        ::_exit(127);
    }
    const std::string prefix = ".out.flc.part" + std::to_string(killed) + "-";
    auto partial = [&] {
        for (const std::string& name : names_in(folder_.path()))
            if (name.rfind(prefix, 0) == 0)
                return name;
        return std::string();
    };
    for (int poll = 0; poll < 3000 && partial().empty(); ++poll)
        ::usleep(10000);
    const std::string left = partial();
    ::kill(-killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);
    ASSERT_FALSE(left.empty()) << "no partial file of the killed run";
    ASSERT_TRUE(std::filesystem::exists(folder_.File(left)));

    const std::set<std::string> lookAlikes = {"out.flc.tmpABCDEF", ".out.flc.part1-backup",
                                              ".out.flc.part" + std::to_string(killed) + "-backup"};
    for (const std::string& name : lookAlikes)
        toravin_test::write_bytes(folder_.File(name), "the user's");
    const ProgramRun run = run_in(folder_.path(), {kToravin, "-g320x200", "list", "out.flc"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected = lookAlikes;
    expected.insert({"out.flc", "list", "f0.ppm", "f1.ppm", "f2.ppm"});
    EXPECT_EQ(names_in(folder_.path()), expected);
}

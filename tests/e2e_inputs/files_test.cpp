// Files that are not files: FIFOs, devices, folders and a huge sparse file named as parameter,
// data or settings file are refused at once by their type and size; a settings lock that
// another live process holds is waited for a bounded time.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "inputs_fixture.h"

namespace {

// Refusals take no reading, however long a loaded machine takes for the run: the program's own
// files are a few megabytes, far below the 2 GiB file; without the refusal a FIFO or /dev/zero
// is waited for or read until the run's limit.
constexpr std::uint64_t kNoReading = 64 << 20;

class Files : public inputs::ExampleRun {
protected:
    std::string Fifo(const std::string& name) const
    {
        const std::string path = File(name).string();
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // A 2 GiB file that holds a valid parameter file at its start and nothing after.
    std::string Sparse(const std::string& name) const
    {
        const std::string path = File(name).string();
        Put(name, Example("cartesian.bpr"));
        EXPECT_EQ(truncate(path.c_str(), 2LL << 30), 0);
        return path;
    }

    // A cartesian plot, saved as `name`, whose three curves read x and y from `data`.
    std::string WithData(const std::string& name, const std::string& data) const
    {
        std::string bytes = Example("cartesian.bpr");
        for (int g = 0; g < 3; ++g)
            for (std::size_t field : {record_offsets::graph::kYFile, record_offsets::graph::kXFile}) {
                const std::size_t at = inputs::kGraph1 + g * record_offsets::kGraphBytes + field;
                bytes.replace(at, 255, std::string(255, '\0'));
                bytes.replace(at, data.size(), data);
            }
        Put(name, bytes);
        return name;
    }
};

TEST_F(Files, WhatIsNotAnOrdinaryFileIsRefusedAtOnce)
{
    struct Case {
        const char* what;
        std::string parameter_file;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"a FIFO as parameter file", Fifo("plot.bpr"), 1, "ist keine gewöhnliche Datei"},
        {"/dev/zero as parameter file", "/dev/zero", 1, "ist keine gewöhnliche Datei"},
        {"a folder as parameter file", work_.path().string(), 1, "ist keine gewöhnliche Datei"},
        {"a 2 GiB sparse parameter file", Sparse("huge.bpr"), 1, "größer, als ein Parameter-File sein kann"},
        // Without data nothing can be drawn, and such a run ends with 1.
        {"a FIFO as data file", WithData("fifo_data.bpr", Fifo("data.asc")), 1,
         "data.asc' ist keine gewöhnliche Datei"},
        {"/dev/zero as data file", WithData("zero_data.bpr", "/dev/zero"), 1,
         "Das Datenfile '/dev/zero' ist keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        const auto eps = File("case.eps");
        std::filesystem::remove(eps);
        const inputs::Timed timed = Quendal({c.parameter_file, "-dev", "psc", "-o", eps.string()}, 20);
        EXPECT_FALSE(timed.run.timedOut) << c.what;
        EXPECT_LT(timed.bytesRead, kNoReading) << c.what;
        EXPECT_EQ(timed.run.status, c.status) << c.what << "\n" << timed.run.err;
        EXPECT_NE(timed.run.err.find(c.message), std::string::npos) << c.what << "\n" << timed.run.err;
        if (std::filesystem::exists(eps)) {
            EXPECT_EQ(EpsFault(eps), "") << c.what;
        }
    }
}

TEST_F(Files, ASettingsFileThatIsAFifoIsNotRead)
{
    const auto folder = File(".config/quendal");
    std::filesystem::create_directories(folder);
    Fifo(".config/quendal/quendal.ini");
    const inputs::Timed timed = Quendal({"cartesian.bpr", "-dev", "psc", "-o", File("out.eps").string()}, 20);
    EXPECT_FALSE(timed.run.timedOut);
    EXPECT_LT(timed.bytesRead, kNoReading);
    EXPECT_EQ(timed.run.status, 0) << timed.run.err;
    EXPECT_NE(timed.run.err.find("quendal.ini' ist keine gewöhnliche Datei"), std::string::npos) << timed.run.err;
    EXPECT_EQ(EpsFault(File("out.eps")), "");
}

// The test process is the live instance that holds the lock; the run reads and writes nothing
// after three seconds each, says so, and exports all the same. Settings not saved are told on
// standard error; the export decides the status.
TEST_F(Files, ASettingsLockHeldByALiveProcessIsWaitedForABoundedTime)
{
    const auto folder = File(".config/quendal");
    std::filesystem::create_directories(folder);
    Put(".config/quendal/quendal.ini", "<leer>\n");
    const int lock = open((folder / "quendal.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
    const inputs::Timed timed = Quendal({"cartesian.bpr", "-dev", "psc", "-o", File("out.eps").string()}, 60);
    close(lock);
    EXPECT_FALSE(timed.run.timedOut);
    EXPECT_GE(timed.seconds, 6.0); // three seconds before reading, three before writing
    EXPECT_LT(timed.seconds, 30.0);
    EXPECT_EQ(timed.run.status, 0) << timed.run.err;
    EXPECT_NE(timed.run.err.find("es wird bis zu 3 Sekunden gewartet"), std::string::npos) << timed.run.err;
    EXPECT_NE(timed.run.err.find("blieb gesperrt; die gespeicherten Einstellungen werden nicht gelesen"),
              std::string::npos)
        << timed.run.err;
    EXPECT_NE(timed.run.err.find("Die Einstellungen wurden nicht gespeichert"), std::string::npos) << timed.run.err;
    EXPECT_EQ(EpsFault(File("out.eps")), "");
    EXPECT_EQ(Example(".config/quendal/quendal.ini"), "<leer>\n"); // the holder's file is untouched
}

} // namespace

// Output files of the file devices: names taken as typed, and every failed open, write, flush or
// close kept for the program to ask after the stream has ended.
#include "plot_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using grelan_test::PlotTo;
using grelan_test::ReadFile;

// The result grelan kept for the stream that drew into target.
int OutputErrorOf(const std::string& device, const std::filesystem::path& target)
{
    PLINT stream = -1;
    PlotTo(device, target, [&] {
        plgstrm(&stream);
        grelan_test::DrawSmallPage();
    });
    return grelan_output_error(stream);
}

// Runs body with the working folder switched to folder.
template <typename Body>
void InFolder(const std::filesystem::path& folder, Body body)
{
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    body();
    std::filesystem::current_path(previous);
}

class EveryFileDevice : public testing::TestWithParam<const char*> { };

TEST_P(EveryFileDevice, KeepsTheResultOfItsFile)
{
    TemporaryFolder folder;
    struct Case {
        std::filesystem::path target;
        int error;
    };
    const Case cases[] = {
        {folder.File("good"), 0},  {"/dev/full", ENOSPC}, {"/dev/null", 0}, {folder.File("no-such-folder/x"), ENOENT},
        {folder.File(""), EISDIR},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputErrorOf(GetParam(), c.target), c.error) << c.target;
    EXPECT_GT(std::filesystem::file_size(folder.File("good")), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("no-such-folder")));
}

INSTANTIATE_TEST_SUITE_P(Devices, EveryFileDevice, testing::Values("pscp", "psml", "pbm"));

TEST(OutputFile, AStreamThatNeverStartedOpenedNothing)
{
    EXPECT_EQ(grelan_output_error(PL_NSTREAMS - 1), grelan::kOutputNotOpened);
    EXPECT_EQ(grelan_output_error(-1), grelan::kOutputNotOpened);
    EXPECT_EQ(grelan_output_error(PL_NSTREAMS), grelan::kOutputNotOpened);
}

TEST(OutputFile, NamesAreTakenAsTyped)
{
    TemporaryFolder folder;
    InFolder(folder.File(""), [] {
        for (const char* name : {"-", "-o", "-dev", "page%n.eps", "%s%d%%", "a b;c"}) {
            EXPECT_EQ(OutputErrorOf("pscp", name), 0) << name;
            EXPECT_GT(std::filesystem::file_size(name), 0u) << name;
        }
    });
}

TEST(OutputFile, AFifoGetsTheWholeFileWithTheBoxInItsTrailer)
{
    TemporaryFolder folder;
    const std::filesystem::path fifo = folder.File("pipe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        received = text.str();
    });
    const int error = OutputErrorOf("pscp", fifo);
    reader.join();
    EXPECT_EQ(error, 0);
    EXPECT_EQ(received.substr(0, 24), "%!PS-Adobe-2.0 EPSF-2.0\n");
    const auto trailer = received.find("\n%%Trailer\n%%BoundingBox: ");
    ASSERT_NE(trailer, std::string::npos) << received.substr(received.size() - 200);
    int llx = 0, lly = 0, urx = 0, ury = 0;
    EXPECT_EQ(
        std::sscanf(received.c_str() + trailer, "\n%%%%Trailer\n%%%%BoundingBox: %d %d %d %d", &llx, &lly, &urx, &ury),
        4);
    EXPECT_LT(llx, urx);
    EXPECT_LT(lly, ury);
    EXPECT_NE(received.find("%%Pages: 1\n@end\n"), std::string::npos);
    struct stat info { };
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace

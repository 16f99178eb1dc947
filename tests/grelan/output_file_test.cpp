// Output files of the file devices: names taken as typed, every failed open, write, flush or
// close kept for the program to ask after the stream has ended, and large files written by a
// thread of their own with every byte in order.
#include "plot_helpers.h"

#include "grelan/background_writer.h"
#include "tests/common/file_size_limit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// An ordinary file on a full disk (here: past the file size limit), whether the device writes it
// in the background or straight.
TEST_P(EveryFileDevice, KeepsTheFailureOfAFullDisk)
{
    TemporaryFolder folder;
    const FileSizeLimit limit(4096);
    EXPECT_EQ(OutputErrorOf(GetParam(), folder.File("full")), EFBIG);
}

// A file handed over as a descriptor is written through it, and the name given beside it is never
// opened: a link put under that name meanwhile leads nowhere. The caller's own descriptor may be
// closed at once.
TEST_P(EveryFileDevice, WritesThroughAHandedDescriptorNeverByName)
{
    TemporaryFolder folder;
    const std::filesystem::path partial = folder.File("partial"), moved = folder.File("moved"),
                                victim = folder.File("victim");
    std::ofstream(victim) << "precious";
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    std::filesystem::rename(partial, moved);
    std::filesystem::create_symlink(victim, partial);
    PLINT stream = -1;
    PlotTo(
        GetParam(), partial,
        [&] {
            plgstrm(&stream);
            grelan_test::DrawSmallPage();
        },
        [&] {
            grelan_set_output_descriptor(fd, partial.c_str());
            close(fd);
        });
    EXPECT_EQ(grelan_output_error(stream), 0);
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_GT(std::filesystem::file_size(moved), 0u);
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

// Writes of every size, the small ones first and then past the megabytes after which the thread
// writes, a rewind to patch the start, and output after it: the file holds what was written, in
// order, and the close reports success.
TEST(OutputFile, ABackgroundWrittenFileKeepsEveryByteInOrder)
{
    TemporaryFolder folder;
    const std::string path = folder.File("large");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::FILE* file = grelan::OpenBackgroundWriter(fd, 3);
    ASSERT_NE(file, nullptr);
    std::string expected;
    std::string piece;
    for (int i = 0; expected.size() < 12u << 20; ++i) {
        piece.assign(static_cast<std::size_t>(i * 7919 % 300000 + 1), static_cast<char>('a' + i % 26));
        piece += std::to_string(i);
        if (i % 5 == 0) {
            ASSERT_GT(std::fprintf(file, "%d %s\n", i, "line"), 0);
            expected += std::to_string(i) + " line\n";
        }
        ASSERT_EQ(std::fwrite(piece.data(), 1, piece.size(), file), piece.size());
        expected += piece;
    }
    ASSERT_EQ(std::fseek(file, 0, SEEK_SET), 0);
    ASSERT_EQ(std::fputs("START", file), 1);
    expected.replace(0, 5, "START");
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    ASSERT_EQ(std::fputs("END", file), 1);
    expected += "END";
    EXPECT_EQ(std::fclose(file), 0);
    const std::string written = ReadFile(path);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);
}

// Work handed to the writer makes its bytes in their place: before the thread's first megabytes
// (the hand-over starts the thread) and after it, between writes of stdio's buffer, around a
// rewind, and beside work it refused. A stream that is no background writer's leaves the work to
// the caller.
TEST(OutputFile, BytesMadeByTheWriterTakeTheirPlaceInTheFile)
{
    TemporaryFolder folder;
    const std::string path = folder.File("later");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    std::FILE* file = grelan::OpenBackgroundWriter(fd, 3);
    ASSERT_NE(file, nullptr);
    std::string expected;
    const auto write = [&](const std::string& text) {
        ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
        expected += text;
    };
    const auto later = [&](const std::string& text) {
        grelan::LaterBytes make = [text](std::vector<char>& room) {
            room.resize(std::max(room.size(), text.size()));
            std::copy(text.begin(), text.end(), room.begin());
            return text.size();
        };
        ASSERT_TRUE(grelan::WriteLater(file, make, SIZE_MAX));
        EXPECT_FALSE(make);
        expected += text;
    };
    // Work that the writer does not take (here: none may wait) stays with the caller, who
    // writes its bytes in its place.
    const auto refused = [&](const std::string& text) {
        grelan::LaterBytes make = [](std::vector<char>&) { return std::size_t{0}; };
        ASSERT_FALSE(grelan::WriteLater(file, make, 0));
        EXPECT_TRUE(make);
        write(text);
    };
    write("head ");
    later("made first ");
    write("between ");
    refused("refused ");
    for (int i = 0; i < 40; ++i) {
        write(std::string(static_cast<std::size_t>(i * 7919 % 90000 + 1), static_cast<char>('a' + i % 26)));
        later(std::string(static_cast<std::size_t>(i * 104729 % 300000 + 1), static_cast<char>('A' + i % 26)));
    }
    ASSERT_EQ(std::fseek(file, 0, SEEK_SET), 0);
    ASSERT_EQ(std::fputs("HEAD", file), 1);
    expected.replace(0, 4, "HEAD");
    ASSERT_EQ(std::fseek(file, 0, SEEK_END), 0);
    later(" tail");
    EXPECT_EQ(std::fclose(file), 0);
    const std::string written = ReadFile(path);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);

    std::FILE* plain = std::fopen(folder.File("plain").c_str(), "wb");
    ASSERT_NE(plain, nullptr);
    grelan::LaterBytes make = [](std::vector<char>&) { return std::size_t{0}; };
    EXPECT_FALSE(grelan::WriteLater(plain, make, SIZE_MAX));
    EXPECT_TRUE(make);
    std::fclose(plain);
}

// A write of the thread that fails (here: past the file size limit, as on a full disk) fails the
// stream: the writes after it and the close, and a device's result for its stream number.
TEST(OutputFile, ABackgroundWriteThatFailsFailsTheStream)
{
    TemporaryFolder folder;
    {
        const FileSizeLimit limit(3u << 20);
        const std::string path = folder.File("cut");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        std::FILE* file = grelan::OpenBackgroundWriter(fd, -1);
        ASSERT_NE(file, nullptr);
        const std::string block(64 * 1024, 'x');
        bool short_write = false;
        for (int i = 0; i < 160 && !short_write; ++i)
            short_write = std::fwrite(block.data(), 1, block.size(), file) != block.size();
        errno = 0;
        EXPECT_NE(std::fclose(file), 0);
        EXPECT_EQ(errno, EFBIG);
        EXPECT_TRUE(short_write);
    }
    // The same through a device: a page of a line longer than the part that the device writes
    // itself, so that the writer's thread meets the limit.
    const FileSizeLimit limit(5u << 20);
    PLINT stream = -1;
    PlotTo("pscl", folder.File("page.eps"), [&] {
        plgstrm(&stream);
        pladv(0);
        plvpor(0.1, 0.9, 0.1, 0.9);
        plwind(0, 1, -1, 1);
        std::vector<PLFLT> x(600000), y(600000);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = static_cast<double>(i) / static_cast<double>(x.size()),
            y[i] = std::sin(static_cast<double>(i) * 0.1);
        grelan_line(static_cast<PLINT>(x.size()), x.data(), y.data());
    });
    EXPECT_EQ(grelan_output_error(stream), EFBIG);
}

} // namespace

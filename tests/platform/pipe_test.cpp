// Message pipes: the in-process pair and the named socket with its peer check.
#include "platform/os2/pipe.h"

#include <cstring>

#include <sys/stat.h>

#include "tests/platform/test_support.h"

namespace {

// Points the pipe folder at a temporary folder for the life of a test.
class NamedPipe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both members are filled before setenv, which may invalidate `old`.
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old)
            saved_ = old;
        had_ = old != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (had_)
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

    // Outlives TearDown, so the variable no longer names this folder by the time the member is
    // destroyed.
    TemporaryFolder runtime_;
    std::string saved_;
    // Tells a variable that was unset from one that was set but empty, which `saved_` alone
    // cannot.
    bool had_ = false;
};

const unsigned char kCommand[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};

} // namespace

TEST(PacketPipe, PairKeepsMessagesAndReportsTimeOutsTruncationAndClose)
{
    os2::PacketPipe client, server;
    ASSERT_EQ(os2::PacketPipe::CreatePair(&client, &server), NO_ERROR);
    unsigned char buffer[32] = {};
    std::size_t received = 0;
    // Nothing has been written yet, so the read runs through its 20 ms and reports the time-out.
    EXPECT_EQ(server.Read(buffer, sizeof buffer, &received, 20), ERROR_TIMEOUT);

    // Two messages of 16 bytes would fit the 32-byte buffer together, so a byte stream could hand
    // over both at once; 16 received bytes show that the boundary is kept.
    ASSERT_EQ(client.Write(kCommand, sizeof kCommand, 100), NO_ERROR);
    ASSERT_EQ(client.Write(kCommand, sizeof kCommand, 100), NO_ERROR);
    ASSERT_EQ(server.Read(buffer, sizeof buffer, &received, 100), NO_ERROR);
    EXPECT_EQ(received, 16u) << "one message per read";
    EXPECT_EQ(std::memcmp(buffer, kCommand, 16), 0);
    // The second message is cut to the 8 bytes that fit. Its other 8 are dropped: the read after
    // the close below finds a broken pipe, not a remainder.
    EXPECT_EQ(server.Read(buffer, 8, &received, 100), ERROR_MORE_DATA);
    EXPECT_EQ(received, 8u);

    // An empty message is refused at the sender; on a socket, a read of zero bytes is also how a
    // closed peer shows.
    EXPECT_EQ(client.Write(kCommand, 0, 100), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(client.Close(), NO_ERROR);
    EXPECT_EQ(server.Read(buffer, sizeof buffer, &received, 100), ERROR_BROKEN_PIPE);
    EXPECT_EQ(server.Write(kCommand, sizeof kCommand, 100), ERROR_BROKEN_PIPE);
    // The end that was closed itself is an invalid handle, whereas its surviving peer sees a
    // broken pipe.
    EXPECT_EQ(client.Write(kCommand, sizeof kCommand, 100), ERROR_INVALID_HANDLE);
}

TEST_F(NamedPipe, NamedPipeConnectsAPeerOfTheExpectedProcess)
{
    os2::PipeListener listener;
    ASSERT_EQ(listener.Listen("\\PIPE\\PMWINDRV0042"), NO_ERROR);
    struct stat status { };
    ASSERT_EQ(stat((runtime_.path() / "quendal").c_str(), &status), 0);
    // The mask removes the file type bits, leaving the permissions: the folder is open to its
    // owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    os2::PipeListener second;
    EXPECT_EQ(second.Listen("\\PIPE\\PMWINDRV0042"), ERROR_PIPE_BUSY);

    // The listener exists before the child starts, so the child finds the name at once. Each side
    // names the other's process id as the peer it expects; results 1 and 2 tell a failed
    // connection from a failed write.
    const pid_t child = RunInChild([] {
        os2::PacketPipe end;
        if (os2::ConnectPipe("\\PIPE\\PMWINDRV0042", &end, 5000, static_cast<PID>(getppid())) != NO_ERROR)
            return 1;
        return end.Write(kCommand, sizeof kCommand, 1000) == NO_ERROR ? 0 : 2;
    });
    os2::PacketPipe connection;
    ASSERT_EQ(listener.Accept(&connection, 5000, static_cast<PID>(child)), NO_ERROR);
    unsigned char buffer[16];
    std::size_t received = 0;
    // Nothing keeps the child alive until here, so the message and the peer's identity have to be
    // available even if it has already ended.
    EXPECT_EQ(connection.Read(buffer, sizeof buffer, &received, 5000), NO_ERROR);
    EXPECT_EQ(received, 16u);
    PID peer = 0;
    ULONG uid = 0;
    EXPECT_EQ(connection.QueryPeer(&peer, &uid), NO_ERROR);
    EXPECT_EQ(peer, static_cast<PID>(child));
    EXPECT_EQ(uid, static_cast<ULONG>(getuid()));
    EXPECT_EQ(WaitForChild(child), 0);
}

TEST_F(NamedPipe, PeerOfAnotherProcessIsTurnedAwayAndNamesAreChecked)
{
    os2::PipeListener listener;
    ASSERT_EQ(listener.Listen("\\PIPE\\PMWINDRV0043"), NO_ERROR);
    os2::PacketPipe stranger;
    ASSERT_EQ(os2::ConnectPipe("\\PIPE\\PMWINDRV0043", &stranger, 1000), NO_ERROR);
    os2::PacketPipe connection;
    // The stranger is this very process, so expecting the next higher id turns it away. Accept
    // then goes on waiting and reports a time-out, not an error about the peer.
    EXPECT_EQ(listener.Accept(&connection, 100, static_cast<PID>(getpid()) + 1), ERROR_TIMEOUT);
    EXPECT_FALSE(connection.is_open());

    EXPECT_EQ(os2::ConnectPipe("\\PIPE\\NOBODY", &connection, 30), ERROR_PIPE_NOT_CONNECTED);
    // The listener still holds its first name here, yet the bad name is what gets reported.
    EXPECT_EQ(listener.Listen("\\PIPE\\a/b"), ERROR_INVALID_NAME);
    EXPECT_EQ(listener.Listen("PMWINDRV0043"), ERROR_INVALID_NAME);
}

TEST_F(NamedPipe, FolderOpenToOthersIsRefused)
{
    const auto folder = runtime_.path() / "quendal";
    std::filesystem::create_directory(folder);
    // The mode given to a new folder is narrowed by the umask, so chmod is needed to get exactly
    // 0777.
    chmod(folder.c_str(), 0777);
    std::string path;
    EXPECT_EQ(os2::PipeFolder(&path), ERROR_ACCESS_DENIED);
}

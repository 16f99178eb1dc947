// Message pipes for the window driver: an in-process socket pair, or a named socket with a peer check.
#include "platform/os2/pipe.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/os2/event_semaphores.h"
#include "platform/os2/object_names.h"
#include "platform/os2/posix_errors.h"

namespace os2 {
namespace {

// Messages travel over AF_UNIX SOCK_SEQPACKET sockets, made either as a connected pair or by a
// listener bound to a file in the user's pipe folder and a connector that retries until it
// answers. Both named sides turn the name into a path through PipeAddress and check the other
// end's credentials before a PacketPipe takes the descriptor. Reads and writes try the call first
// and poll only when it would block, against one deadline fixed at the start.
constexpr auto kConnectRetryStep = std::chrono::milliseconds(10);
constexpr APIRET kWouldBlock = 0xFFFFFFFFu; // internal: try again once the socket is ready

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline` for poll(); -1 waits without a limit.
int PollTimeout(ULONG timeout_ms, Clock::time_point deadline)
{
    // Must come before the deadline is used: DeadlineAfter answers "now" for an indefinite wait,
    // which would count as expired.
    if (timeout_ms == SEM_INDEFINITE_WAIT)
        return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already passed must give 0, since a negative value would make poll wait forever.
    // The upper bound keeps a long wait, say 3,000,000,000 ms, within an int.
    return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

Clock::time_point DeadlineAfter(ULONG timeout_ms)
{
    return Clock::now() + std::chrono::milliseconds(timeout_ms == SEM_INDEFINITE_WAIT ? 0 : timeout_ms);
}

// Waits for `events` on fd: NO_ERROR when ready, ERROR_TIMEOUT, or the poll error.
APIRET WaitFor(int fd, short events, ULONG timeout_ms, Clock::time_point deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = poll(&entry, 1, PollTimeout(timeout_ms, deadline));
        // poll also counts a hang-up or socket error as ready, so NO_ERROR promises no data or
        // room; the caller's next call on fd finds out which it was.
        if (ready > 0)
            return NO_ERROR;
        if (ready == 0)
            return ERROR_TIMEOUT;
        // After a signal the loop polls again with the time left to the same deadline, so
        // interruptions do not lengthen the wait.
        if (errno != EINTR)
            return ApiretFromErrno(errno);
    }
}

APIRET PeerOf(int fd, PID* pid, ULONG* uid)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // The kernel recorded these credentials when the connection was set up, so they come from the
    // system and not from anything the peer sends.
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return ApiretFromErrno(errno);
    if (pid)
        *pid = static_cast<PID>(credentials.pid);
    if (uid)
        *uid = static_cast<ULONG>(credentials.uid);
    return NO_ERROR;
}

bool PeerIsTrusted(int fd, PID expected_pid)
{
    PID pid = 0;
    ULONG uid = 0;
    // A failed query counts as a mismatch. An expected_pid of 0 accepts any process running under
    // this effective user id.
    return PeerOf(fd, &pid, &uid) == NO_ERROR && uid == geteuid() && (expected_pid == 0 || pid == expected_pid);
}

APIRET SocketAddress(const std::string& path, sockaddr_un* address)
{
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    // The terminating null must fit too: with Linux's 108-byte sun_path, 107 characters pass and
    // 108 are refused.
    if (path.size() >= sizeof address->sun_path)
        return ERROR_INVALID_NAME;
    std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
    return NO_ERROR;
}

int NewSocket() { return socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0); }

// True when a listener answers at `address` (so the name is in use, not stale).
bool SomeoneListens(const sockaddr_un& address)
{
    const int probe = NewSocket();
    if (probe < 0)
        return false;
    // A socket file whose listener has gone still exists but refuses connections, so connecting
    // tells a live name from a stale one.
    const bool answered = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return answered;
}

// Repeats a non-blocking `attempt` (answering kWouldBlock when it would block) until it
// succeeds, fails for good, or the time-out passes while waiting for `events`.
template <typename Attempt>
APIRET RetryWhenReady(int fd, short events, ULONG timeout_ms, Attempt attempt)
{
    // Fixed once for all rounds, so repeated wake-ups share one time-out.
    const auto deadline = DeadlineAfter(timeout_ms);
    for (;;) {
        // Trying before waiting lets a time-out of 0 still succeed when the socket is ready.
        const APIRET done = attempt();
        if (done != kWouldBlock)
            return done;
        const APIRET waited = WaitFor(fd, events, timeout_ms, deadline);
        if (waited != NO_ERROR)
            return waited;
    }
}

APIRET PipeErrorOf(int error_number)
{
    // ENOTCONN would otherwise fall to ApiretFromErrno's default; EPIPE already becomes
    // ERROR_BROKEN_PIPE there.
    return error_number == ENOTCONN || error_number == ECONNRESET ? ERROR_BROKEN_PIPE : ApiretFromErrno(error_number);
}

} // namespace

PacketPipe& PacketPipe::operator=(PacketPipe&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        (void)Close(); // this end may be closed already
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

APIRET PacketPipe::CreatePair(PacketPipe* first, PacketPipe* second)
{
    if (!first || !second)
        return ERROR_INVALID_PARAMETER;
    int fds[2];
    // Neither output is touched until this succeeds, so on failure both pipes keep what they held.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds) != 0)
        return ApiretFromErrno(errno);
    *first = PacketPipe(fds[0]);
    *second = PacketPipe(fds[1]);
    return NO_ERROR;
}

APIRET PacketPipe::Write(const void* data, std::size_t size, ULONG timeout_ms)
{
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    if (!data || size == 0)
        return ERROR_INVALID_PARAMETER; // an empty message would read as the peer's close
    return RetryWhenReady(fd_, POLLOUT, timeout_ms, [&]() -> APIRET {
        // MSG_NOSIGNAL turns a vanished peer into EPIPE instead of a SIGPIPE that could end the
        // process. MSG_DONTWAIT is needed because the descriptor itself is in blocking mode, where
        // send could outlast the time-out.
        const ssize_t sent = send(fd_, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0)
            return static_cast<std::size_t>(sent) == size ? NO_ERROR : ERROR_BROKEN_PIPE;
        return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : PipeErrorOf(errno);
    });
}

APIRET PacketPipe::Read(void* buffer, std::size_t capacity, std::size_t* received, ULONG timeout_ms)
{
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    if (!buffer || capacity == 0 || !received)
        return ERROR_INVALID_PARAMETER;
    *received = 0;
    return RetryWhenReady(fd_, POLLIN, timeout_ms, [&]() -> APIRET {
        iovec part{buffer, capacity};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        // recvmsg is used because it reports in msg_flags whether the message was cut: 100 bytes
        // read into a 64-byte buffer set *received to 64 and give ERROR_MORE_DATA.
        const ssize_t got = recvmsg(fd_, &message, MSG_DONTWAIT);
        if (got > 0) {
            *received = static_cast<std::size_t>(got);
            return (message.msg_flags & MSG_TRUNC) ? ERROR_MORE_DATA : NO_ERROR;
        }
        // Write refuses empty messages, so zero bytes can stand for the peer's close.
        if (got == 0)
            return ERROR_BROKEN_PIPE;
        return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : PipeErrorOf(errno);
    });
}

APIRET PacketPipe::Close()
{
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    close(fd_);
    fd_ = -1;
    return NO_ERROR;
}

APIRET PacketPipe::QueryPeer(PID* pid, ULONG* uid) const
{
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    return PeerOf(fd_, pid, uid);
}

APIRET PipeFolder(std::string* folder)
{
    if (!folder)
        return ERROR_INVALID_PARAMETER;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or unset runtime folder is passed over; user 1000 then gets "/tmp/quendal-1000".
    const std::string path =
        runtime && *runtime == '/' ? std::string(runtime) + "/quendal" : "/tmp/quendal-" + std::to_string(geteuid());
    // An existing folder is accepted here only because its type, owner and mode are checked below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return ApiretFromErrno(errno);
    struct stat status { };
    // lstat looks at a symbolic link itself, which then fails the S_ISDIR test; stat would follow
    // it.
    if (lstat(path.c_str(), &status) != 0)
        return ApiretFromErrno(errno);
    // Any group or other permission bit refuses the folder: 0700 & 077 is 0, but 0750 & 077 is
    // 050.
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid() || (status.st_mode & 077) != 0)
        return ERROR_ACCESS_DENIED;
    *folder = path;
    return NO_ERROR;
}

APIRET PipeSocketPath(std::string_view name, std::string* path)
{
    if (!path)
        return ERROR_INVALID_PARAMETER;
    const auto rest = ObjectNameAfter(name, "\\PIPE\\");
    if (!rest)
        return ERROR_INVALID_NAME;
    std::string folder;
    const APIRET result = PipeFolder(&folder);
    if (result != NO_ERROR)
        return result;
    *path = folder + "/" + *rest;
    return NO_ERROR;
}

namespace {

APIRET PipeAddress(std::string_view name, std::string* path, sockaddr_un* address)
{
    const APIRET result = PipeSocketPath(name, path);
    return result != NO_ERROR ? result : SocketAddress(*path, address);
}

} // namespace

APIRET PipeListener::Listen(std::string_view name)
{
    // An earlier name is given up first, so a failure below leaves this listener closed.
    Close();
    std::string path;
    sockaddr_un address;
    APIRET result = PipeAddress(name, &path, &address);
    if (result != NO_ERROR)
        return result;
    const int fd = NewSocket();
    if (fd < 0)
        return ApiretFromErrno(errno);
    int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A socket file outlives the process that bound it, so EADDRINUSE alone does not prove that
    // the name is in use.
    if (bound != 0 && errno == EADDRINUSE) {
        if (SomeoneListens(address)) {
            close(fd);
            return ERROR_PIPE_BUSY;
        }
        unlink(path.c_str()); // left behind by a listener that died
        bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    if (bound != 0 || listen(fd, 4) != 0) {
        // Taken before close, which may overwrite errno.
        result = ApiretFromErrno(errno);
        close(fd);
        return result;
    }
    // The members change only once the socket is listening, so a failed attempt leaves nothing for
    // Close to undo.
    fd_ = fd;
    path_ = path;
    leftover_ = Leftover(path_, RemoveFileOrFolder);
    return NO_ERROR;
}

APIRET PipeListener::Accept(PacketPipe* connection, ULONG timeout_ms, PID expected_pid)
{
    if (!connection)
        return ERROR_INVALID_PARAMETER;
    if (fd_ < 0)
        return ERROR_INVALID_HANDLE;
    const auto deadline = DeadlineAfter(timeout_ms);
    for (;;) {
        const APIRET waited = WaitFor(fd_, POLLIN, timeout_ms, deadline);
        if (waited != NO_ERROR)
            return waited;
        const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            // These errors concern one connection or one call, not the listener, so the wait
            // resumes under the same deadline.
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED)
                continue;
            return ApiretFromErrno(errno);
        }
        if (PeerIsTrusted(peer, expected_pid)) {
            *connection = PacketPipe(peer);
            return NO_ERROR;
        }
        close(peer);
    }
}

void PipeListener::Close()
{
    // Listen and the destructor call this unconditionally; a listener that is not open has no name
    // to remove.
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
    leftover_.Release();
    unlink(path_.c_str());
    path_.clear();
}

APIRET ConnectPipe(std::string_view name, PacketPipe* connection, ULONG timeout_ms, PID expected_pid)
{
    if (!connection)
        return ERROR_INVALID_PARAMETER;
    std::string path;
    sockaddr_un address;
    APIRET result = PipeAddress(name, &path, &address);
    if (result != NO_ERROR)
        return result;
    const auto deadline = DeadlineAfter(timeout_ms);
    for (;;) {
        // Each try takes a new socket, because the state of one whose connect failed is not
        // portable to reuse.
        const int fd = NewSocket();
        if (fd < 0)
            return ApiretFromErrno(errno);
        if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            // Unlike Accept, which keeps waiting for another peer, a mismatch here ends the call
            // at once.
            if (!PeerIsTrusted(fd, expected_pid)) {
                close(fd);
                return ERROR_ACCESS_DENIED;
            }
            *connection = PacketPipe(fd);
            return NO_ERROR;
        }
        const int error = errno;
        close(fd);
        // These errors may pass: the file is not there yet, nobody listens on it yet, as between
        // the listener's bind and listen, or the call was cut short.
        if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN && error != EINTR)
            return ApiretFromErrno(error);
        // Checked after the attempt, so a time-out of 0 still makes one try.
        if (timeout_ms != SEM_INDEFINITE_WAIT && Clock::now() >= deadline)
            return ERROR_PIPE_NOT_CONNECTED;
        std::this_thread::sleep_for(kConnectRetryStep);
    }
}

} // namespace os2

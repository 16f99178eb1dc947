// Message pipes for the window driver: an in-process socket pair, or a named socket with a peer check.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os2/os2_types.h"
#include "platform/os2/process_leftovers.h"
#include "platform/os2/return_codes.h"

namespace os2 {

// One end of a connection that keeps message boundaries (AF_UNIX, SOCK_SEQPACKET).
class PacketPipe {
public:
    PacketPipe() = default;
    explicit PacketPipe(int fd) : fd_(fd) { }
    // A pipe that is closed already gives ERROR_INVALID_HANDLE, which is what the destructor and
    // the move want it to be.
    ~PacketPipe() { (void)Close(); }
    PacketPipe(PacketPipe&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    PacketPipe& operator=(PacketPipe&& other) noexcept;
    PacketPipe(const PacketPipe&) = delete;
    PacketPipe& operator=(const PacketPipe&) = delete;

    // Two connected ends in this process.
    [[nodiscard]] static APIRET CreatePair(PacketPipe* first, PacketPipe* second);

    // Sends one message of 1 or more bytes whole, waiting up to `timeout_ms` for room
    // (SEM_INDEFINITE_WAIT: no limit). ERROR_BROKEN_PIPE when the peer has gone, ERROR_TIMEOUT.
    [[nodiscard]] APIRET Write(const void* data, std::size_t size, ULONG timeout_ms);
    // Receives one message, waiting up to `timeout_ms`. ERROR_MORE_DATA when the message was
    // longer than `capacity` (the first `capacity` bytes are kept, the rest is dropped);
    // ERROR_BROKEN_PIPE when the peer has closed its end; ERROR_TIMEOUT when nothing came.
    [[nodiscard]] APIRET Read(void* buffer, std::size_t capacity, std::size_t* received, ULONG timeout_ms);
    [[nodiscard]] APIRET Close();

    bool is_open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // The process and user id of the other end, as the system reports them.
    [[nodiscard]] APIRET QueryPeer(PID* pid, ULONG* uid) const;

private:
    int fd_ = -1;
};

// The private folder of this user's pipes: "$XDG_RUNTIME_DIR/quendal", else "/tmp/quendal-<uid>";
// created with mode 0700, refused (ERROR_ACCESS_DENIED) when it is a link, someone else's, or
// open to others.
[[nodiscard]] APIRET PipeFolder(std::string* folder);
// "\PIPE\PMWINDRV0123" -> "<pipe folder>/PMWINDRV0123".
[[nodiscard]] APIRET PipeSocketPath(std::string_view name, std::string* path);

// The end that creates a named pipe and accepts one peer at a time.
class PipeListener {
public:
    PipeListener() = default;
    ~PipeListener() { Close(); }
    PipeListener(const PipeListener&) = delete;
    PipeListener& operator=(const PipeListener&) = delete;

    // ERROR_PIPE_BUSY when a live listener holds the name already; a stale socket is replaced.
    [[nodiscard]] APIRET Listen(std::string_view name);
    // Waits up to `timeout_ms` for a peer of this user (and, when `expected_pid` is not 0, of that
    // process); other peers are turned away and the wait goes on. ERROR_TIMEOUT when none came.
    [[nodiscard]] APIRET Accept(PacketPipe* connection, ULONG timeout_ms, PID expected_pid = 0);
    // Closes the listener and removes its name (which goes with the process too).
    void Close();

    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
    Leftover leftover_; // the socket's name, removed however the process ends
};

// Connects to a named pipe, waiting up to `timeout_ms` for it to appear. The listener must be
// this user's (and, when `expected_pid` is not 0, that process): else ERROR_ACCESS_DENIED.
// ERROR_PIPE_NOT_CONNECTED (after the time-out) when no listener appeared.
[[nodiscard]] APIRET ConnectPipe(std::string_view name, PacketPipe* connection, ULONG timeout_ms, PID expected_pid = 0);

} // namespace os2

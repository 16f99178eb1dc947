// A stdio stream over an ordinary file whose bytes reach the file from a thread of their own once
// the file has grown past its first four megabytes: the drawing goes on while the kernel copies the
// output and starts writing it out, so that closing and renaming a large file finds little left.
// The stream behaves as one made by fdopen, but for when the bytes reach the file: they arrive in
// order, a flush only hands them on, a seek (also ftell) or the close waits until they are in the
// file, and the first failed write fails the calls after it (and is kept for the stream number, as
// grelan's output results are). A device may also hand it work that makes bytes (WriteLater).
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <vector>

namespace grelan {

// Takes over fd (open for writing, an ordinary file); null when the stream cannot be made (fd is
// then still the caller's).
std::FILE* OpenBackgroundWriter(int fd, int stream_number);

// Bytes made on the writer's thread: the function puts them at the front of the room it is given,
// which it may enlarge, and returns how many it made. The room is the thread's own, kept from
// one call to the next.
using LaterBytes = std::function<std::size_t(std::vector<char>& room)>;

// Puts `make` in line behind the bytes written to `file` so far (stdio's buffer is flushed
// first), starting the thread if it has not started: its bytes follow those in the file, and
// whatever is written afterwards follows its bytes. False, with `make` left to the caller, when
// the file is not such a stream, no thread can be had, or `most_waiting` pieces of work wait for
// the thread already: the caller then makes the bytes itself, and the thread only writes them.
// After a failed write the file is lost: `make` is taken and dropped.
bool WriteLater(std::FILE* file, LaterBytes& make, std::size_t most_waiting);

} // namespace grelan

// A stdio stream over an ordinary file whose bytes reach the file from a thread of their own once
// the file has grown past its first megabyte: the drawing goes on while the kernel copies the
// output and starts writing it out, so that closing and renaming a large file finds little left.
// The stream behaves as one made by fdopen, but for when the bytes reach the file: they arrive in
// order, a flush only hands them on, a seek (also ftell) or the close waits until they are in the
// file, and the first failed write fails the calls after it (and is kept for the stream number, as
// grelan's output results are).
#pragma once

#include <cstdio>

namespace grelan {

// Takes over fd (open for writing, an ordinary file); null when the stream cannot be made (fd is
// then still the caller's).
std::FILE* OpenBackgroundWriter(int fd, int stream_number);

} // namespace grelan

// The output file of a file device: opened exactly under the name the program gave, every write,
// flush and close checked, and the first failure kept per stream number so that the program can
// ask after the stream has ended whether its file was written whole (grelan_output_error).
#pragma once

#include <plplot/plplotP.h>
#include <plplot/plstrm.h>

#include <cstddef>

namespace grelan {

// How a device's bytes reach an ordinary file.
enum class OutputWriting {
    kInBackground, // a device that writes while it draws: a thread writes the bytes (background_writer.h)
    kDirect,       // a device that writes its page at the end: nothing is left to overlap
};

// Opens the stream's output for writing and makes it the stream's OutFile: the descriptor the
// program handed over (grelan_set_output_descriptor), else pls->FileName (created with mode 0666
// less the umask, truncated). Never prompts and never takes "-" for standard output: without a
// name, or when the file cannot be opened, OutFile stays null, the failure is kept and a warning
// names the file; the device then draws into nothing.
bool OpenOutputFile(PLStream* pls, OutputWriting writing);

// Writes bytes to OutFile; false (and the failure kept) when they did not all reach the file.
// Once a write failed, later writes are dropped: a full disk is not written on and on.
bool WriteOutput(PLStream* pls, const char* bytes, std::size_t count);

// True when OutFile is open and no write has failed yet.
bool OutputWritable(const PLStream* pls);

// Keeps a failure of the stream's output (errno value; the first failure counts).
void NoteOutputFailure(const PLStream* pls, int error);
// The same by stream number, from the thread that writes a stream's file in the background.
void NoteOutputFailureOf(int stream_number, int error);

// Whether the stream's output file could be rewound when it was opened (not a pipe or FIFO).
bool OutputSeekable(const PLStream* pls);

// Flushes and closes OutFile, keeping any failure, and sets it to null.
void CloseOutputFile(PLStream* pls);

} // namespace grelan

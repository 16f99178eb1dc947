// Output files of the file devices: exact names, checked writes, and the kept result per stream.
#include "grelan/output_file.h"

#include "grelan/background_writer.h"
#include "grelan/grelan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace grelan {

namespace {

// Per stream number: kOutputNotOpened, 0 while all went well, else the first errno.
// Atomic because the program may ask from another thread than the one that drew.
std::array<std::atomic<int>, PL_NSTREAMS>& Results()
{
    static std::array<std::atomic<int>, PL_NSTREAMS> results;
    static const bool initialised = [] {
        for (auto& result : results)
            result = kOutputNotOpened;
        return true;
    }();
    (void)initialised;
    return results;
}

std::atomic<int>* ResultOf(PLINT stream)
{
    if (stream < 0 || stream >= PL_NSTREAMS)
        return nullptr;
    return &Results()[static_cast<std::size_t>(stream)];
}

// Pages and PostScript blocks are written in pieces of tens of kilobytes.
constexpr std::size_t kFileBufferSize = 64 * 1024;

// The stdio buffer of each stream's file. setvbuf takes a size only with a buffer: without one,
// stdio keeps to the file's block size and a picture went out in thousands of 4 KiB writes.
// Freed only after its file is closed here; one whose file was never closed stays allocated.
std::array<char*, PL_NSTREAMS>& FileBuffers()
{
    static std::array<char*, PL_NSTREAMS> buffers{};
    return buffers;
}

void GiveFileBuffer(const PLStream* pls, FILE* file)
{
    if (pls->ipls < 0 || pls->ipls >= PL_NSTREAMS)
        return;
    auto* buffer = static_cast<char*>(std::malloc(kFileBufferSize));
    if (buffer == nullptr || std::setvbuf(file, buffer, _IOFBF, kFileBufferSize) != 0) {
        std::free(buffer);
        return;
    }
    FileBuffers()[static_cast<std::size_t>(pls->ipls)] = buffer;
}

void FreeFileBuffer(const PLStream* pls)
{
    if (pls->ipls < 0 || pls->ipls >= PL_NSTREAMS)
        return;
    char*& buffer = FileBuffers()[static_cast<std::size_t>(pls->ipls)];
    std::free(buffer);
    buffer = nullptr;
}

// Per stream number: whether the output file could be rewound.
std::array<bool, PL_NSTREAMS>& Seekables()
{
    static std::array<bool, PL_NSTREAMS> seekables{};
    return seekables;
}

// Per stream number: the descriptor handed over for the next open, or one of the two marks.
constexpr int kOpenByName = -1;
constexpr int kHandedOverUsed = -2; // the handed descriptor is taken: no open by name follows
struct HandedDescriptors {
    std::mutex lock;
    std::array<int, PL_NSTREAMS> fds;
    HandedDescriptors() { fds.fill(kOpenByName); }
};

HandedDescriptors& Handed()
{
    static HandedDescriptors handed;
    return handed;
}

// Sets what the next open of the stream uses, closing a descriptor that was handed and not used.
void SetHanded(PLINT stream, int fd)
{
    if (stream < 0 || stream >= PL_NSTREAMS) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    HandedDescriptors& handed = Handed();
    const std::lock_guard<std::mutex> hold(handed.lock);
    int& slot = handed.fds[static_cast<std::size_t>(stream)];
    if (slot >= 0)
        ::close(slot);
    slot = fd;
}

// The descriptor the stream's next open uses: the handed one (its ownership passes to the caller),
// kHandedOverUsed when that was taken already, or kOpenByName.
int TakeHanded(PLINT stream)
{
    if (stream < 0 || stream >= PL_NSTREAMS)
        return kOpenByName;
    HandedDescriptors& handed = Handed();
    const std::lock_guard<std::mutex> hold(handed.lock);
    int& slot = handed.fds[static_cast<std::size_t>(stream)];
    const int fd = slot;
    if (fd != kOpenByName)
        slot = kHandedOverUsed;
    return fd;
}

// errno after a failed call, never 0: some failures (a stream's error flag) leave none behind.
int FailureCode() { return errno != 0 ? errno : EIO; }

char* CopyOf(const char* text)
{
    const std::size_t length = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(length));
    if (copy != nullptr)
        std::memcpy(copy, text, length);
    return copy;
}

} // namespace

void NoteOutputFailure(const PLStream* pls, int error) { NoteOutputFailureOf(pls->ipls, error); }

void NoteOutputFailureOf(int stream_number, int error)
{
    std::atomic<int>* result = ResultOf(stream_number);
    if (result == nullptr)
        return;
    int expected = 0;
    result->compare_exchange_strong(expected, error != 0 ? error : EIO);
}

bool OutputSeekable(const PLStream* pls)
{
    return pls->ipls >= 0 && pls->ipls < PL_NSTREAMS && Seekables()[static_cast<std::size_t>(pls->ipls)];
}

bool OpenOutputFile(PLStream* pls, OutputWriting writing)
{
    std::atomic<int>* result = ResultOf(pls->ipls);
    if (result != nullptr)
        *result = 0;
    pls->OutFile = nullptr;
    pls->output_type = 0;
    const int handed = TakeHanded(pls->ipls);
    if (handed == kHandedOverUsed) {
        NoteOutputFailure(pls, EBADF);
        return false;
    }
    if (handed == kOpenByName && (pls->FileName == nullptr || pls->FileName[0] == '\0')) {
        NoteOutputFailure(pls, ENOENT);
        return false;
    }
    errno = 0;
    const int fd =
        handed >= 0 ? handed : ::open(pls->FileName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    struct stat info { };
    const bool ordinary = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (pls->ipls >= 0 && pls->ipls < PL_NSTREAMS)
        Seekables()[static_cast<std::size_t>(pls->ipls)] = fd >= 0 && ::lseek(fd, 0, SEEK_CUR) >= 0;
    FILE* file = ordinary && writing == OutputWriting::kInBackground ? OpenBackgroundWriter(fd, pls->ipls) : nullptr;
    if (file == nullptr && fd >= 0)
        file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        NoteOutputFailure(pls, FailureCode());
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    GiveFileBuffer(pls, file);
    pls->OutFile = file;
    return true;
}

bool OutputWritable(const PLStream* pls)
{
    const std::atomic<int>* result = ResultOf(pls->ipls);
    return pls->OutFile != nullptr && (result == nullptr || result->load() == 0);
}

bool WriteOutput(PLStream* pls, const char* bytes, std::size_t count)
{
    if (!OutputWritable(pls))
        return false;
    errno = 0;
    if (std::fwrite(bytes, 1, count, pls->OutFile) == count)
        return true;
    NoteOutputFailure(pls, FailureCode());
    return false;
}

void CloseOutputFile(PLStream* pls)
{
    FILE* file = pls->OutFile;
    pls->OutFile = nullptr;
    if (file == nullptr)
        return;
    errno = 0;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    if (!flushed)
        NoteOutputFailure(pls, FailureCode());
    errno = 0;
    if (std::fclose(file) != 0)
        NoteOutputFailure(pls, FailureCode());
    FreeFileBuffer(pls);
}

} // namespace grelan

namespace {

void SetOutputName(const char* name)
{
    // PLplot's own -o and plsfnam take "%n" as a family member number and "-" as standard output;
    // here a name is only ever a name.
    std::free(plsc->FileName);
    std::free(plsc->BaseName);
    plsc->FileName = grelan::CopyOf(name);
    plsc->BaseName = grelan::CopyOf(name);
    plsc->family = 0;
    plsc->OutFile = nullptr;
    // Until the device opens the new file, nothing is known of it; an earlier export on this
    // stream number says nothing about this one.
    if (std::atomic<int>* result = grelan::ResultOf(plsc->ipls))
        *result = grelan::kOutputNotOpened;
}

} // namespace

extern "C" {

void grelan_set_output_file(const char* name)
{
    if (plsc == nullptr || name == nullptr)
        return;
    SetOutputName(name);
    grelan::SetHanded(plsc->ipls, grelan::kOpenByName);
}

void grelan_set_output_descriptor(int fd, const char* name)
{
    if (plsc == nullptr)
        return;
    SetOutputName(name != nullptr ? name : "");
    // A descriptor that cannot be duplicated leaves nothing to write through: the open fails.
    const int own = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    grelan::SetHanded(plsc->ipls, own >= 0 ? own : grelan::kHandedOverUsed);
}

void grelan_drop_output_descriptor(PLINT stream)
{
    if (stream >= 0 && stream < PL_NSTREAMS)
        grelan::SetHanded(stream, grelan::kOpenByName);
}

int grelan_output_error(PLINT stream)
{
    const std::atomic<int>* result = grelan::ResultOf(stream);
    return result != nullptr ? result->load() : grelan::kOutputNotOpened;
}

} // extern "C"

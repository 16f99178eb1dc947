// Export targets: partial files and folders beside regular files, in-place writes of device nodes
// and FIFOs, and the check that keeps an export off the plot's own input files.
#include "quendal/engine/output/export_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/os2/threads.h"
#include "quendal/engine/files/parameter_file_loader.h"
#include "quendal/engine/model/plot_control.h"
#include "quendal/engine/support/data_paths.h"
#include "quendal/engine/support/followed_links.h"
#include "quendal/engine/support/partial_files.h"

namespace {

// How long an export waits for a FIFO's reader: 30 ms steps, about ten seconds.
constexpr int kReaderPolls = 333;
constexpr ULONG kReaderPollMs = 30;
constexpr std::size_t kCopyBlock = 64 * 1024;

// Opens a FIFO's write end once a reader has opened it; -1 with errno ENXIO when none came.
int OpenFifoForWriting(const std::string& path, bool blocking)
{
    for (int poll = 0; poll < kReaderPolls; ++poll) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            if (blocking)
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        if (errno != ENXIO)
            return -1;
        DosSleep(kReaderPollMs);
    }
    errno = ENXIO;
    return -1;
}

bool IsFifo(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool SameFile(const struct stat& a, const std::string& path)
{
    struct stat b { };
    return stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True when `path` is still the name of the file open as `fd` (not a link put in its place).
bool StillNames(const std::string& path, int fd)
{
    struct stat named {
    }, open{};
    return lstat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

std::vector<std::string> DataFilesOf(const PlotControl& pc)
{
    std::vector<std::string> files;
    auto add = [&files](const char* directory, const char* name) {
        if (name[0] != '\0')
            files.push_back(DataFilePath(directory, name));
    };
    if (pc.ContourPlot()) {
        const ContourRecord& r = pc.CONTOUR.record;
        add(r.Z_DIRECTORY, r.Z_FILE);
        add(r.XY_DIRECTORY, r.XY_FILE);
        add(r.LEVEL_DIRECTORY, r.LEVEL_FILE);
        return files;
    }
    for (const Graph& graph : pc.GRAPHS) {
        if (graph.NUMBER < 0 || graph.NUMBER >= MAX_NR_OF_GRAPHS)
            continue;
        const GraphDescriptor& d = graph.record;
        add(d.Y_DIRECTORY, d.Y_FILE);
        add(d.X_DIRECTORY, d.X_FILE);
        add(d.ERROR_DIRECTORY, d.ERROR_FILE);
    }
    return files;
}

} // namespace

ExportTarget::~ExportTarget() { Abandon(); }

bool ExportTarget::Fail(int error)
{
    error_ = error != 0 ? error : EIO;
    return false;
}

// PLplot writes into the partial file beside the target through the descriptor that made it.
bool ExportTarget::MakePartialFile()
{
    RemoveStalePartials(target_);
    // A replaced file's mode is given at the commit; until then nobody else reads the new bytes.
    write_fd_ = CreatePartialFile(target_, replaces_ ? 0600 : 0666, &partial_);
    if (write_fd_ < 0)
        return Fail(errno);
    write_path_ = partial_.path;
    return true;
}

// A converter makes its own temporary files beside the name it is given and renames one of them
// over it; a partial folder holds them, so that they go with it when the conversion breaks off.
bool ExportTarget::MakePartialFolder(const std::string& folder)
{
    RemoveStalePartials(target_, folder);
    if (!CreatePartialFolder(target_, &partial_, folder))
        return Fail(errno);
    partial_is_folder_ = true;
    write_path_ = partial_.path + "/" + LastComponentOf(target_);
    return true;
}

bool ExportTarget::Prepare(const std::string& named, ExportWriter writer)
{
    Abandon();
    writer_ = writer;
    error_ = 0;
    replaces_ = in_place_ = false;
    int error = 0;
    if (named.empty())
        return Fail(ENOENT);
    if (!FollowLinksAsTheKernelDoes(named, target_, error))
        return Fail(error);
    struct stat info { };
    if (stat(target_.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return Fail(EISDIR);
        in_place_ = !S_ISREG(info.st_mode);
        replaces_ = S_ISREG(info.st_mode);
    } else if (errno != ENOENT) {
        return Fail(errno);
    }
    if (in_place_ && writer == ExportWriter::Plplot) {
        write_path_ = target_;
        write_fd_ = S_ISFIFO(info.st_mode) ? OpenFifoForWriting(target_, true)
                                           : open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        return write_fd_ >= 0 || Fail(errno);
    }
    if (in_place_) {
        // A converter makes a file; it is made among the temporary files and copied in.
        const char* temporary = std::getenv("TMPDIR");
        return MakePartialFolder(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp");
    }
    // Beside the target, on the same file system for the rename.
    return writer == ExportWriter::Plplot ? MakePartialFile() : MakePartialFolder({});
}

bool ExportTarget::PrepareWorkingFile(const std::string& named)
{
    Abandon();
    writer_ = ExportWriter::Plplot;
    error_ = 0;
    replaces_ = false;
    in_place_ = true;
    target_ = write_path_ = named;
    write_fd_ = open(named.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    return write_fd_ >= 0 || Fail(errno);
}

bool ExportTarget::CopyIntoTarget()
{
    const int from = open(write_path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return Fail(errno);
    const int to = IsFifo(target_) ? OpenFifoForWriting(target_, true)
                                   : open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (to < 0) {
        const int error = errno;
        close(from);
        return Fail(error);
    }
    std::vector<char> block(kCopyBlock);
    bool ok = true;
    for (ssize_t got; ok && (got = read(from, block.data(), block.size())) != 0;) {
        if (got < 0) {
            ok = errno == EINTR ? true : Fail(errno);
            continue;
        }
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t written = write(to, block.data() + put, static_cast<std::size_t>(got - put));
            if (written < 0 && errno != EINTR)
                ok = Fail(errno);
            put += written > 0 ? written : 0;
        }
    }
    close(from);
    if (close(to) != 0 && ok)
        ok = Fail(errno);
    return ok;
}

bool ExportTarget::Commit()
{
    bool ok = true;
    if (in_place_ && writer_ == ExportWriter::Converter) {
        ok = CopyIntoTarget();
    } else if (!in_place_) {
        struct stat old { };
        if (replaces_ && stat(target_.c_str(), &old) == 0) {
            // PLplot's file by its descriptor; a converter's, made in the private partial folder,
            // by its name.
            if (write_fd_ >= 0)
                fchmod(write_fd_, old.st_mode & 07777);
            else
                chmod(write_path_.c_str(), old.st_mode & 07777);
        }
        if (write_fd_ >= 0 && !StillNames(write_path_, write_fd_))
            ok = Fail(kPartialFileReplaced);
        else if (rename(write_path_.c_str(), target_.c_str()) != 0)
            ok = Fail(errno);
        else
            committed_ = true;
    }
    Abandon();
    return ok;
}

void ExportTarget::Abandon()
{
    if (write_fd_ >= 0)
        close(write_fd_);
    write_fd_ = -1;
    if (!partial_.path.empty()) {
        // After a commit's rename the partial file is the target: its name is gone already.
        if (partial_is_folder_ || !committed_)
            RemoveLeftoverPath(partial_.path);
        partial_ = Partial{};
    }
    partial_is_folder_ = committed_ = false;
}

ExportRefusal RefusalFor(const ExportTarget& target, const PlotControl& control)
{
    struct stat info { };
    if (stat(target.Target().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return ExportRefusal::None;
    if (std::strcmp(control.PARAMETER_FILE, kNoParameterFile) != 0 &&
        SameFile(info, ParameterFilePath(control.DIRECTORY, control.PARAMETER_FILE)))
        return ExportRefusal::ParameterFile;
    for (const std::string& file : DataFilesOf(control))
        if (SameFile(info, file))
            return ExportRefusal::DataFile;
    return ExportRefusal::None;
}

bool IsNonEmptyFile(const std::string& path)
{
    struct stat info { };
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

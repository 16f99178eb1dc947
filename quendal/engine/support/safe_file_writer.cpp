// The temporary-file-and-rename write of saved files.
#include "quendal/engine/support/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "quendal/engine/support/followed_links.h"

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const std::string& path)
{
    Abandon();
    failed_ = false;
    error_ = 0;
    // A link stays a link (to a file kept elsewhere, say under version control): the file it
    // points to is replaced, from a partial file in that file's own folder.
    if (!FollowLinksAsTheKernelDoes(path, path_, error_))
        return false;
    RemoveStalePartials(path_);
    // The saved file keeps the old file's permissions, or gets those of a newly created file.
    struct stat old { };
    const bool replaces = stat(path_.c_str(), &old) == 0;
    const int fd = CreatePartialFile(path_, replaces ? 0600 : 0666, &partial_);
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    if (replaces)
        fchmod(fd, old.st_mode & 07777);
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        error_ = errno;
        close(fd);
        Abandon();
        return false;
    }
    return true;
}

bool SafeFileWriter::Commit()
{
    if (file_ == nullptr)
        return false;
    // The first failing step names the reason.
    auto step = [this](bool done) {
        if (!done && error_ == 0)
            error_ = errno;
        return done;
    };
    bool ok =
        !failed_ && step(std::fflush(file_) == 0) && step(std::ferror(file_) == 0) && step(fsync(fileno(file_)) == 0);
    ok = step(std::fclose(file_) == 0) && ok;
    file_ = nullptr;
    if (ok)
        ok = step(std::rename(partial_.path.c_str(), path_.c_str()) == 0);
    if (ok)
        partial_ = Partial{}; // it is the saved file now
    Abandon();
    return ok;
}

void SafeFileWriter::Abandon()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!partial_.path.empty())
        unlink(partial_.path.c_str());
    partial_ = Partial{};
}

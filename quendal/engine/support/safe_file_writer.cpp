// The temporary-file-and-rename write of saved files.
#include "quendal/engine/support/safe_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

SafeFileWriter::~SafeFileWriter() { Abandon(); }

bool SafeFileWriter::Open(const std::string& path)
{
    Abandon();
    path_ = path;
    failed_ = false;
    error_ = 0;
    std::vector<char> name(path.begin(), path.end());
    const std::string suffix = ".XXXXXX";
    name.insert(name.end(), suffix.begin(), suffix.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        error_ = errno;
        return false;
    }
    temporary_ = name.data();
    leftover_ = LeftoverPath(temporary_);
    // The saved file keeps the old file's permissions, or gets those of a newly created file.
    struct stat old { };
    if (stat(path.c_str(), &old) == 0) {
        fchmod(fd, old.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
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
        ok = step(std::rename(temporary_.c_str(), path_.c_str()) == 0);
    if (ok) {
        leftover_.Release();
        temporary_.clear();
    }
    Abandon();
    return ok;
}

void SafeFileWriter::Abandon()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        unlink(temporary_.c_str());
        temporary_.clear();
    }
    leftover_.Release();
}

// The lock of the settings file, shared by every running instance; a holder that dies releases it.
#include "platform/os2/settings_lock.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/os2/posix_errors.h"

SettingsLock::SettingsLock(std::string lock_file_path) : path_(std::move(lock_file_path)) { }

SettingsLock::~SettingsLock() { (void)Release(); } // not held: nothing to give back

APIRET SettingsLock::Take()
{
    std::lock_guard lock(mutex_);
    if (fd_ >= 0)
        return ERROR_ALREADY_RESET;
    // Each take opens the file anew: flock belongs to the open file, so two objects in one
    // process exclude each other as two processes do.
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return ApiretFromErrno(errno);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? ERROR_ALREADY_RESET : ApiretFromErrno(error);
    }
    fd_ = fd;
    return NO_ERROR;
}

APIRET SettingsLock::Release()
{
    std::lock_guard lock(mutex_);
    if (fd_ < 0)
        return ERROR_ALREADY_POSTED;
    close(fd_); // closing the only descriptor of the open file drops the flock
    fd_ = -1;
    return NO_ERROR;
}

// The lock of the settings file, shared by every running instance; a holder that dies releases it.
#pragma once

#include <mutex>
#include <string>

#include "platform/os2/os2_types.h"
#include "platform/os2/return_codes.h"

// An exclusive flock on a lock file beside the settings file (e.g. "<settings folder>/quendal.ini.lock").
// The lock is held per object: another object, thread or process gets ERROR_ALREADY_RESET until
// the holder releases it, closes it or dies. Callers retry Take every 30 ms.
class SettingsLock {
public:
    explicit SettingsLock(std::string lock_file_path);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // One try: NO_ERROR if taken, ERROR_ALREADY_RESET if another holder has it; another code
    // (e.g. ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED) when the lock file cannot be opened.
    [[nodiscard]] APIRET Take();
    // NO_ERROR, or ERROR_ALREADY_POSTED if not held.
    [[nodiscard]] APIRET Release();

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::mutex mutex_;
    int fd_ = -1; // open only while held
};

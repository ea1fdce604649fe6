#pragma once
// The open-file-description locks of the station. They belong to an open file, not to a
// process, and the kernel drops them when the holder's last descriptor closes: at exit,
// whatever ended the process, SIGKILL included. So a held lock proves its holder lives
// without asking the holder anything.

#include "platform/win/UniqueFd.h"

#include <filesystem>
#include <memory>

namespace win::station {

// The station's exclusive lock, waited for and held for the object's lifetime.
class StationLock {
public:
    explicit StationLock(const std::filesystem::path& lockFile);
    // False when the lock file could not be opened or locked.
    bool Held() const { return static_cast<bool>(fd_); }

private:
    UniqueFd fd_;
};

// A file that this process keeps locked for as long as it lives, so that others can
// tell it is alive. Removed when the object goes.
class LifeLock {
public:
    // Makes `path` (which must not exist) and locks it; nothing when that fails.
    static std::unique_ptr<LifeLock> Create(const std::filesystem::path& path);
    ~LifeLock();
    LifeLock(const LifeLock&) = delete;
    LifeLock& operator=(const LifeLock&) = delete;

    // In a child made by fork(): lets go of the parent's lock without removing its file.
    void Abandon();

private:
    LifeLock(std::filesystem::path path, UniqueFd fd)
        : path_(std::move(path)), fd_(std::move(fd)) {}

    std::filesystem::path path_;
    UniqueFd fd_;
};

// False only when the holder of `path` is proven gone: the file is missing or nobody
// holds its lock. An error that proves nothing counts as alive, so that nothing of a
// living process is ever reclaimed.
bool LifeLockHeld(const std::filesystem::path& path);

} // namespace win::station

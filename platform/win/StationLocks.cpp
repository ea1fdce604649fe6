/*
 * Uses write locks on open files as proof of life: StationLock waits for its lock, LifeLock gives
 * up if its new file cannot be locked at once, and LifeLockHeld opens the file anew and only asks
 * whether a lock would conflict.
 */
#include "platform/win/StationLocks.h"

#include "platform/win/OfdLock.h"

#include <fcntl.h>

#include <cerrno>

namespace win::station {

StationLock::StationLock(const std::filesystem::path& lockFile) {
    UniqueFd fd(open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd && OfdLock(fd.Get(), F_WRLCK, true))
        fd_ = std::move(fd);
}

std::unique_ptr<LifeLock> LifeLock::Create(const std::filesystem::path& path) {
    UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd)
        return nullptr;
    if (!OfdLock(fd.Get(), F_WRLCK, false)) {
        unlink(path.c_str());
        return nullptr;
    }
    return std::unique_ptr<LifeLock>(new LifeLock(path, std::move(fd)));
}

LifeLock::~LifeLock() {
    // Unlinked before the lock goes, so no reader ever finds the file unlocked.
    if (static_cast<bool>(fd_))
        unlink(path_.c_str());
}

void LifeLock::Abandon() {
    // With no descriptor left the destructor skips its unlink, so the parent's file stays, still
    // locked through the parent's own descriptor.
    fd_.Reset();
}

bool LifeLockHeld(const std::filesystem::path& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd)
        return errno != ENOENT;
    return OfdLockConflicts(fd.Get(), F_WRLCK);
}

} // namespace win::station

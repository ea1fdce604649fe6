#include "platform/win/StationLocks.h"

#include <fcntl.h>

#include <cerrno>

namespace win::station {
namespace {

// A lock over the whole file; l_pid must be 0 for open-file-description locks.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock;
}

bool Lock(int fd, int command) {
    struct flock lock = WholeFile(F_WRLCK);
    int result;
    do
        result = fcntl(fd, command, &lock);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

} // namespace

StationLock::StationLock(const std::filesystem::path& lockFile) {
    UniqueFd fd(open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd && Lock(fd.Get(), F_OFD_SETLKW))
        fd_ = std::move(fd);
}

std::unique_ptr<LifeLock> LifeLock::Create(const std::filesystem::path& path) {
    UniqueFd fd(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd)
        return nullptr;
    if (!Lock(fd.Get(), F_OFD_SETLK)) {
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
    fd_.Reset();
}

bool LifeLockHeld(const std::filesystem::path& path) {
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!fd)
        return errno != ENOENT;
    struct flock probe = WholeFile(F_WRLCK);
    if (fcntl(fd.Get(), F_OFD_GETLK, &probe) != 0)
        return true;
    return probe.l_type != F_UNLCK;
}

} // namespace win::station

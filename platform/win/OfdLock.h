#pragma once
// Open-file-description locks (F_OFD_SETLK), the one kind of lock the platform takes. They
// belong to an open file, not to a process: two descriptors of one process conflict as two
// processes do, closing another descriptor of the file keeps them, and the kernel drops
// them when the holder's last descriptor closes, however it ended (SIGKILL included).
// Inline, so that the table engine takes them without linking the rest of the platform.

#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>

namespace win {

namespace ofd_detail {
// l_pid must be 0 for open-file-description locks.
inline struct flock Range(short type, off_t start, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}
} // namespace ofd_detail

// F_RDLCK (shared), F_WRLCK (exclusive) or F_UNLCK on `length` bytes from `start` (length 0:
// to the end of the file, whatever it grows to) of the file open as `fd`; `wait` waits out
// a conflicting lock. False, with errno set, when it fails: EAGAIN or EACCES when another
// holds a conflicting lock and `wait` is false.
inline bool OfdLock(int fd, short type, bool wait, off_t start = 0, off_t length = 0) {
    struct flock lock = ofd_detail::Range(type, start, length);
    int result;
    do
        result = fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// True when another open file holds a lock on the range that conflicts with `type`; also
// when the question cannot be answered, so that a caller never takes a lock holder for gone.
inline bool OfdLockConflicts(int fd, short type, off_t start = 0, off_t length = 0) {
    struct flock probe = ofd_detail::Range(type, start, length);
    if (fcntl(fd, F_OFD_GETLK, &probe) != 0)
        return true;
    return probe.l_type != F_UNLCK;
}

} // namespace win

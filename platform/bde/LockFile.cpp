#include "platform/bde/LockFile.h"

#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace bde {

LockFile::LockFile(const std::filesystem::path& path) {
    fd_ = OpenRetrying(path.c_str(), O_RDWR | O_CREAT, 0666);
    if (fd_ < 0)
        throw SystemProblem("cannot open its lock file " + path.filename().string());
}

LockFile::~LockFile() {
    ::close(fd_);
}

bool LockFile::SetLock(Byte byte, short type, bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    for (;;) {
        if (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return false;
        if (errno == ENOLCK || errno == EDEADLK)
            throw Problem(ErrorKind::TableLocked, SystemError("cannot lock the table"));
        throw SystemProblem("cannot lock the table");
    }
}

void LockFile::HoldOpen() {
    SetLock(OpenByte, F_RDLCK, true);
}

bool LockFile::TryExclusive() {
    if (!SetLock(OpenByte, F_WRLCK, false))
        return false;
    if (SetLock(WriteByte, F_WRLCK, false))
        return true;
    SetLock(OpenByte, F_UNLCK, false);
    return false;
}

LockFile::Guard::Guard(LockFile& file, bool write) : file_(file) {
    file_.SetLock(WriteByte, write ? F_WRLCK : F_RDLCK, true);
}

LockFile::Guard::~Guard() {
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = WriteByte;
    lock.l_len = 1;
    ::fcntl(file_.fd_, F_OFD_SETLK, &lock); // cannot fail on our own descriptor
}

} // namespace bde

/*
 * Orders a table's users by locking single bytes of one open descriptor. HoldOpen and TryExclusive
 * claim the open byte for the object's lifetime, while a Guard covers one operation with the write
 * byte.
 */
#include "platform/bde/LockFile.h"

#include "platform/bde/PosixFile.h"
#include "platform/bde/Problem.h"
#include "platform/win/OfdLock.h"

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
    if (win::OfdLock(fd_, type, wait, byte, 1))
        return true;
    // Only here is a conflict an answer, not an error.
    if (!wait && (errno == EAGAIN || errno == EACCES))
        return false;
    if (errno == ENOLCK || errno == EDEADLK)
        throw Problem(ErrorKind::TableLocked, SystemError("cannot lock the table"));
    throw SystemProblem("cannot lock the table");
}

void LockFile::HoldOpen() {
    SetLock(OpenByte, F_RDLCK, true);
}

bool LockFile::TryExclusive() {
    if (!SetLock(OpenByte, F_WRLCK, false))
        return false;
    if (SetLock(WriteByte, F_WRLCK, false))
        return true;
    // Gives back the first byte, or a failed attempt would keep others from opening the table.
    SetLock(OpenByte, F_UNLCK, false);
    return false;
}

LockFile::Guard::Guard(LockFile& file, bool write) : file_(file) {
    file_.SetLock(WriteByte, write ? F_WRLCK : F_RDLCK, true);
}

// Unlocks the byte outright, so Guards on one LockFile must not nest: the inner one's end would
// drop the outer one's lock.
LockFile::Guard::~Guard() {
    win::OfdLock(file_.fd_, F_UNLCK, false, WriteByte, 1); // cannot fail on our own descriptor
}

} // namespace bde

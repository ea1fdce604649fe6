/*
 * Wraps the system's file calls so that failures surface as Problems carrying the errno's text.
 * Reads, writes, syncs and truncation pass through Faulted, where a test's fault can take the
 * place of the real call; opening does not.
 */
#include "platform/bde/PosixFile.h"

#include "platform/bde/FileFaults.h"
#include "platform/win/FileWrites.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bde {
namespace {

using faults::FileCall;

// The call's result, or -1 with errno set to the fault a test injected.
template <typename Call> auto Faulted(FileCall kind, Call&& call) -> decltype(call()) {
    // Sets errno as the system would, so an injected error takes the same path through the
    // callers' checks as a real one.
    if (const int error = faults::Injected(kind)) {
        errno = error;
        return -1;
    }
    return call();
}

} // namespace

std::string SystemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

Problem SystemProblem(const std::string& what, int error) {
    return Problem(ErrorKindOfErrno(error), SystemError(what, error));
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Loops because pread may return less than asked. If 10 bytes are wanted and the file holds 6, the
// second read returns 0 and the result shrinks to 6; callers tell a short file by that size.
std::string ReadAt(int fd, std::uint64_t at, std::size_t count, const char* whatFor) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = Faulted(FileCall::Read, [&] {
            return ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(at + done));
        });
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SystemProblem(whatFor);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void WriteAt(int fd, std::uint64_t at, std::string_view bytes, const char* whatFor) {
    const bool written =
        win::WriteAll(bytes, [fd, at](const char* from, std::size_t count, std::size_t done) {
            return Faulted(FileCall::Write, [&] {
                // The offset advances with done, so a continued write goes on where the last one
                // stopped.
                return ::pwrite(fd, from, count, static_cast<off_t>(at + done));
            });
        });
    if (!written)
        throw SystemProblem(whatFor);
}

void SyncData(int fd, const char* whatFor) {
    if (Faulted(FileCall::Sync, [&] { return ::fdatasync(fd); }) != 0)
        throw SystemProblem(whatFor);
}

void SyncAll(int fd, const char* whatFor) {
    if (Faulted(FileCall::Sync, [&] { return ::fsync(fd); }) != 0)
        throw SystemProblem(whatFor);
}

void Truncate(int fd, std::uint64_t size, const char* whatFor) {
    // Counts as a Write for fault injection, so it also uses up an armed fault's skip count.
    if (Faulted(FileCall::Write, [&] { return ::ftruncate(fd, static_cast<off_t>(size)); }) != 0)
        throw SystemProblem(whatFor);
}

} // namespace bde

#include "platform/bde/PosixFile.h"

#include "platform/bde/Problem.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace bde {

std::string SystemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

int OpenRetrying(const char* path, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

std::string ReadAt(int fd, std::uint64_t at, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n =
            ::pread(fd, bytes.data() + done, count - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void WriteAt(int fd, std::uint64_t at, std::string_view bytes, const char* whatFor) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw Problem(SystemError(whatFor));
        done += static_cast<std::size_t>(n);
    }
}

Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace bde

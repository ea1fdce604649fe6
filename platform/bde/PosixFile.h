#pragma once
// The POSIX file calls the engine's files share: each rides out EINTR, and a failure is
// said as a Problem with the system's words for it.

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace bde {

// what, then the system's message for error.
std::string SystemError(const std::string& what, int error = errno);

// open(2) with O_CLOEXEC; -1 with errno set when it fails.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);

// Up to count bytes from offset at; fewer when the file ends or a read fails first.
std::string ReadAt(int fd, std::uint64_t at, std::size_t count);

// All of bytes at offset at; Problem(SystemError(whatFor)) when a write fails.
void WriteAt(int fd, std::uint64_t at, std::string_view bytes, const char* whatFor);

// Closes the descriptor it holds (when it holds one, >= 0) as it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace bde

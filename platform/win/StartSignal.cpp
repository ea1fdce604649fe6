// Linked into every program that links the platform (see Files.cmake), so that a program
// without the window station signals at once.

#include "platform/win/StartSignal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

// Defined by the window station's code: present exactly when the program links it.
extern "C" const char quillon_station_linked __attribute__((weak));

namespace win {
namespace {

int startFd = -1;

// The inherited pipe end, taken before main so that nothing else of the program reuses
// the number or hands the descriptor on to a program it starts.
__attribute__((constructor)) void TakeStartSignal() {
    const char* value = std::getenv(kStartSignalVariable);
    if (value == nullptr)
        return;
    int fd = -1;
    const char* end = value + std::strlen(value);
    const auto [at, error] = std::from_chars(value, end, fd);
    ::unsetenv(kStartSignalVariable);
    struct stat info {};
    if (error != std::errc() || at != end || fd < 3 || ::fstat(fd, &info) != 0 ||
        !S_ISFIFO(info.st_mode))
        return;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    startFd = fd;
    if (&quillon_station_linked == nullptr)
        SignalStarted();
}

} // namespace

void SignalStarted() {
    if (startFd < 0)
        return;
    const char started = 'W';
    [[maybe_unused]] const ssize_t ignored = ::write(startFd, &started, 1);
    ::close(startFd);
    startFd = -1;
}

} // namespace win

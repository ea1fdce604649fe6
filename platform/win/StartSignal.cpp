// Linked into every program that links the platform (see Files.cmake), so that a program
// without the window station signals at once.

#include "platform/win/StartSignal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

// Defined by the window station's code: present exactly when the program links it.
extern "C" const char quillon_station_linked __attribute__((weak));

namespace win {
namespace {

int startFd = -1;

// A pipe or socket end the starter handed on under `variable`, close-on-exec from now on;
// -1 when there is none, or the variable names neither.
int InheritedEnd(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr)
        return -1;
    int fd = -1;
    const char* end = value + std::strlen(value);
    const auto [at, error] = std::from_chars(value, end, fd);
    ::unsetenv(variable);
    struct stat info {};
    if (error != std::errc() || at != end || fd < 3 || ::fstat(fd, &info) != 0 ||
        !(S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return -1;
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

// A held start waits here for its go; one called off ends the program before main.
void PassStartGate() {
    const int gate = InheritedEnd(kStartGateVariable);
    if (gate < 0)
        return;
    char go = 0;
    ssize_t got = 0;
    do
        got = ::read(gate, &go, 1);
    while (got < 0 && errno == EINTR);
    ::close(gate);
    if (got != 1)
        ::_exit(0);
}

// The inherited pipe ends, taken before main so that nothing else of the program reuses
// the numbers or hands the descriptors on to a program it starts.
__attribute__((constructor)) void TakeStartSignal() {
    PassStartGate();
    startFd = InheritedEnd(kStartSignalVariable);
    if (startFd >= 0 && &quillon_station_linked == nullptr)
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

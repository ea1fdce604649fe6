#include "platform/win/Instances.h"

#include <cerrno>
#include <csignal>
#include <map>
#include <mutex>

#include <poll.h>
#include <unistd.h>

namespace win {
namespace {

constexpr HINSTANCE kFirstInstance = 32;

struct Instance {
    pid_t pid = 0;
    UniqueFd pidfd; // none: it ended (or could not be followed)
    bool followed = true;
};

std::mutex guard;
std::map<HINSTANCE, Instance> instances; // under guard
HINSTANCE nextInstance = kFirstInstance; // under guard

// A pidfd is readable once its process ended.
bool Ended(int pidfd, int timeoutMs) {
    pollfd ready{pidfd, POLLIN, 0};
    int result;
    while ((result = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return result != 0;
}

// The next handle, skipping those of programs still followed.
HINSTANCE FreeHandle() {
    for (;;) {
        const HINSTANCE candidate = nextInstance;
        nextInstance = nextInstance == 0xFFFF ? kFirstInstance : nextInstance + 1;
        const auto known = instances.find(candidate);
        if (known == instances.end() || !known->second.pidfd)
            return candidate;
    }
}

// The pidfd of a running instance, -1 otherwise; the entry forgets one that ended.
int RunningPidfd(HINSTANCE instance) {
    const auto known = instances.find(instance);
    if (known == instances.end() || !known->second.followed)
        return -1;
    if (known->second.pidfd && Ended(known->second.pidfd.Get(), 0))
        known->second.pidfd.Reset();
    return known->second.pidfd.Get();
}

} // namespace

HINSTANCE AddInstance(pid_t program, UniqueFd pidfd) {
    const std::lock_guard lock(guard);
    const HINSTANCE handle = FreeHandle();
    Instance& entry = instances[handle];
    entry.pid = program;
    entry.followed = static_cast<bool>(pidfd);
    entry.pidfd = std::move(pidfd);
    return handle;
}

UINT GetModuleUsage(HINSTANCE instance) {
    const std::lock_guard lock(guard);
    const auto known = instances.find(instance);
    // Not followed: nothing can tell, so it counts as running, as before it was followed.
    if (known != instances.end() && !known->second.followed)
        return 1;
    return RunningPidfd(instance) >= 0 ? 1 : 0;
}

bool WaitForInstanceEnd(HINSTANCE instance, std::chrono::milliseconds limit) {
    int pidfd;
    {
        const std::lock_guard lock(guard);
        pidfd = RunningPidfd(instance);
        if (pidfd < 0)
            return instances.contains(instance) && instances[instance].followed;
        pidfd = ::dup(pidfd);
    }
    const UniqueFd own(pidfd);
    return own && Ended(own.Get(), static_cast<int>(limit.count()));
}

bool TerminateInstance(HINSTANCE instance) {
    const std::lock_guard lock(guard);
    if (RunningPidfd(instance) < 0)
        return false;
    // While its leader runs, the group's id cannot belong to anyone else.
    return ::kill(-instances[instance].pid, SIGKILL) == 0;
}

} // namespace win

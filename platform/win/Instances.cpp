#include "platform/win/Instances.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <map>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

namespace win {
namespace {

constexpr HINSTANCE kFirstInstance = 32;

struct Instance {
    pid_t pid = 0;
    UniqueFd pidfd; // none: it ended (or could not be followed)
    bool followed = true;
};

// Every reaping of a program happens under it: while it is held, a program found running
// stays at least an unreaped child, so its pid (and its group's id) is nobody else's, unless
// the caller reaps its children itself (a waitpid(-1) of its own).
std::mutex guard;
std::map<HINSTANCE, Instance> instances; // under guard
HINSTANCE nextInstance = kFirstInstance; // under guard

// A pidfd is readable once its process ended (and stays so once it is reaped).
bool Ended(int pidfd, int timeoutMs) {
    pollfd ready{pidfd, POLLIN, 0};
    int result;
    while ((result = ::poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    return result != 0;
}

// Under guard: reaps the ended child of `pidfd`. ECHILD (someone else reaped it, with a
// waitpid(-1) of its own) is as good.
void Reap(int pidfd) {
    siginfo_t info{};
    while (::waitid(P_PIDFD, static_cast<id_t>(pidfd), &info, WEXITED | WNOHANG) < 0 &&
           errno == EINTR) {
    }
}

// The reaper's thread: waits, without reaping, for the end of the child of the pidfd it
// owns, then reaps it under guard.
void* ReapAtEnd(void* ownPidfd) {
    const UniqueFd pidfd(static_cast<int>(reinterpret_cast<intptr_t>(ownPidfd)));
    siginfo_t info{};
    while (::waitid(P_PIDFD, static_cast<id_t>(pidfd.Get()), &info, WEXITED | WNOWAIT) < 0 &&
           errno == EINTR) {
    }
    const std::lock_guard lock(guard);
    Reap(pidfd.Get());
    return nullptr;
}

// A started program is this process's child: ended, it would linger as a zombie (a living
// process to kill(pid, 0)) for as long as this process runs, unless something reaps it. A
// small thread of its own waits for its end, so that no caller has to ask after it; it
// takes no signal meant for the caller. Without the thread the program is still reaped
// once it is found ended.
void ReapWhenEnded(int pidfd) {
    const int own = ::fcntl(pidfd, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, 64 * 1024); // it only waits
    sigset_t all;
    sigset_t callers;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &callers);
    pthread_t reaper;
    if (pthread_create(&reaper, &attributes, ReapAtEnd, reinterpret_cast<void*>(intptr_t{own})) !=
        0)
        ::close(own);
    pthread_sigmask(SIG_SETMASK, &callers, nullptr);
    pthread_attr_destroy(&attributes);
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

// Under guard: the pidfd of a running instance, -1 otherwise; the entry reaps and forgets
// one that ended.
int RunningPidfd(HINSTANCE instance) {
    const auto known = instances.find(instance);
    if (known == instances.end() || !known->second.followed)
        return -1;
    if (known->second.pidfd && Ended(known->second.pidfd.Get(), 0)) {
        Reap(known->second.pidfd.Get());
        known->second.pidfd.Reset();
    }
    return known->second.pidfd.Get();
}

} // namespace

HINSTANCE AddInstance(pid_t program, UniqueFd pidfd) {
    if (pidfd)
        ReapWhenEnded(pidfd.Get());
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
    if (!own || !Ended(own.Get(), static_cast<int>(limit.count())))
        return false;
    const std::lock_guard lock(guard);
    Reap(own.Get());
    return true;
}

bool TerminateInstance(HINSTANCE instance) {
    const std::lock_guard lock(guard);
    if (RunningPidfd(instance) < 0)
        return false;
    // Found running under guard, the leader is at least an unreaped child until the lock
    // goes: the group's id cannot belong to anyone else.
    return ::kill(-instances[instance].pid, SIGKILL) == 0;
}

} // namespace win

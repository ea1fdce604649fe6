/*
 * Thin wrappers over the POSIX calls for process ids and the environment.
 */
#include "platform/win/Processes.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace win {

int CurrentProcessId() {
    return static_cast<int>(::getpid());
}

// Signal 0 only probes. Ids below 1 would address process groups, so they are never asked about.
bool ProcessIsGone(int pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void SetEnvironmentVariable(const std::string& name, const std::string& value) {
    ::setenv(name.c_str(), value.c_str(), 1);
}

} // namespace win

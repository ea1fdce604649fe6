#pragma once
// The programs this process started with WinExec, known by the instance handle WinExec
// returned (Win16's HINSTANCE: 32 or more). Each is a child of this process, followed
// through a pidfd and reaped as soon as it ends, whether or not anyone asks after it; until
// then its pid cannot pass to another process, and the pidfd keeps a handle from ever
// meaning one that got the same pid later.

#include "platform/win/Types.h"
#include "platform/win/UniqueFd.h"

#include <chrono>

#include <sys/types.h>

namespace win {

using HINSTANCE = UINT;

// Win16's module usage count, as far as it can be told here: 1 while the program of
// `instance` runs, 0 once it ended or for a handle this process never got from WinExec.
UINT GetModuleUsage(HINSTANCE instance);

// Waits at most `limit` for the program to end; true when it has ended.
bool WaitForInstanceEnd(HINSTANCE instance, std::chrono::milliseconds limit);

// Ends the program for good (SIGKILL to its process group, which holds what it started
// in turn); true when it was still running.
bool TerminateInstance(HINSTANCE instance);

// For WinExec: follows a child it started as a new process group leader through its pidfd
// (none when the system gives none: it then counts as running for ever, and is never
// reaped); returns the instance handle (32 or more).
HINSTANCE AddInstance(pid_t program, UniqueFd pidfd);

} // namespace win

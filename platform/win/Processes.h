#pragma once
// Processes by their ids, as the host knows them, and the environment this process hands to
// the programs it starts.

#include <string>

namespace win {

int CurrentProcessId();

// True only when no process of that id exists: one that belongs to another user, or that
// cannot be asked about, counts as living, so that nothing of its is taken for abandoned.
bool ProcessIsGone(int pid);

// Sets (replacing) a variable of this process's environment.
void SetEnvironmentVariable(const std::string& name, const std::string& value);

} // namespace win

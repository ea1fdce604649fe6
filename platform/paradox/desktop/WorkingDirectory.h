#pragma once
// Paradox's working directory is the process's current directory: bare names of
// delivered objects and tables are looked up there first. It is the -w directory, else
// PDOXWIN.INI [Properties] WorkDir, else the directory Paradox was started in.

#include "platform/paradox/desktop/CommandLine.h"

#include <string>
#include <string_view>

namespace paradox {

// The directory the options and PDOXWIN.INI ask for; empty to stay where started.
std::string WantedWorkingDirectory(const StartOptions& options);

// False when the DOS path names no directory of the machine; nothing changes then.
bool ChangeWorkingDirectory(std::string_view dosDirectory);

} // namespace paradox

#pragma once

#include "platform/win/Types.h"

namespace win {

// Starts a program of the machine. The first word of `cmdLine` is the program's DOS path
// (".EXE" implied without an extension), the rest are its arguments split at blanks;
// no shell is involved. The program runs detached in the same machine, environment and
// current directory. Returns 32 or more when started, else a Win16 error code
// (2 file not found, 3 path not found, 5 access denied, 8 out of memory,
// 11 invalid executable, 0 otherwise).
UINT WinExec(const char* cmdLine, UINT show);

} // namespace win

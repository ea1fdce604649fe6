#pragma once

#include "platform/win/Types.h"

namespace win {

// Win16 WinExec results.
inline constexpr UINT kExecFailed = 0; // "out of memory, or the executable file was corrupt"
inline constexpr UINT kExecFileNotFound = 2;
inline constexpr UINT kExecPathNotFound = 3;
inline constexpr UINT kExecAccessDenied = 5;
inline constexpr UINT kExecOutOfMemory = 8;
inline constexpr UINT kExecInvalidExecutable = 11;

// The one table from a failed start's errno to WinExec's result. An errno it does not
// know is logged to stderr and gives 0, rather than a guess.
UINT ErrnoToWinExec(int error);

} // namespace win

#pragma once

#include "platform/win/Types.h"

namespace win {

// The Windows directory as the system reports it.
inline constexpr char kWindowsDirectory[] = "C:\\WINDOWS";

// Copies "C:\WINDOWS" into `buffer` and returns its length. Returns 0 when the machine has
// no Windows directory; when the buffer is too small it copies nothing and returns the
// size it needs, terminating NUL included, as Windows does.
UINT GetWindowsDirectory(char* buffer, UINT size);

} // namespace win

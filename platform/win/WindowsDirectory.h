#pragma once

#include "platform/win/Types.h"

namespace win {

// Copies "C:\WINDOWS" into `buffer` and returns its length; 0 when the machine has no
// Windows directory, or the buffer is too small (then the length it needs, as Windows does).
UINT GetWindowsDirectory(char* buffer, UINT size);

} // namespace win

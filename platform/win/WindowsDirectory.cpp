/*
 * Reports the Windows directory's DOS path once its host folder is found to exist.
 */
#include "platform/win/WindowsDirectory.h"

#include "platform/win/Machine.h"

#include <cstring>

namespace win {

UINT GetWindowsDirectory(char* buffer, UINT size) {
    const auto host = ToHostPath(kWindowsDirectory);
    std::error_code error;
    if (!host || !std::filesystem::is_directory(*host, error))
        return 0;
    constexpr UINT kLength = sizeof kWindowsDirectory - 1;
    // The path has 10 characters: size 10 returns 11 and copies nothing, size 11 copies it and
    // returns 10.
    if (!buffer || size <= kLength)
        return kLength + 1;
    std::memcpy(buffer, kWindowsDirectory, kLength + 1);
    return kLength;
}

} // namespace win

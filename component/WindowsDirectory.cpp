/*
 * Turns the platform call's zero result into an empty optional; the reporting variant adds only an
 * error box and still returns empty, so its caller must test the result and stop.
 */
#include "component/WindowsDirectory.h"

#include "component/ErrorBox.h"

#include "platform/win/WindowsDirectory.h"

namespace Vandrel {

std::optional<vcl::ShortString> GetWindowsDirectory() {
    char buffer[254];
    if (win::GetWindowsDirectory(buffer, sizeof buffer) == 0)
        return std::nullopt;
    return vcl::ShortString(buffer);
}

std::optional<vcl::ShortString> GetWindowsDirectoryOrReport() {
    auto directory = GetWindowsDirectory();
    if (!directory)
        ShowErrorBox("There has been an error getting the Windows directory.  Cannot continue.");
    return directory;
}

} // namespace Vandrel

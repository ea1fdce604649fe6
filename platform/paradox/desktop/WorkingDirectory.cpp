/*
 * Picks a start directory as a DOS path, the command line before the INI entry, and makes it
 * current once it maps to a host directory.
 */
#include "platform/paradox/desktop/WorkingDirectory.h"

#include "platform/win/Machine.h"
#include "platform/win/Profile.h"

#include <filesystem>

namespace paradox {

std::string WantedWorkingDirectory(const StartOptions& options) {
    if (!options.workingDirectory.empty())
        return options.workingDirectory;
    char configured[260];
    win::GetPrivateProfileString("Properties", "WorkDir", "", configured, sizeof configured,
                                 "PDOXWIN.INI");
    return configured;
}

bool ChangeWorkingDirectory(std::string_view dosDirectory) {
    const auto host = win::ToHostPath(dosDirectory);
    std::error_code error;
    if (!host || !std::filesystem::is_directory(*host, error))
        return false;
    // The error_code overloads report instead of throwing, so a directory lost after the check
    // still gives false.
    std::filesystem::current_path(*host, error);
    return !error;
}

} // namespace paradox

/*
 * Turns a path from the command line into a full DOS path, or into a message that says why it
 * cannot be one. The spelling alone decides whether it is read as a DOS or a host path, and both
 * ways meet in the same length check.
 */
#include "cli/MachineFiles.h"

#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <filesystem>

namespace cli {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxText = 255;

bool LooksLikeDosPath(std::string_view given) {
    const bool drive = given.size() >= 2 && given[1] == ':';
    return drive || given.find('\\') != std::string_view::npos;
}

std::optional<std::string> FromDosPath(std::string_view given) {
    const auto path = win::ResolveFromCurrentDirectory(given);
    if (!path || path->components.empty())
        return std::nullopt;
    return path->ToString();
}

} // namespace

std::variant<std::string, MachineFileError> ResolveMachineFile(std::string_view given) {
    const std::string quoted = "'" + std::string(given) + "'";
    std::optional<std::string> full;
    if (LooksLikeDosPath(given)) {
        full = FromDosPath(given);
        if (!full)
            return MachineFileError{quoted + " is not a DOS path of a file"};
    } else {
        std::error_code error;
        // Normalising works on the text alone, so a file that does not exist still gets its path,
        // and ".." is folded before the machine folder is compared.
        const fs::path host = fs::absolute(fs::path(given), error).lexically_normal();
        if (!error)
            full = win::ToDosPath(host);
        if (!full)
            return MachineFileError{quoted + " is not inside the machine folder " +
                                    win::MachineRoot().string() +
                                    " (a DOS path such as C:\\VANDREL\\TEST.RSL names a file "
                                    "of the machine)"};
    }
    // Directory and name are measured separately, so a path of 300 characters passes when neither
    // part exceeds 255.
    if (win::DosDirectoryOf(*full).size() > kMaxText || win::DosFileNameOf(*full).size() > kMaxText)
        return MachineFileError{quoted + " is longer than 255 characters"};
    return *full;
}

std::optional<std::string> MachineFolderProblem() {
    const fs::path root = win::MachineRoot();
    std::error_code error;
    // With the error code a folder that cannot be examined gives false, not an exception, and is
    // reported like a missing one.
    if (fs::is_directory(root / "drive_c", error))
        return std::nullopt;
    return "no machine folder at " + root.string() + ": it has no drive_c (./run machine " +
           root.string() + " makes one)";
}

} // namespace cli

#pragma once
// Files of the machine named on the command line, turned into the full DOS paths the
// component takes.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace cli {

struct MachineFileError {
    std::string message;
};

// `given` as a full DOS path ("C:\VANDREL\TEST.RSL"). A DOS path has a drive ("C:") or a
// backslash, and a relative one starts at the current DOS directory; anything else is a
// host path, which must lie inside the machine folder.
std::variant<std::string, MachineFileError> ResolveMachineFile(std::string_view given);

// What is wrong with the machine folder, when it is not one (it has no drive C:).
std::optional<std::string> MachineFolderProblem();

} // namespace cli

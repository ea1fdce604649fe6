#pragma once
// A Windows 3.1 machine is a folder: drive_c/ is C:, drive_d/ D: and so on.
// This maps DOS paths of the running process onto host paths inside that folder.

#include "platform/win/DosPath.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// The machine folder, absolute: $QUILLON_MACHINE, else $XDG_DATA_HOME/quillon/machine
// (~/.local/share/quillon/machine).
std::filesystem::path MachineRoot();

// The host folder of a drive letter (either case): drive_<letter> in the machine folder, a
// folder or a link to one; nothing when the machine lacks it.
std::optional<std::filesystem::path> DriveRoot(char letter);

// The process's current DOS directory ("C:\VANDREL"): the host working directory
// mapped back into the machine, else the root of C:.
std::string CurrentDosDirectory();

// ResolveDosPath from the current DOS directory, which is looked for only when the path
// needs it: finding it costs a look at the drives, and a full path does without.
std::optional<DosPath> ResolveFromCurrentDirectory(std::string_view dosPath);

// DOS path -> host path. Relative paths start at the current DOS directory, a path
// without a drive is on the current drive; both separators count; "." and ".." are
// resolved without ever leaving the drive root; each existing component is matched
// case-insensitively. Components that do not exist yet keep their spelling, so the
// result can name a file about to be created. Nothing for a missing drive or junk.
std::optional<std::filesystem::path> ToHostPath(std::string_view dosPath);

// The same for a path already resolved; nothing only when its drive is missing.
std::optional<std::filesystem::path> ToHostPath(const DosPath& dosPath);

// Host path -> DOS path ("C:\VANDREL\QLDEMO2.EXE", names in upper case), by matching the
// drive roots, first as spelled, then with links resolved; nothing when the path lies
// outside every drive or a name in it cannot be a DOS name.
std::optional<std::string> ToDosPath(const std::filesystem::path& hostPath);

// The program's own file name as the system reports it: its DOS name when it runs from
// inside the machine, its host file name otherwise. Without directory. The path it was
// started by counts, so a link inside the machine to a program outside is inside.
std::string ProgramFileName();

// True when the DOS path names an existing regular file (a directory does not count).
bool FileExists(std::string_view dosPath);

} // namespace win

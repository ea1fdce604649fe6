#include "platform/win/Machine.h"

#include "platform/win/FileReads.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace fs = std::filesystem;
namespace {

// Absolute, "." and ".." resolved lexically, no trailing separator.
fs::path Normalised(const fs::path& path) {
    std::error_code error;
    fs::path result = fs::absolute(path, error).lexically_normal();
    if (!result.has_filename() && result.has_relative_path())
        result = result.parent_path();
    return result;
}

fs::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

// The one place that decides which directory entry a DOS name means: the exact spelling
// first, then a case-insensitive scan; several case variants resolve to the least one in
// byte order, so the choice does not depend on the order of the directory.
std::optional<std::string> FindEntry(const fs::path& directory, const std::string& dosName) {
    std::error_code error;
    if (fs::symlink_status(directory / dosName, error).type() != fs::file_type::not_found && !error)
        return dosName;
    std::optional<std::string> found;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (DosNameEquals(name, dosName) && (!found || name < *found))
            found = std::move(name);
    }
    return found;
}

// The components of `path` below `base`, or nothing when it is not below it.
std::optional<std::vector<std::string>> ComponentsBelow(const fs::path& path,
                                                        const fs::path& base) {
    auto [baseEnd, pathAt] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    if (baseEnd != base.end())
        return std::nullopt;
    std::vector<std::string> components;
    for (; pathAt != path.end(); ++pathAt)
        components.push_back(pathAt->string());
    return components;
}

std::optional<std::string> DosPathOnDrive(char drive, const std::vector<std::string>& names) {
    DosPath dosPath{drive, {}};
    for (const auto& name : names) {
        if (!IsDosName(name))
            return std::nullopt;
        dosPath.components.push_back(DosUpperCase(name));
    }
    return dosPath.ToString();
}

struct Drive {
    char letter;
    fs::path root;
};

// The letter of a drive's folder in the machine's folder ("drive_c" for C:).
std::optional<char> DriveLetterOf(const std::string& folder) {
    if (folder.size() != 7 || !folder.starts_with("drive_") || folder[6] < 'a' || folder[6] > 'z')
        return std::nullopt;
    return static_cast<char>(folder[6] - 'a' + 'A');
}

// The machine's drives, from one look at its folder.
std::vector<Drive> Drives() {
    std::vector<Drive> drives;
    std::error_code error;
    const fs::path machine = MachineRoot();
    for (fs::directory_iterator it(machine, error), end; !error && it != end; it.increment(error)) {
        const auto letter = DriveLetterOf(it->path().filename().string());
        if (!letter)
            continue;
        if (const auto root = DriveRoot(*letter))
            drives.push_back(Drive{*letter, *root});
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

// Maps the resolved `path` onto the first drive whose resolved root it lies below.
std::optional<std::string> MatchResolvedDrives(const fs::path& path,
                                               const std::vector<Drive>& drives) {
    for (const auto& drive : drives) {
        std::error_code error;
        const fs::path canonical = fs::canonical(drive.root, error);
        if (const auto names = ComponentsBelow(path, error ? drive.root : canonical))
            return DosPathOnDrive(drive.letter, *names);
    }
    return std::nullopt;
}

// A path spelled below a drive's folder, as most are, found without listing the drives.
std::optional<std::string> SpelledOnDrive(const fs::path& spelled) {
    auto names = ComponentsBelow(spelled, MachineRoot());
    if (!names || names->empty())
        return std::nullopt;
    const auto letter = DriveLetterOf(names->front());
    if (!letter || !DriveRoot(*letter))
        return std::nullopt;
    names->erase(names->begin());
    return DosPathOnDrive(*letter, *names);
}

std::string CurrentHostDirectory() {
    // Unlike getcwd, this keeps the links of $PWD when it names the same directory.
    const std::unique_ptr<char, decltype(&std::free)> directory(get_current_dir_name(), &std::free);
    return directory ? directory.get() : "";
}

// The path the program was started by, when argv[0] was a path to this very program.
std::optional<fs::path> StartedPath() {
    std::string commandLine;
    if (ReadWholeFile("/proc/self/cmdline", commandLine) != 0)
        return std::nullopt;
    const std::string argv0 = commandLine.substr(0, commandLine.find('\0'));
    if (argv0.find('/') == std::string::npos)
        return std::nullopt;
    struct stat started {};
    struct stat running {};
    if (stat(argv0.c_str(), &started) != 0 || stat("/proc/self/exe", &running) != 0 ||
        started.st_dev != running.st_dev || started.st_ino != running.st_ino)
        return std::nullopt;
    return Normalised(argv0);
}

} // namespace

fs::path MachineRoot() {
    if (const char* machine = std::getenv("QUILLON_MACHINE"); machine && *machine)
        return Normalised(machine);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path data =
        (dataHome && *dataHome == '/') ? fs::path(dataHome) : HomeDirectory() / ".local" / "share";
    return Normalised(data / "quillon" / "machine");
}

std::optional<fs::path> DriveRoot(char letter) {
    const char upper = DosUpperCase(std::string(1, letter))[0];
    if (upper < 'A' || upper > 'Z')
        return std::nullopt;
    const char lower = static_cast<char>(upper - 'A' + 'a');
    fs::path root = MachineRoot() / (std::string("drive_") + lower);
    std::error_code error;
    if (!fs::is_directory(root, error))
        return std::nullopt;
    return root;
}

std::string CurrentDosDirectory() {
    return ToDosPath(CurrentHostDirectory()).value_or("C:\\");
}

std::optional<DosPath> ResolveFromCurrentDirectory(std::string_view dosPath) {
    return ResolveDosPath(dosPath, IsFullDosPath(dosPath) ? "C:\\" : CurrentDosDirectory());
}

std::optional<fs::path> ToHostPath(std::string_view dosPath) {
    const auto resolved = ResolveFromCurrentDirectory(dosPath);
    if (!resolved)
        return std::nullopt;
    return ToHostPath(*resolved);
}

std::optional<fs::path> ToHostPath(const DosPath& dosPath) {
    auto host = DriveRoot(dosPath.drive);
    if (!host)
        return std::nullopt;
    bool existing = true; // below a missing component nothing exists to match
    for (const auto& component : dosPath.components) {
        const auto entry = existing ? FindEntry(*host, component) : std::nullopt;
        existing = entry.has_value();
        *host /= entry.value_or(component);
    }
    return host;
}

std::optional<std::string> ToDosPath(const fs::path& hostPath) {
    const fs::path spelled = Normalised(hostPath);
    if (auto dosPath = SpelledOnDrive(spelled))
        return dosPath;
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(spelled, error);
    if (error)
        return std::nullopt;
    return MatchResolvedDrives(resolved, Drives());
}

std::string ProgramFileName() {
    // A process keeps the file it was started from: worked out once, not for each of the
    // journal's lines, each of which would look at the drives again.
    static const std::string name = [] {
        std::error_code error;
        const fs::path program = StartedPath().value_or(fs::read_symlink("/proc/self/exe", error));
        if (const auto dosPath = ToDosPath(program))
            return DosFileNameOf(*dosPath);
        return program.filename().string();
    }();
    return name;
}

bool FileExists(std::string_view dosPath) {
    const auto host = ToHostPath(dosPath);
    std::error_code error;
    return host && fs::is_regular_file(*host, error);
}

} // namespace win

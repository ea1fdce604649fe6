#include "platform/win/Machine.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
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

// The machine's drives, from one look at its folder.
std::vector<Drive> Drives() {
    std::vector<Drive> drives;
    std::error_code error;
    const fs::path machine = MachineRoot();
    for (fs::directory_iterator it(machine, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() != 7 || !name.starts_with("drive_") || name[6] < 'a' || name[6] > 'z')
            continue;
        if (const auto root = DriveRoot(name[6]))
            drives.push_back(Drive{DosUpperCase(name.substr(6))[0], *root});
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.letter < b.letter; });
    return drives;
}

// Maps `path` onto the first drive whose root it lies below, each root taken as
// `rootForm` makes it.
template <typename RootForm>
std::optional<std::string> MatchDrives(const fs::path& path, const std::vector<Drive>& drives,
                                       RootForm rootForm) {
    for (const auto& drive : drives) {
        if (const auto names = ComponentsBelow(path, rootForm(drive.root)))
            return DosPathOnDrive(drive.letter, *names);
    }
    return std::nullopt;
}

std::string CurrentHostDirectory() {
    // Unlike getcwd, this keeps the links of $PWD when it names the same directory.
    const std::unique_ptr<char, decltype(&std::free)> directory(get_current_dir_name(), &std::free);
    return directory ? directory.get() : "";
}

// The path the program was started by, when argv[0] was a path to this very program.
std::optional<fs::path> StartedPath() {
    std::ifstream commandLine("/proc/self/cmdline", std::ios::binary);
    std::string argv0;
    if (!std::getline(commandLine, argv0, '\0') || argv0.find('/') == std::string::npos)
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
    const std::vector<Drive> drives = Drives();
    const fs::path spelled = Normalised(hostPath);
    if (auto dosPath = MatchDrives(spelled, drives, [](const fs::path& root) { return root; }))
        return dosPath;
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(spelled, error);
    if (error)
        return std::nullopt;
    return MatchDrives(resolved, drives, [](const fs::path& root) {
        std::error_code rootError;
        const fs::path canonical = fs::canonical(root, rootError);
        return rootError ? root : canonical;
    });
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

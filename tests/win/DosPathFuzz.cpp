// libFuzzer target for DOS paths resolved into a machine: a current directory and a path
// from the input. Whatever they hold, a resolved path has only real names below its
// drive's root, and its host path lies inside that drive's folder, as spelled and with
// "." and ".." resolved. A doubled separator after the drive counts once.

#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

fs::path& MachineFolder() {
    static fs::path folder;
    return folder;
}

void RemoveMachine() {
    std::error_code ignored;
    fs::remove_all(MachineFolder().parent_path(), ignored);
}

// A machine with C: and D:, and a few folders in mixed case.
void MakeMachine() {
    std::string pattern = (fs::temp_directory_path() / "quillon-dospath-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    MachineFolder() = fs::path(pattern) / "machine";
    fs::create_directories(MachineFolder() / "drive_c" / "windows");
    fs::create_directories(MachineFolder() / "drive_c" / "Vandrel" / "Sub");
    fs::create_directories(MachineFolder() / "drive_d" / "DATA");
    setenv("QUILLON_MACHINE", MachineFolder().c_str(), 1);
    std::atexit(RemoveMachine);
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

void RequireInsideItsDrive(const win::DosPath& path) {
    Require(path.drive >= 'A' && path.drive <= 'Z');
    for (const std::string& component : path.components)
        Require(win::IsDosName(component) && component.find_first_of("\\/") == std::string::npos);
    const auto host = win::ToHostPath(path);
    const auto root = win::DriveRoot(path.drive);
    Require(host.has_value() == root.has_value());
    if (!host)
        return;
    for (const fs::path& form : {*host, host->lexically_normal()}) {
        const fs::path below = form.lexically_relative(*root);
        Require(!below.empty() && *below.begin() != "..");
        for (const fs::path& part : below)
            Require(part == "." ? below == "." : part != ".." && !part.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeMachine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string current = input.ConsumeRandomLengthString(64);
    const std::string path = input.ConsumeRemainingBytesAsString();
    const auto resolved = win::ResolveDosPath(path, current);
    if (resolved)
        RequireInsideItsDrive(*resolved);
    if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) {
        const std::string doubled = path.substr(0, 3) + path[2] + path.substr(3);
        Require(win::ResolveDosPath(doubled, current) == resolved);
    }
    return 0;
}

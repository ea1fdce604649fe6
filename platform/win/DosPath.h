#pragma once
// Pure DOS path logic, with no machine folder behind it, so its rules can be tested alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// An absolute DOS path: upper-case drive letter and the components below the root.
struct DosPath {
    char drive = 'C';
    std::vector<std::string> components;

    std::string ToString() const; // "C:\A\B", "C:\" for the root
    bool operator==(const DosPath&) const = default;
};

// Makes `path` absolute against `currentDirectory` (itself absolute, "C:\VANDREL"):
// "\" and "/" both separate, a drive-relative path ("D:X") starts at that drive's root,
// "." is dropped and ".." at the root stays at the root. Nothing for junk: an empty
// path, a bad drive, or a component holding a character DOS forbids (< > | " * ? or
// control characters).
std::optional<DosPath> ResolveDosPath(std::string_view path, std::string_view currentDirectory);

// Case-insensitive comparison of names as DOS compares them (ASCII only).
bool DosNameEquals(std::string_view a, std::string_view b);

} // namespace win

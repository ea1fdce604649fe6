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
// "\" and "/" both separate, doubled separators count once, "." is dropped and ".." at
// the root stays at the root. "D:X" starts at the current directory when D is the
// current drive, else at D's root (a process has one current directory, not one per
// drive). Nothing for junk: an empty path, a bad drive, a network path (one that starts
// with two separators, "\\server"; after a drive they count once, "C:\\X"), a
// component of three or more dots, or one holding a character DOS forbids
// (< > | " * ? : or control characters).
std::optional<DosPath> ResolveDosPath(std::string_view path, std::string_view currentDirectory);

// True for a path with drive and root ("C:\X", "c:/"), which needs no current directory.
bool IsFullDosPath(std::string_view path);

// True when `name` can be one component of a DOS path: not empty, not only dots, and
// free of the characters DOS forbids.
bool IsDosName(std::string_view name);

// Case-insensitive comparison of names as DOS compares them (ASCII only).
bool DosNameEquals(std::string_view a, std::string_view b);

// The name as DOS reports it: ASCII letters in upper case.
std::string DosUpperCase(std::string_view name);

// The names in a DOS path, split where "\", "/" or ":" ends the directory part:
//   DosFileNameOf("C:\VANDREL\TEST.RSL") == "TEST.RSL", DosFileNameOf("D:PROG") == "PROG";
//   DosDirectoryOf("C:\VANDREL\TEST.RSL") == "C:\VANDREL". The root keeps its separator
//   ("C:\TEST.RSL" gives "C:\": "C:" alone is the current directory of C:), "D:PROG"
//   gives "D:" and a name without a directory gives "".
std::string DosFileNameOf(std::string_view path);
std::string DosDirectoryOf(std::string_view path);

// `name` in `directory` with one separator between ("C:\VANDREL" and "X.DB" give
// "C:\VANDREL\X.DB"; "C:\" or "D:" take the name as they are); the name alone when the
// directory is empty.
std::string InDosDirectory(std::string_view directory, std::string_view name);

// The last name's extension from its last dot (".DB"), "" when it has none.
std::string DosExtensionOf(std::string_view path);

// `extension` (".RSL") added when the last name has none, as Windows and Paradox imply
// it. A path ending in a separator, "." or ".." names a directory and is left alone.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);

// A program name with ".EXE" added when it has no extension, as WinExec and LoadModule
// imply it.
std::string WithImpliedExeExtension(std::string_view program);

} // namespace win

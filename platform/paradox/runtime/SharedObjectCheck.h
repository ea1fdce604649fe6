#pragma once
// What dlopen would trip over in a file before it maps it: dlopen trusts the file's ELF
// headers, so a truncated shared object raises SIGBUS in the program that loads it, where
// a refused one costs only the host's error.

#include <filesystem>
#include <optional>
#include <string>

namespace paradox {

// Why the file is not a shared object that this program can load (an ELF of its own
// class, byte order and machine, of the shared kind, whose program headers and loaded
// segments all lie within the file); nothing when it is one.
std::optional<std::string> SharedObjectProblem(const std::filesystem::path& file);

} // namespace paradox

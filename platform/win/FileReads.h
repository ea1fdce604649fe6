#pragma once
// Reading a file whole through plain descriptors: no stream, so a program's start does not
// pay for setting up the C++ locale just to read a few bytes.

#include <filesystem>
#include <string>

namespace win {

// Reads the regular file `file` whole into `text`. Returns 0, or the errno of the failure
// (EISDIR for a directory or anything else that is not a regular file).
int ReadWholeFile(const std::filesystem::path& file, std::string& text);

} // namespace win

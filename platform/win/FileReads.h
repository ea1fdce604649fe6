#pragma once
// Reading files through plain descriptors: no stream, so a program's start does not pay
// for setting up the C++ locale just to read a few bytes.

#include "platform/win/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace win {

// Reads the regular file `file` whole into `text`. Returns 0, or the errno of the failure
// (EISDIR for a directory or anything else that is not a regular file).
int ReadWholeFile(const std::filesystem::path& file, std::string& text);

// A regular file open for reading at chosen places.
class FileReader {
public:
    // Not open when `file` is no regular file or cannot be opened.
    explicit FileReader(const std::filesystem::path& file);

    bool IsOpen() const { return static_cast<bool>(fd_); }
    // Its size when it was opened.
    std::uint64_t Size() const { return size_; }
    // Exactly `length` bytes from `offset` into `to`; false when fewer are there or they
    // cannot be read.
    bool ReadAt(std::uint64_t offset, void* to, std::size_t length) const;

private:
    UniqueFd fd_;
    std::uint64_t size_ = 0;
};

} // namespace win

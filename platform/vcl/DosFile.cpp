/*
 * Loads and saves whole files named by DOS path, mapping each name to a host path first and
 * reporting failures as an Exception with the full DOS name. Write compares the contents before it
 * replaces anything, then leaves the replacement to win::ReplaceFile with a temporary file beside
 * the target.
 */
#include "platform/vcl/DosFile.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/DosPath.h"
#include "platform/win/FileWrites.h"
#include "platform/win/Machine.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace vcl::dosfile {

namespace {

[[noreturn]] void CannotOpen(const ShortString& fileName) {
    throw Exception(Format("Cannot open file %s", {FullName(fileName)}));
}

[[noreturn]] void CannotWrite(const ShortString& fileName) {
    throw Exception(Format("Unable to write to %s", {FullName(fileName)}));
}

// True when `target` is a regular file (not a link) that holds `bytes` already.
bool HoldsAlready(const std::filesystem::path& target, const std::vector<unsigned char>& bytes) {
    std::error_code error;
    // symlink_status looks at the entry itself, so a link never counts as holding the bytes.
    // Comparing sizes first spares reading a file of another length.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(target, error)) ||
        std::filesystem::file_size(target, error) != bytes.size() || error)
        return false;
    std::ifstream file(target, std::ios::binary);
    const std::vector<unsigned char> held((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    // The stream test matters for empty `bytes`: a file that failed to open also yields an empty
    // vector and would compare equal.
    return file && held == bytes;
}

} // namespace

ShortString FullName(const ShortString& fileName) {
    const std::optional<win::DosPath> path = win::ResolveFromCurrentDirectory(fileName);
    return path ? ShortString(path->ToString()) : fileName;
}

std::vector<unsigned char> Read(const ShortString& fileName) {
    const std::optional<std::filesystem::path> host = win::ToHostPath(fileName);
    std::error_code error;
    // The error_code overload returns false instead of throwing, so a missing file and a directory
    // both end in the same message.
    if (!host || !std::filesystem::is_regular_file(*host, error))
        CannotOpen(fileName);
    std::ifstream file(*host, std::ios::binary);
    if (!file)
        CannotOpen(fileName);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (file.bad())
        CannotOpen(fileName);
    return bytes;
}

void Write(const ShortString& fileName, const std::vector<unsigned char>& bytes) {
    const std::optional<std::filesystem::path> host = win::ToHostPath(fileName);
    if (!host)
        CannotWrite(fileName);
    // A file that holds these bytes already stays as it is: no write, no sync.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!HoldsAlready(*host, bytes) &&
        !win::ReplaceFile(*host, win::PrivateTemporaryBeside(*host), text))
        CannotWrite(fileName);
}

} // namespace vcl::dosfile

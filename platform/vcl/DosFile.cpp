#include "platform/vcl/DosFile.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace vcl::dosfile {

namespace {

[[noreturn]] void CannotOpen(const ShortString& fileName) {
    throw Exception(Format("Cannot open file %s", {FullName(fileName)}));
}

[[noreturn]] void CannotWrite(const ShortString& fileName) {
    throw Exception(Format("Unable to write to %s", {FullName(fileName)}));
}

bool WriteAll(int descriptor, const std::vector<unsigned char>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// True when `target` is a regular file (not a link) that holds `bytes` already.
bool HoldsAlready(const std::filesystem::path& target, const std::vector<unsigned char>& bytes) {
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) ||
        static_cast<std::size_t>(existing.st_size) != bytes.size())
        return false;
    std::ifstream file(target, std::ios::binary);
    const std::vector<unsigned char> held((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return file && held == bytes;
}

// Writes `bytes` to a new file beside `target` and renames it over `target`.
bool ReplaceFile(const std::filesystem::path& target, const std::vector<unsigned char>& bytes) {
    const std::filesystem::path temporary =
        target.parent_path() /
        ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    ::unlink(temporary.c_str()); // left by a crashed process that had this pid
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    // A file that is replaced keeps its permissions.
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(descriptor, existing.st_mode & 07777);
    const bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace

ShortString FullName(const ShortString& fileName) {
    const std::optional<win::DosPath> path =
        win::ResolveDosPath(fileName, win::CurrentDosDirectory());
    return path ? ShortString(path->ToString()) : fileName;
}

std::vector<unsigned char> Read(const ShortString& fileName) {
    const std::optional<std::filesystem::path> host = win::ToHostPath(fileName);
    std::error_code error;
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
    if (!HoldsAlready(*host, bytes) && !ReplaceFile(*host, bytes))
        CannotWrite(fileName);
}

} // namespace vcl::dosfile

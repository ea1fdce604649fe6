/*
 * Reads regular files through descriptors, either whole into a string or in pieces at given
 * offsets. Both ways check the file type on the open descriptor, so the file checked is the file
 * read.
 */
#include "platform/win/FileReads.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

int ReadWholeFile(const std::filesystem::path& file, std::string& text) {
    const UniqueFd fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return errno;
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EISDIR;
    // Cleared only after the checks: a failed open leaves the text as it was, but a failed read
    // leaves the part read so far.
    text.clear();
    char chunk[8192];
    for (;;) {
        const ssize_t got = read(fd.Get(), chunk, sizeof chunk);
        if (got == 0)
            return 0;
        if (got < 0 && errno != EINTR)
            return errno;
        if (got > 0)
            text.append(chunk, static_cast<std::size_t>(got));
    }
}

FileReader::FileReader(const std::filesystem::path& file)
    : fd_(open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (fd_ && (fstat(fd_.Get(), &info) != 0 || !S_ISREG(info.st_mode)))
        fd_.Reset();
    size_ = fd_ ? static_cast<std::uint64_t>(info.st_size) : 0;
}

bool FileReader::ReadAt(std::uint64_t offset, void* to, std::size_t length) const {
    auto* bytes = static_cast<char*>(to);
    while (length > 0) {
        // pread does not move the descriptor's position, so calls do not depend on their order.
        const ssize_t got = pread(fd_.Get(), bytes, length, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        // Zero means the file ended early; bytes already copied stay in the buffer.
        if (got <= 0)
            return false;
        bytes += got;
        length -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace win

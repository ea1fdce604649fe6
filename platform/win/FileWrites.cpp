/*
 * Writes files by filling a temporary beside the target and then renaming or hard-linking it into
 * place. The temporary is opened first and then handed to a guard object that unlinks it on each
 * way out except after a successful rename. Failures travel as false with errno, so the order of
 * the steps and the cleanup must not disturb errno.
 */
#include "platform/win/FileWrites.h"

#include "platform/win/UniqueFd.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace win {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, as every new file

// Removes the temporary unless it was renamed, also when the fill throws.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& path) : path_(path) {}
    ~TemporaryFile() {
        if (!renamed_) {
            // unlink may set errno, and the caller still needs the value of the step that failed.
            const int kept = errno;
            ::unlink(path_.c_str());
            errno = kept;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    bool RenameTo(const fs::path& target) {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    // A reference, so the path given must outlive this object.
    const fs::path& path_;
    bool renamed_ = false;
};

bool KeepModeOf(const fs::path& target, int fd) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode))
        return true;
    // fchmod is not subject to the umask, so the target's mode bits carry over exactly.
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

} // namespace

bool WriteAll(std::string_view bytes, const WriteStep& step) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = step(bytes.data() + done, bytes.size() - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes) {
    return WriteAll(bytes, [fd](const char* from, std::size_t count, std::size_t) {
        return ::write(fd, from, count);
    });
}

bool ReplaceFile(const fs::path& target, const fs::path& temporary, const FileFill& fill) {
    ::unlink(temporary.c_str()); // left by a writer that died
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       kNewFileMode));
    if (!fd)
        return false;
    // Set up only after the open succeeded, so a file that another writer put at this name is not
    // unlinked when the open fails.
    TemporaryFile made(temporary);
    // The steps stop at the first failure. The descriptor is closed before the rename because
    // close can still report a write error, and the target must be untouched then.
    return KeepModeOf(target, fd.Get()) && fill(fd.Get()) && fd.Close() && made.RenameTo(target);
}

bool ReplaceFile(const fs::path& target, const fs::path& temporary, std::string_view bytes) {
    return ReplaceFile(target, temporary,
                       [bytes](int fd) { return WriteAll(fd, bytes) && ::fsync(fd) == 0; });
}

bool CreateFileOnce(const fs::path& file, std::string_view bytes) {
    const fs::path temporary = PrivateTemporaryBeside(file);
    ::unlink(temporary.c_str()); // left by a run that died
    UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       kNewFileMode));
    if (!fd)
        return false;
    const TemporaryFile made(temporary);
    if (!WriteAll(fd.Get(), bytes) || !fd.Close())
        return false;
    // An existing file counts as success. The temporary is never renamed here, so its guard
    // removes that name either way and a linked file keeps its own.
    return ::link(temporary.c_str(), file.c_str()) == 0 || errno == EEXIST;
}

void SyncFolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty())
        folder = ".";
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd)
        ::fsync(fd.Get());
}

fs::path PrivateTemporaryBeside(const fs::path& target) {
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(::getpid()) + ".new");
}

} // namespace win

#include "platform/win/ProfileFile.h"

#include "platform/win/FileReads.h"
#include "platform/win/FileWrites.h"
#include "platform/win/OfdLock.h"
#include "platform/win/UniqueFd.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace fs = std::filesystem;
namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, as every new file

fs::path Beside(const fs::path& file, const char* suffix) {
    return file.parent_path() / ("." + file.filename().string() + suffix);
}

// A writer changes the file a link names, not the link.
fs::path LinkTarget(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error))
        return file;
    const fs::path target = fs::weakly_canonical(file, error);
    return error ? file : target;
}

UniqueFd LockExclusively(const fs::path& file) {
    UniqueFd fd(open(Beside(file, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kNewFileMode));
    if (!fd || !OfdLock(fd.Get(), F_WRLCK, true))
        return UniqueFd();
    return fd;
}

} // namespace

std::optional<IniDocument> ReadProfileFile(const fs::path& file) {
    std::string text;
    if (ReadWholeFile(file, text) != 0)
        return std::nullopt;
    return IniDocument::Parse(text);
}

bool EditProfileFile(const fs::path& file, const std::function<bool(IniDocument&)>& edit) {
    const fs::path target = LinkTarget(file);
    const UniqueFd lock = LockExclusively(target);
    if (!lock)
        return false;
    std::string text;
    if (const int error = ReadWholeFile(target, text); error != 0 && error != ENOENT)
        return false; // never replace a file that could not be read
    IniDocument document = IniDocument::Parse(text);
    if (!edit(document))
        return true;
    // Under the writers' lock, so one temporary name serves every writer.
    return ReplaceFile(target, Beside(target, ".new"), document.Text());
}

} // namespace win

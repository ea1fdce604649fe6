/*
 * Makes uniquely named files and folders from name templates, handing back their paths, and opens
 * lock files under a fixed name, handing back the descriptor.
 */
#include "platform/win/PrivateFiles.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

namespace win {

namespace fs = std::filesystem;

std::optional<fs::path> CreatePrivateFile(const fs::path& folder, std::string_view prefix,
                                          std::string_view suffix) {
    // The call below overwrites the six X's in place, so this string then holds the real name; the
    // suffix length tells it where they end.
    std::string name = (folder / prefix).string() + "XXXXXX" + std::string(suffix);
    // mkstemps makes the file new, readable and writable by its owner only.
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return fs::path(name);
}

std::optional<fs::path> CreatePrivateFolder(const fs::path& folder, std::string_view prefix) {
    std::string name = (folder / prefix).string() + "XXXXXX";
    if (!::mkdtemp(name.data()))
        return std::nullopt;
    return fs::path(name);
}

// Without O_EXCL or O_TRUNC, an existing file is opened with its contents kept.
UniqueFd OpenLockFile(const fs::path& file) {
    return UniqueFd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
}

} // namespace win

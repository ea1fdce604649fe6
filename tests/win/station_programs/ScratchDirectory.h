#pragma once
// A fresh directory of the test's own (mode 0700) in the system's temporary directory,
// removed with everything in it when the object goes - by the process that made it, not
// by a child made by fork() that exits.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace station_programs {

class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path_.empty() && getpid() == maker_)
            std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    pid_t maker_ = getpid();
};

} // namespace station_programs

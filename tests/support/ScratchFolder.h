#pragma once
// The one temporary folder of tests: a fresh folder of the test's own (mode 0700) under the
// system's temporary folder, removed with everything in it when the object goes - by the
// process that made it, not by a child made by fork() that ends. Folders that a test made
// unreadable or unwritable are removed too.

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace quillon::test {

class ScratchFolder {
public:
    // "<prefix>-XXXXXX"; throws std::runtime_error when no folder can be made.
    explicit ScratchFolder(std::string_view prefix = "quillon-test");
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    pid_t maker_;
};

} // namespace quillon::test

/*
 * Builds a throwaway folder tree and points the whole process at it through an environment
 * variable. The constructor makes a unique base folder with the machine root inside, saves the
 * variable's old value and then sets it; the destructor puts the value back and deletes the base.
 * Paths given to Host, Write and Read start at the root. Since the environment is shared,
 * instances that live together must end in the reverse order of their making.
 */
#pragma once
// A temporary machine folder for one test, with drive_c/windows: QUILLON_MACHINE names it
// while it lives, and it is removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <stdlib.h>

namespace wintest {

class TestMachine {
public:
    TestMachine() {
        // mkdtemp replaces the six X's in this string itself, so afterwards it holds the real
        // path.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillon-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        base_ = pattern;
        root_ = base_ / "machine";
        std::filesystem::create_directories(root_ / "drive_c" / "windows");
        if (const char* old = std::getenv("QUILLON_MACHINE"))
            oldMachine_ = old;
        setenv("QUILLON_MACHINE", root_.c_str(), 1);
    }
    ~TestMachine() {
        if (oldMachine_)
            setenv("QUILLON_MACHINE", oldMachine_->c_str(), 1);
        else
            unsetenv("QUILLON_MACHINE");
        std::error_code error;
        // Tests may have closed folders, which could then not be listed or emptied. Each one is
        // opened before the iterator steps into it, and links are not followed, so files they
        // point to keep their modes.
        std::filesystem::permissions(base_, std::filesystem::perms::owner_all, error);
        for (auto it = std::filesystem::recursive_directory_iterator(base_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add |
                                             std::filesystem::perm_options::nofollow,
                                         error);
        std::filesystem::remove_all(base_, error);
    }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // A folder beside the machine, outside every drive.
    std::filesystem::path Outside() const { return base_ / "outside"; }
    std::filesystem::path Host(std::string_view relative) const { return root_ / relative; }

    void Write(std::string_view relative, std::string_view text) const {
        const auto path = Host(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The file's bytes, or nothing when it is missing.
    std::optional<std::string> Read(std::string_view relative) const {
        std::ifstream in(Host(relative), std::ios::binary);
        if (!in)
            return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path base_;
    std::filesystem::path root_;
    // Empty when the variable was not set before, in which case the destructor unsets it.
    std::optional<std::string> oldMachine_;
};

} // namespace wintest

/*
 * Builds a machine folder, a runtime folder and a journal path in one scratch folder and points
 * three environment variables at them. Each change first records the old value, and the destructor
 * replays those records. Its body runs before the members go, so the variables are back before the
 * folder is removed.
 */
#include "tests/support/ScratchMachine.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace quillon::test {

namespace fs = std::filesystem;

ScratchMachine::ScratchMachine(std::string_view prefix)
    : scratch_(prefix), root_(scratch_ / "machine"), journal_(scratch_ / "journal.jsonl") {
    fs::create_directories(root_ / "drive_c" / "windows");
    const fs::path runtime = scratch_ / "run";
    fs::create_directory(runtime);
    ::chmod(runtime.c_str(), 0700); // what a runtime directory must be
    Set("QUILLON_MACHINE", root_);
    Set("XDG_RUNTIME_DIR", runtime);
    Set("QUILLON_UNATTENDED", journal_);
}

ScratchMachine::~ScratchMachine() {
    // Newest first, so a name set twice would end with its oldest value.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
        if (it->value)
            ::setenv(it->name.c_str(), it->value->c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
}

void ScratchMachine::Set(const char* name, const fs::path& value) {
    const char* old = std::getenv(name);
    // Copied before setenv(), which may invalidate the pointer from getenv(). An unset variable is
    // kept apart from an empty one, so it is unset again later.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    ::setenv(name, value.c_str(), 1);
}

void ScratchMachine::Write(std::string_view relative, std::string_view text) const {
    const fs::path path = Host(relative);
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::optional<std::string> ScratchMachine::Read(std::string_view relative) const {
    std::ifstream in(Host(relative), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace quillon::test

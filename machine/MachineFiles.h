#pragma once
// Writing the files of a new machine: whole or not at all, and never over a file that is
// there already.

#include <filesystem>
#include <string>
#include <string_view>

namespace machine {

std::string WithDosLineEnds(std::string_view text);

// Written beside the file and hard-linked into place, which fails rather than overwrite
// a file that appeared meanwhile; a reader never sees it half written. The temporary file
// is this process's own and made afresh, so what is linked into place is a file, never a
// link that lay at its name.
void CreateFileOnce(const std::filesystem::path& file, const std::string& text);

// The host path of a DOS path of the machine being made.
std::filesystem::path HostPathOf(const char* dosPath);

} // namespace machine

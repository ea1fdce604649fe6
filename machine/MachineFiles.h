#pragma once
// Writing the files of a new machine: whole or not at all, and never over a file that is
// there already.

#include <filesystem>
#include <string>
#include <string_view>

namespace machine {

std::string WithDosLineEnds(std::string_view text);

// win::CreateFileOnce, throwing std::filesystem::filesystem_error when it fails.
void CreateFileOnce(const std::filesystem::path& file, const std::string& text);

// The host path of a DOS path of the machine being made.
std::filesystem::path HostPathOf(const char* dosPath);

} // namespace machine

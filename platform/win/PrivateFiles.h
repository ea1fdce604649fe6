#pragma once
// Files and folders of this user's alone, made new under a unique name: nothing planted at
// the name first is ever used, and no other user can read what they hold.

#include "platform/win/UniqueFd.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace win {

// A new empty file (mode 0600) in `folder`, named prefix, six unique characters, suffix;
// nothing when it cannot be made.
std::optional<std::filesystem::path> CreatePrivateFile(const std::filesystem::path& folder,
                                                       std::string_view prefix,
                                                       std::string_view suffix);

// A new folder (mode 0700) in `folder`, named prefix and six unique characters; nothing when
// it cannot be made.
std::optional<std::filesystem::path> CreatePrivateFolder(const std::filesystem::path& folder,
                                                         std::string_view prefix);

// The file, made (mode 0600) when missing, open for locking its bytes (OfdLock.h); an
// invalid descriptor when it can be neither opened nor made.
UniqueFd OpenLockFile(const std::filesystem::path& file);

} // namespace win

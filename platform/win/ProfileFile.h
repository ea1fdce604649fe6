#pragma once
// Profile files on the host. Every change replaces the file whole (a temporary file beside
// it, synced, renamed over it), so a reader needs no lock: it sees the file before or after
// a change, never half. Writers take an exclusive open-file-description lock on a dot-file
// beside it (".WIN.INI.lock", no DOS name), so writers in several processes lose nothing.

#include "platform/win/IniDocument.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace win {

// The file's document; nothing when it is missing or cannot be read.
std::optional<IniDocument> ReadProfileFile(const std::filesystem::path& file);

// Under the lock: reads the file (a missing one is empty), lets `edit` change it and, when
// `edit` says it changed, writes it back. False when the file cannot be read, locked or
// written; the file is then as it was.
bool EditProfileFile(const std::filesystem::path& file,
                     const std::function<bool(IniDocument&)>& edit);

} // namespace win

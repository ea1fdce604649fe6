#pragma once
// Writing files whole, the one way every layer does it: every byte or a failure said by
// errno, and a file replaced so that a reader, or a crash at any instant, sees the old
// contents or the new, never half.

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace win {

// One write(2)-like call: up to `count` bytes from `from`, which lies `done` bytes into the
// whole (for a positioned write); returns what write(2) returns.
using WriteStep = std::function<ssize_t(const char* from, std::size_t count, std::size_t done)>;

// Every byte through `step`: rides out EINTR and short writes; a call that writes nothing
// fails with ENOSPC instead of being tried for ever. False with errno set on failure.
bool WriteAll(std::string_view bytes, const WriteStep& step);
// Every byte to `fd` through write(2), likewise.
bool WriteAll(int fd, std::string_view bytes);

// Puts the whole new contents into the descriptor and syncs them; false with errno set
// (or an exception) when it cannot.
using FileFill = std::function<bool(int fd)>;

// Replaces `target` whole. `temporary` (beside the target, on its file system) is made
// afresh, never opened through whatever lies at its name, so the rename puts a file in
// place and never a link; it gets the target's permissions when the target is a regular
// file, else the umask's. `fill` writes it and it is renamed over the target. False with
// errno set, or fill's exception, when it fails: the target is then as it was and the
// temporary gone. After a crash the target may still be the old file (SyncFolderOf makes
// the rename last).
bool ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 const FileFill& fill);

// `bytes`, written and synced, likewise.
bool ReplaceFile(const std::filesystem::path& target, const std::filesystem::path& temporary,
                 std::string_view bytes);

// Makes `file` whole with `bytes` unless something lies at its name already, which is
// then left as it is. Written to a temporary of this process's own beside it (made afresh,
// so what is linked into place is a file, never a link that lay at its name) and
// hard-linked into place, which fails rather than overwrite a file that appeared meanwhile;
// a reader never sees it half written. False with errno set when it cannot be made.
bool CreateFileOnce(const std::filesystem::path& file, std::string_view bytes);

// A temporary name of this process's own beside `target` (".NAME.<pid>.new"), for writers
// that hold no lock against each other.
std::filesystem::path PrivateTemporaryBeside(const std::filesystem::path& target);

// Syncs the folder that holds `file`, so that a rename into it outlasts a crash. A failure
// costs only that and is not reported.
void SyncFolderOf(const std::filesystem::path& file);

} // namespace win

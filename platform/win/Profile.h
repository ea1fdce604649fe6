#pragma once
// Private profile (INI) files with Windows 3.1 semantics, by DOS path.

#include "platform/win/Types.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Copies the value of `key` in `section` of `fileName` into `buffer` (cut to size - 1
// characters and terminated), or `defaultValue` when the file, section or key is
// missing. Sections and keys compare case-insensitively; values are trimmed of blanks and
// lose one pair of enclosing quotes (" or '); the default loses its trailing blanks, as
// Windows drops them. A null `key` lists the section's keys, a null `section` the file's
// sections, each terminated and the list ended by a second NUL ("the return value is size
// minus two" when the list is cut; a missing file or section lists nothing). Returns the
// number of characters copied, without the final NUL. A file name without a directory is
// in the Windows directory; a null one is WIN.INI.
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);

// Writes `value` as `key` of `section`, creating the file or section when missing and
// keeping every other line as it was (comments, order, blank lines, line endings). An
// empty value keeps the key ("Key="); a null value deletes the key; a null key deletes the
// section; a null section (with null key and value) only asks for a flush. New files get
// DOS line ends. Concurrent writers in several processes lose nothing. FALSE when it
// cannot be written (missing or read-only folder, a directory in the way, an unreadable
// file), and for text that would break the file's lines: a line break anywhere, "]" in
// the section, "=" in the key or a key starting with "[" or ";".
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// One write of WritePrivateProfileString's: a key and its value, null as there.
struct ProfileEntry {
    const char* section;
    const char* key;
    const char* value;
};

// Writes every entry, in order, as WritePrivateProfileString would, in one change of the
// file: all of them or none, and the file written (and synced) once, and only when an
// entry changes what it holds. FALSE as WritePrivateProfileString, also for a null section.
BOOL WritePrivateProfileStrings(std::span<const ProfileEntry> entries, const char* fileName);

// The values of `keys` in `section` of `fileName`, in one read of the file: each as
// GetPrivateProfileString gives it with an empty default, uncut.
std::vector<std::string> GetPrivateProfileStrings(const char* section,
                                                  std::span<const std::string_view> keys,
                                                  const char* fileName);

// The same for WIN.INI in the Windows directory.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

} // namespace win

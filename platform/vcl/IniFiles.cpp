/*
 * Reads and writes entries of a profile file through the win profile functions, which get the file
 * name just as the caller gave it. WriteString is a WriteStrings of one entry, so both fail with
 * the same exception. ProfileFullName serves only that message.
 */
#include "platform/vcl/IniFiles.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/DosPath.h"
#include "platform/win/Machine.h"
#include "platform/win/Profile.h"
#include "platform/win/WindowsDirectory.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace vcl {

namespace {

// A value has at most 255 characters, plus the terminating NUL.
constexpr int kValueBufferSize = ShortString::MaxLength + 1;

// A colon counts as well, so "C:APP.INI" is resolved against the current directory and not placed
// in the Windows directory.
bool HasDirectory(std::string_view fileName) {
    return fileName.find_first_of("\\/:") != std::string_view::npos;
}

// The DOS path the profile functions write to: a bare name lies in the Windows directory,
// anything else is resolved against the current directory.
ShortString ProfileFullName(const ShortString& fileName) {
    std::string directory;
    if (HasDirectory(fileName)) {
        directory = win::CurrentDosDirectory();
    } else {
        std::array<char, 256> windowsDirectory{};
        const win::UINT length =
            win::GetWindowsDirectory(windowsDirectory.data(), windowsDirectory.size());
        // The call gives 0 on failure and the size it needs when the buffer is too short; in both
        // cases the buffer holds no usable path, and the message shows the name as given.
        if (length == 0 || length >= windowsDirectory.size())
            return fileName;
        directory.assign(windowsDirectory.data(), length);
    }
    const std::optional<win::DosPath> path = win::ResolveDosPath(fileName, directory);
    return path ? ShortString(path->ToString()) : fileName;
}

} // namespace

TIniFile::TIniFile(const ShortString& fileName) : fileName_(fileName) {}

ShortString TIniFile::ReadString(const ShortString& section, const ShortString& ident,
                                 const ShortString& defaultValue) const {
    std::array<char, kValueBufferSize> buffer{};
    const int length =
        win::GetPrivateProfileString(section.c_str(), ident.c_str(), defaultValue.c_str(),
                                     buffer.data(), kValueBufferSize, fileName_.c_str());
    // Keeps the length within 0 to 255 before the cast: a negative one would turn into a huge
    // size_t and the view would run past the buffer.
    const int copied = std::clamp(length, 0, kValueBufferSize - 1);
    return ShortString(std::string_view(buffer.data(), static_cast<std::size_t>(copied)));
}

void TIniFile::WriteString(const ShortString& section, const ShortString& ident,
                           const ShortString& value) {
    WriteStrings({{section, ident, value}});
}

void TIniFile::WriteStrings(const std::vector<TIniEntry>& entries) {
    std::vector<win::ProfileEntry> writes;
    for (const TIniEntry& entry : entries)
        writes.push_back({entry.section.c_str(), entry.ident.c_str(), entry.value.c_str()});
    if (!win::WritePrivateProfileStrings(writes, fileName_.c_str()))
        throw Exception(Format("Unable to write to %s", {ProfileFullName(fileName_)}));
}

} // namespace vcl

/*
 * Answers profile calls by mapping the file name to a host path and working on a parsed
 * IniDocument. Reads parse the file afresh on each call and pick values or names from it; writes
 * run as an edit callback inside EditProfileFile. The single write goes through the batch write,
 * and the WIN.INI calls go through the private ones, so each rule is kept in one place.
 */
#include "platform/win/Profile.h"

#include "platform/win/IniDocument.h"
#include "platform/win/Machine.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/WindowsDirectory.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace win {
namespace {

constexpr char kWinIni[] = "WIN.INI";

// Any slash, backslash or colon makes the name a path: "APP.INI" is looked for in the Windows
// directory, ".\APP.INI" in the current DOS directory.
std::optional<std::filesystem::path> ProfileHostPath(const char* fileName) {
    const std::string_view name = fileName ? fileName : kWinIni;
    if (name.find_first_of("\\/:") == std::string_view::npos)
        return ToHostPath(std::string(kWindowsDirectory) + "\\" + std::string(name));
    return ToHostPath(name);
}

// The size test keeps a lone quote, which is both front and back, from counting as a pair. The
// result points into the argument's text, which must outlive it.
std::string_view WithoutQuotes(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const auto last = text.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// With size 5, "HELLO" becomes "HELL" and 4 is returned; with size 1 only the terminator is
// written.
int CopyCut(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

// Names each ended by NUL, the list by a second one. "If the supplied destination buffer
// is too small to hold all the strings, the last string is truncated and followed by two
// null characters. In this case, the return value is equal to size minus two."
int CopyList(const std::vector<std::string>& names, char* buffer, int size) {
    std::string list;
    for (const auto& name : names)
        list.append(name).push_back('\0');
    if (!buffer || size <= 0)
        return 0;
    const auto room = static_cast<std::size_t>(size);
    // The list already holds a NUL after each name, so the extra 1 is for the closing one: "AB"
    // and "C" make 5 bytes, need a size of 6 and return 5. An empty list writes a single NUL and
    // returns 0.
    if (list.size() + 1 <= room) {
        std::memcpy(buffer, list.data(), list.size());
        buffer[list.size()] = '\0';
        return static_cast<int>(list.size());
    }
    // A size of 1 has no room for two NULs, and room - 2 below would wrap round to a huge length.
    if (room < 2) {
        buffer[0] = '\0';
        return 0;
    }
    // With size 4, "AB" and "C" are cut to "AB" and two NULs, and 2 is returned.
    std::memcpy(buffer, list.data(), room - 2);
    buffer[room - 2] = buffer[room - 1] = '\0';
    return size - 2;
}

// A null key or value asks for a deletion and puts no text into the file, so only the strings
// present are checked.
bool CanWrite(const char* section, const char* key, const char* value) {
    return IniDocument::CanHoldSection(section) && (!key || IniDocument::CanHoldKey(key)) &&
           (!value || IniDocument::CanHoldValue(value));
}

} // namespace

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName) {
    const auto host = ProfileHostPath(fileName);
    const auto document = host ? ReadProfileFile(*host) : std::nullopt;
    // The section is tested before the key, so a null section lists the sections whatever the key
    // is.
    if (!section)
        return CopyList(document ? document->SectionNames() : std::vector<std::string>{}, buffer,
                        size);
    if (!key)
        return CopyList(document ? document->KeyNames(section) : std::vector<std::string>{}, buffer,
                        size);
    // A key that is found wins over the default even when its value is empty. Only values from the
    // file lose their quotes; a quoted default keeps them.
    if (const auto value = document ? document->Value(section, key) : std::nullopt)
        return CopyCut(WithoutQuotes(*value), buffer, size);
    return CopyCut(WithoutTrailingBlanks(defaultValue ? defaultValue : ""), buffer, size);
}

std::vector<std::string> GetPrivateProfileStrings(const char* section,
                                                  std::span<const std::string_view> keys,
                                                  const char* fileName) {
    const auto host = ProfileHostPath(fileName);
    const auto document = host ? ReadProfileFile(*host) : std::nullopt;
    std::vector<std::string> values;
    // One result for each key, in the order asked, so callers can match them by index; a missing
    // key and an empty value both give an empty string.
    for (const std::string_view key : keys) {
        const auto value = document ? document->Value(section, key) : std::nullopt;
        values.emplace_back(value ? WithoutQuotes(*value) : std::string_view());
    }
    return values;
}

BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName) {
    if (!section)
        return (!key && !value) ? TRUE : FALSE; // a flush: nothing is ever held back
    const ProfileEntry entry{section, key, value};
    return WritePrivateProfileStrings({&entry, 1}, fileName);
}

BOOL WritePrivateProfileStrings(std::span<const ProfileEntry> entries, const char* fileName) {
    // Every entry is checked before the file is touched, so a bad third entry also keeps the first
    // two from being written.
    for (const ProfileEntry& entry : entries)
        if (!entry.section || !CanWrite(entry.section, entry.key, entry.value))
            return FALSE;
    const auto host = ProfileHostPath(fileName);
    if (!host)
        return FALSE;
    // The callback's result says whether the file needs replacing; when nothing changed,
    // EditProfileFile leaves it alone and still reports success.
    const bool written = EditProfileFile(*host, [&](IniDocument& document) {
        bool changed = false;
        // Entries act on the same document in turn, so a later one sees what earlier ones did. The
        // edit stands to the left of || because once `changed` is true, the other order would skip
        // the remaining edits.
        for (const auto& [section, key, value] : entries) {
            if (!key)
                changed = document.DeleteSection(section) || changed;
            else if (!value)
                changed = document.DeleteKey(section, key) || changed;
            else
                changed = document.SetValue(section, key, value) || changed;
        }
        return changed;
    });
    return written ? TRUE : FALSE;
}

// The bare name leads ProfileHostPath to the Windows directory, just as a null file name would.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size) {
    return GetPrivateProfileString(section, key, defaultValue, buffer, size, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
    return WritePrivateProfileString(section, key, value, kWinIni);
}

} // namespace win

/*
 * Turns DOS path text into a drive and components and back, and picks names out of such text,
 * without touching a file system. Resolving starts from the parsed current directory, swaps or
 * clears that base by how the path begins, then applies the path's components one at a time; one
 * bad component voids the whole result. The helpers for file name, directory and extension work on
 * the text alone and do not check it. Nothing here keeps state, and case is handled for ASCII
 * letters only.
 */
#include "platform/win/DosPath.h"

#include "platform/win/AsciiCase.h"

#include <algorithm>

namespace win {
namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsForbiddenInName(char c) {
    // The colon is listed because a drive prefix is cut off before names are checked: "C:A:B"
    // leaves "A:B", which is refused.
    constexpr std::string_view kForbidden = "<>|\"*?:";
    // Without the cast, a byte above 0x7F would be negative where char is signed and be taken for
    // a control character.
    return static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos;
}

// Where the directory part of a path ends: its last separator or drive colon.
std::size_t DirectoryEnd(std::string_view path) {
    return path.find_last_of("\\/:");
}

bool HasDrivePrefix(std::string_view path) {
    return path.size() >= 2 && path[1] == ':';
}

// Applies the components of `relative` to `result`, resolving "." and "..".
bool AppendComponents(std::string_view relative, DosPath& result) {
    std::size_t start = 0;
    // For "A\B" start takes the values 0, 2 and 4. At start == size() a last empty component is
    // read and skipped, as after a trailing separator.
    while (start <= relative.size()) {
        auto end = std::find_if(relative.begin() + start, relative.end(), IsSeparator);
        const std::string_view component =
            relative.substr(start, static_cast<std::size_t>(end - relative.begin()) - start);
        start += component.size() + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!result.components.empty())
                result.components.pop_back();
            continue;
        }
        // The result may already hold earlier components at this point, so callers drop it on
        // false.
        if (!IsDosName(component))
            return false;
        result.components.emplace_back(component);
    }
    return true;
}

// "C:\A\B" (either separator) -> DosPath; the root is "C:\".
std::optional<DosPath> ParseAbsolute(std::string_view path) {
    if (!IsFullDosPath(path))
        return std::nullopt;
    DosPath result{AsciiUpper(path[0]), {}};
    // IsFullDosPath has made sure of the three characters cut off here.
    if (!AppendComponents(path.substr(3), result))
        return std::nullopt;
    return result;
}

} // namespace

std::string DosPath::ToString() const {
    std::string text{drive, ':'};
    // The loop below writes a separator before each component, so without this case the root would
    // come out as "C:".
    if (components.empty())
        return text + '\\';
    for (const auto& component : components)
        text += '\\' + component;
    return text;
}

std::optional<DosPath> ResolveDosPath(std::string_view path, std::string_view currentDirectory) {
    // The current directory must be a full path even when the path names its own drive; otherwise
    // nothing is resolved.
    const auto current = ParseAbsolute(currentDirectory);
    if (path.empty() || !current)
        return std::nullopt;

    // Only a path that starts with two separators is a network path: after a drive they
    // count once, as everywhere else.
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return std::nullopt; // a network path: no drive of this machine
    DosPath result = *current;
    if (HasDrivePrefix(path)) {
        if (!IsAsciiLetter(path[0]))
            return std::nullopt;
        const char drive = AsciiUpper(path[0]);
        if (drive != current->drive)
            result = DosPath{drive, {}};
        path.remove_prefix(2);
    }
    // Tested after the drive is cut off, so "\X" and "C:\X" both drop the current components while
    // the drive chosen above stays.
    if (!path.empty() && IsSeparator(path[0]))
        result.components.clear();
    if (!AppendComponents(path, result))
        return std::nullopt;
    return result;
}

bool IsFullDosPath(std::string_view path) {
    return path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && IsSeparator(path[2]);
}

bool IsDosName(std::string_view name) {
    if (name.empty() || std::any_of(name.begin(), name.end(), IsForbiddenInName))
        return false;
    return name.find_first_not_of('.') != std::string_view::npos; // ".", "..", "..." are no names
}

bool DosNameEquals(std::string_view a, std::string_view b) {
    return EqualsIgnoringCase(a, b);
}

std::string DosUpperCase(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), AsciiUpper);
    return upper;
}

std::string DosFileNameOf(std::string_view path) {
    const std::size_t end = DirectoryEnd(path);
    return std::string(path.substr(end == std::string_view::npos ? 0 : end + 1));
}

std::string DosDirectoryOf(std::string_view path) {
    const std::size_t end = DirectoryEnd(path);
    if (end == std::string_view::npos)
        return {};
    // The separator or colon is kept for "D:PROG" (the end is the colon), "\X" (the end is 0) and
    // "C:\X" (a colon stands before the end). "C:\A\X" has its end at 4 and gives "C:\A".
    const bool root = path[end] == ':' || end == 0 || path[end - 1] == ':';
    return std::string(path.substr(0, root ? end + 1 : end));
}

std::string InDosDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !IsSeparator(path.back()) && path.back() != ':')
        path += '\\';
    return path + std::string(name);
}

std::string DosExtensionOf(std::string_view path) {
    // Looking only at the last name keeps a dot in a directory out of it: "C:\A.B\C" has no
    // extension.
    const std::string name = DosFileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
    const std::string last = DosFileNameOf(path);
    // Any dot in the last name counts, so "PROG." is left as it is.
    if (last.empty() || last == "." || last == ".." || last.find('.') != std::string::npos)
        return std::string(path);
    return std::string(path) + std::string(extension);
}

std::string WithImpliedExeExtension(std::string_view program) {
    return WithDefaultExtension(program, ".EXE");
}

} // namespace win

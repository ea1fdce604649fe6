#include "platform/paradox/runtime/ObjectNames.h"

#include "platform/paradox/api/Value.h"

namespace paradox {
namespace {

bool IsBare(std::string_view name) {
    return name.find_first_of(":\\/") == std::string_view::npos;
}

bool HasExtension(std::string_view name) {
    const std::size_t lastSeparator = name.find_last_of(":\\/");
    const std::string_view last =
        lastSeparator == std::string_view::npos ? name : name.substr(lastSeparator + 1);
    return last.find('.') != std::string_view::npos;
}

std::string InDirectory(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':')
        path += '\\';
    return path + std::string(name);
}

// "X.SSL" -> "X.SDL"; nothing for any other name.
std::string DeliveredScriptBeside(std::string_view file) {
    constexpr std::string_view source = ".SSL";
    if (file.size() < source.size() ||
        !pal::SameName(file.substr(file.size() - source.size()), source))
        return {};
    return std::string(file.substr(0, file.size() - source.size())) + ".SDL";
}

} // namespace

std::string_view ExtensionOf(pal::ObjectKind kind) {
    switch (kind) {
    case pal::ObjectKind::Script:
        return ".SDL";
    case pal::ObjectKind::Library:
        return ".LDL";
    case pal::ObjectKind::Form:
        return ".FDL";
    }
    return {};
}

std::string_view KindWord(pal::ObjectKind kind) {
    switch (kind) {
    case pal::ObjectKind::Script:
        return "script";
    case pal::ObjectKind::Library:
        return "library";
    case pal::ObjectKind::Form:
        return "form";
    }
    return "object";
}

std::vector<std::string> CandidateFiles(std::string_view name, pal::ObjectKind kind,
                                        const SearchPlaces& places) {
    if (name.empty())
        return {};
    const std::string file =
        HasExtension(name) ? std::string(name) : std::string(name) + std::string(ExtensionOf(kind));
    std::vector<std::string> directFiles;
    if (IsBare(name)) {
        for (const std::string* directory : {&places.workingDirectory, &places.startupDirectory})
            if (!directory->empty())
                directFiles.push_back(InDirectory(*directory, file));
    } else {
        directFiles.push_back(file);
    }
    std::vector<std::string> candidates;
    for (const std::string& candidate : directFiles) {
        candidates.push_back(candidate);
        if (kind == pal::ObjectKind::Script)
            if (std::string delivered = DeliveredScriptBeside(candidate); !delivered.empty())
                candidates.push_back(std::move(delivered));
    }
    return candidates;
}

} // namespace paradox

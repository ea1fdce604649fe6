/*
 * Builds the file names to try for an object, without asking whether they exist. The extension is
 * settled first, then the directories, and last the delivered form of a script is put right after
 * its source name.
 */
#include "platform/paradox/runtime/ObjectNames.h"

#include "platform/win/DosPath.h"

namespace paradox {
namespace {

// "X.SSL" -> "X.SDL"; nothing for any other name.
std::string DeliveredScriptBeside(std::string_view file) {
    const std::string extension = win::DosExtensionOf(file);
    if (!win::DosNameEquals(extension, ".SSL"))
        return {};
    return std::string(file.substr(0, file.size() - extension.size())) + ".SDL";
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
    // Reached only by a value outside the listed kinds.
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
    const std::string file = win::WithDefaultExtension(name, ExtensionOf(kind));
    std::vector<std::string> directFiles;
    // A bare name with both directories empty gives no candidates at all, not the bare file.
    if (win::DosDirectoryOf(name).empty()) {
        for (const std::string* directory : {&places.workingDirectory, &places.startupDirectory})
            if (!directory->empty())
                directFiles.push_back(win::InDosDirectory(*directory, file));
    } else {
        directFiles.push_back(file);
    }
    std::vector<std::string> candidates;
    for (const std::string& candidate : directFiles) {
        candidates.push_back(candidate);
        // Script "GO.SSL" with directories C:\A and C:\B gives C:\A\GO.SSL, C:\A\GO.SDL,
        // C:\B\GO.SSL, C:\B\GO.SDL, so a delivered script in the first directory wins over a
        // source in the second.
        if (kind == pal::ObjectKind::Script)
            if (std::string delivered = DeliveredScriptBeside(candidate); !delivered.empty())
                candidates.push_back(std::move(delivered));
    }
    return candidates;
}

} // namespace paradox

#pragma once
// Where Paradox looks for a delivered object by the name it is opened or played by:
//   - a bare name ("VANDREL") in the working directory, then in the start-up script's;
//   - a name with a drive or directory ("C:\VANDREL\VANDREL") is that file alone;
//   - the kind's extension (".LDL", ".FDL", ".SDL") is added when the name has none;
//   - for a script, "X.SSL" that does not exist is played as "X.SDL" beside it.
// Pure: it lists the candidates in order, and the caller takes the first that exists.

#include "platform/paradox/api/Description.h"

#include <string>
#include <string_view>
#include <vector>

namespace paradox {

struct SearchPlaces {
    std::string workingDirectory; // DOS directories; an empty one is skipped
    std::string startupDirectory;
};

std::string_view ExtensionOf(pal::ObjectKind kind); // ".LDL"
std::string_view KindWord(pal::ObjectKind kind);    // "library", for messages

// The DOS names to try, in order (relative ones resolve against the current directory).
std::vector<std::string> CandidateFiles(std::string_view name, pal::ObjectKind kind,
                                        const SearchPlaces& places);

} // namespace paradox

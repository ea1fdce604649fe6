/*
 * Checks which files an object's name may stand for, and in what order, given the working
 * directory and the startup script's directory.
 */
#include "platform/paradox/runtime/ObjectNames.h"

#include <gtest/gtest.h>

namespace paradox {
namespace {

using Files = std::vector<std::string>;

struct NameCase {
    const char* name;
    pal::ObjectKind kind;
    Files expected;
};

TEST(ObjectNamesTest, CandidatesInTheOrderTheyAreTried) {
    // One place ends in a backslash and the other does not; the joined paths must have exactly one
    // either way.
    const SearchPlaces places{"C:\\WORK", "C:\\VANDREL\\"};
    // A backslash or colon in the name turns the two places off. The dot in A.B\X belongs to the
    // directory, so X still gets its extension. Only a script named .SSL is also tried as .SDL,
    // directly after it in each place.
    const NameCase cases[] = {
        {"VANDREL",
         pal::ObjectKind::Library,
         {"C:\\WORK\\VANDREL.LDL", "C:\\VANDREL\\VANDREL.LDL"}},
        {"vandrel.fdl",
         pal::ObjectKind::Form,
         {"C:\\WORK\\vandrel.fdl", "C:\\VANDREL\\vandrel.fdl"}},
        {"C:\\VANDREL\\VANDREL", pal::ObjectKind::Library, {"C:\\VANDREL\\VANDREL.LDL"}},
        {"SUB\\X", pal::ObjectKind::Script, {"SUB\\X.SDL"}},
        {"D:X", pal::ObjectKind::Script, {"D:X.SDL"}},
        {"A.B\\X", pal::ObjectKind::Library, {"A.B\\X.LDL"}},
        {"X.SSL",
         pal::ObjectKind::Script,
         {"C:\\WORK\\X.SSL", "C:\\WORK\\X.SDL", "C:\\VANDREL\\X.SSL", "C:\\VANDREL\\X.SDL"}},
        {"C:\\T\\X.ssl", pal::ObjectKind::Script, {"C:\\T\\X.ssl", "C:\\T\\X.SDL"}},
        {"X.SSL", pal::ObjectKind::Library, {"C:\\WORK\\X.SSL", "C:\\VANDREL\\X.SSL"}},
        {"", pal::ObjectKind::Library, {}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CandidateFiles(c.name, c.kind, places), c.expected);
    }
}

TEST(ObjectNamesTest, WithoutAStartupScriptOnlyTheWorkingDirectory) {
    EXPECT_EQ(CandidateFiles("X", pal::ObjectKind::Script, {"C:\\", ""}), Files{"C:\\X.SDL"});
}

} // namespace
} // namespace paradox

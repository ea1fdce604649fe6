// The pure DOS path rules, with no machine folder behind them.

#include "platform/win/DosPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

using namespace std::string_literals;

namespace {

// The path is a std::string because one row holds a NUL byte: as a C string "C:\A\0B" would end at
// "C:\A", a valid path, and the row would test nothing.
struct ResolveCase {
    std::string path;
    const char* current;
    std::optional<std::string> expected; // nothing: junk
};

TEST(ResolveDosPath, MakesPathsAbsoluteWithinTheDrive) {
    // A ".." at the root stays there: "..\..\..\WINDOWS" in C:\VANDREL drops VANDREL with its
    // first step, the other two change nothing, and C:\WINDOWS results. "c:X" starts from the
    // current directory because the drives match without regard to case, while "D:X" starts from
    // the root of D:, as the directory given is on C:. Doubled separators count once after a drive
    // but make the path junk at its very start. The drive letter comes out in upper case; names
    // keep their case.
    const ResolveCase cases[] = {
        {"C:\\VANDREL\\QLDEMO2.EXE", "C:\\", "C:\\VANDREL\\QLDEMO2.EXE"},
        {"c:/vandrel/qldemo2.exe", "D:\\", "C:\\vandrel\\qldemo2.exe"},
        {"C:\\Mixed/Separators\\Here", "C:\\", "C:\\Mixed\\Separators\\Here"},
        {"C:\\A\\\\B//C\\", "C:\\", "C:\\A\\B\\C"},
        {"REPORT.RSL", "C:\\VANDREL", "C:\\VANDREL\\REPORT.RSL"},
        {".\\A\\.\\B", "C:\\VANDREL", "C:\\VANDREL\\A\\B"},
        {"..\\WINDOWS", "C:\\VANDREL", "C:\\WINDOWS"},
        {"..\\SIBLING\\X", "C:\\A\\B", "C:\\A\\SIBLING\\X"},
        {"..\\..\\..\\WINDOWS", "C:\\VANDREL", "C:\\WINDOWS"},
        {"C:\\..\\..", "C:\\VANDREL", "C:\\"},
        {"\\PDOXWIN.EXE", "D:\\DATA", "D:\\PDOXWIN.EXE"},
        {"D:X", "C:\\VANDREL", "D:\\X"},
        {"c:X", "C:\\VANDREL", "C:\\VANDREL\\X"},
        {"d:", "C:\\VANDREL", "D:\\"},
        {".", "C:/VANDREL/", "C:\\VANDREL"},
        {"..", "C:\\", "C:\\"},
        {"", "C:\\", std::nullopt},
        {"1:\\X", "C:\\", std::nullopt},
        {"C:\\\\WINDOWS", "C:\\", "C:\\WINDOWS"},
        {"C://X", "C:\\", "C:\\X"},
        {"X", "C:\\\\VANDREL", "C:\\VANDREL\\X"},
        {"\\\\server\\share\\X", "C:\\", std::nullopt},
        {"//server/share", "C:\\", std::nullopt},
        {"C:\\A*B", "C:\\", std::nullopt},
        {"C:\\WHAT?", "C:\\", std::nullopt},
        {"C:\\A<B", "C:\\", std::nullopt},
        {"C:\\A>B", "C:\\", std::nullopt},
        {"C:\\A|B", "C:\\", std::nullopt},
        {"C:\\\"A\"", "C:\\", std::nullopt},
        {"C:\\A:B", "C:\\", std::nullopt},
        {"C:\\...\\X", "C:\\", std::nullopt},
        {"C:\\A\tB", "C:\\", std::nullopt},
        {"C:\\A\0B"s, "C:\\", std::nullopt},
        {"X", "VANDREL", std::nullopt}, // the current directory itself must be absolute
    };
    for (const auto& row : cases) {
        SCOPED_TRACE("path \"" + row.path + "\" in " + row.current);
        const auto resolved = win::ResolveDosPath(row.path, row.current);
        // ToString is called only on a resolved path. Two empty optionals compare equal, so junk
        // rows pass only when nothing was resolved.
        EXPECT_EQ(resolved ? std::optional(resolved->ToString()) : std::nullopt, row.expected);
    }
}

TEST(ResolveDosPath, KeepsDriveAndComponentsApart) {
    // "Data" is taken off again by the ".." after it, which leaves Reports and X.RSL. The path is
    // absolute, so the current directory on C: plays no part.
    const auto resolved = win::ResolveDosPath("d:\\Data\\..\\Reports\\X.RSL", "C:\\");
    ASSERT_TRUE(resolved);
    EXPECT_EQ(*resolved, (win::DosPath{'D', {"Reports", "X.RSL"}}));
}

TEST(DosNameEquals, FoldsAsciiCaseOnly) {
    EXPECT_TRUE(win::DosNameEquals("QLDEMO2.EXE", "qlDemo2.exe"));
    EXPECT_TRUE(win::DosNameEquals("", ""));
    // A name that is merely the beginning of the other is not equal to it.
    EXPECT_FALSE(win::DosNameEquals("WIN.INI", "WIN.IN"));
    EXPECT_FALSE(win::DosNameEquals("\xC4", "\xE4")); // Latin-1 letters are not folded
    // The ASCII letters are raised while the last byte, 0xE4, stays as it is.
    EXPECT_EQ(win::DosUpperCase("qldemo2.exe\xE4"), "QLDEMO2.EXE\xE4");
}

TEST(WithImpliedExeExtension, AddsExeOnlyToANameWithoutExtension) {
    // Only a dot in the last name counts: in "c:/dir.x/prog" it belongs to the folder, so .EXE is
    // added, in upper case whatever the case of the path. A path that ends in a separator, a bare
    // drive and ".." have no program name to extend and stay unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\PDOXWIN5\\PDOXWIN", "C:\\PDOXWIN5\\PDOXWIN.EXE"},
        {"\\PDXRWIN", "\\PDXRWIN.EXE"},
        {"c:/dir.x/prog", "c:/dir.x/prog.EXE"},
        {"D:PROG", "D:PROG.EXE"},
        {"PROG.COM", "PROG.COM"},
        {"C:\\PDOXWIN5\\PDOXWIN.EXE", "C:\\PDOXWIN5\\PDOXWIN.EXE"},
        {"C:\\PDOXWIN5\\", "C:\\PDOXWIN5\\"},
        {"C:", "C:"},
        {"..", ".."},
    };
    for (const auto& [program, expected] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(win::WithImpliedExeExtension(program), expected);
    }
}

TEST(DosPathNames, SplitDirectoryFromName) {
    // The separator before the name is dropped from the directory, except where it is the root:
    // "C:\TEST.RSL" gives "C:\", since "C:" alone would mean the current directory of that drive.
    // A drive colon also ends the directory, so "D:PROG" gives "D:" and "PROG". The extension
    // starts at the last dot and includes it: "A.B.DB" gives ".DB".
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    } const cases[] = {
        {"C:\\VANDREL\\TEST.RSL", "C:\\VANDREL", "TEST.RSL", ".RSL"},
        {"C:\\TEST.RSL", "C:\\", "TEST.RSL", ".RSL"},
        {"C:\\A\\B\\", "C:\\A\\B", "", ""},
        {"C:\\", "C:\\", "", ""},
        {"D:PROG", "D:", "PROG", ""},
        {"\\PDXRWIN.EXE", "\\", "PDXRWIN.EXE", ".EXE"},
        {"c:/dir.x/prog", "c:/dir.x", "prog", ""},
        {"ORDERS.DB", "", "ORDERS.DB", ".DB"},
        {"A.B.DB", "", "A.B.DB", ".DB"},
        {"VANDREL", "", "VANDREL", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(win::DosDirectoryOf(c.path), c.directory);
        EXPECT_EQ(win::DosFileNameOf(c.path), c.name);
        EXPECT_EQ(win::DosExtensionOf(c.path), c.extension);
    }
}

TEST(DosPathNames, InDosDirectoryPutsOneSeparatorBetween) {
    // A separator is added only where leaving it out would run two names together. After "D:" it
    // would turn a path relative to the drive's current directory into one at its root, and before
    // a bare name, with an empty directory, it would also point to the root. A slash already there
    // is kept.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\VANDREL", "X.DB", "C:\\VANDREL\\X.DB"},
        {"C:\\VANDREL\\", "X.DB", "C:\\VANDREL\\X.DB"},
        {"c:/vandrel/", "X.DB", "c:/vandrel/X.DB"},
        {"D:", "X.DB", "D:X.DB"},
        {"", "X.DB", "X.DB"},
    };
    for (const auto& [directory, name, expected] : cases) {
        SCOPED_TRACE(std::string(directory) + " + " + name);
        EXPECT_EQ(win::InDosDirectory(directory, name), expected);
    }
}

TEST(WithDefaultExtension, AddsTheExtensionOnlyToALastNameWithoutOne) {
    // A trailing dot counts as an extension, so "TEST." stays as it is. So do ".", "..", an empty
    // path and one that ends in a separator, as none of them has a last name to extend.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\VANDREL\\TEST", "C:\\VANDREL\\TEST.RSL"},
        {"TEST", "TEST.RSL"},
        {"D:TEST", "D:TEST.RSL"},
        {"C:\\DIR.X\\TEST", "C:\\DIR.X\\TEST.RSL"},
        {"TEST.RSL", "TEST.RSL"},
        {"TEST.TXT", "TEST.TXT"},
        {"TEST.", "TEST."},
        {"C:\\VANDREL\\", "C:\\VANDREL\\"},
        {".", "."},
        {"C:\\..", "C:\\.."},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(win::WithDefaultExtension(path, ".RSL"), expected);
    }
}

} // namespace

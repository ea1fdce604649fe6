// Profile files with Windows semantics, in a temporary machine.

#include "platform/win/Profile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScratchMachine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;
using TestMachine = quillon::test::ScratchMachine;

namespace {

// Drives the profile calls against INI files on disk: a test writes bytes into a new machine,
// calls the API with a DOS path or bare name, then compares the returned length and buffer, or the
// bytes left in the file. Single reads and writes are driven by tables, with a new machine for
// each row so that no row sees another's file. Later tests cover several keys at once, path
// lookup, refusals, links, permissions and concurrent writers. The permission tests first prepare
// the folder with HandOver and then write from a child process through InChild.
constexpr char kSample[] = "; written by hand\r\n"
                           "[Section1]\r\n"
                           "  Key1 =  value one  \r\n"
                           "key2=\"quoted\"\r\n"
                           "empty=\r\n"
                           "; key3=commented out\r\n"
                           "no equals sign\r\n"
                           "\r\n"
                           "[section2]\r\n"
                           "KEY1=second\r\n"
                           "key1=shadowed\r\n"
                           "[Section1]\r\n"
                           "key4=in a second Section1\r\n";

// One read and its expected outcome. For a value, `result` leaves out the closing NUL. For a list
// of names it counts the NUL after each name but not the extra one that ends the list: Key1, key2
// and empty give 5 + 5 + 6 = 16.
struct ReadCase {
    const char* name;
    const char* file; // nullptr: no file
    // Null asks for the names of all sections; a section with a null key asks for the names of its
    // keys.
    const char* section;
    const char* key;
    const char* defaultValue;
    // The size told to the call, terminators included. With 4, "value one" is cut to "val" and a
    // NUL, result 3. A list keeps room for two NULs, so with 8 the keys become Key1, NUL, k, NUL,
    // NUL, result 6.
    int size;
    // The rows need the s suffix on these literals: a plain C string would stop at its first NUL
    // and lose the rest of a list.
    std::string written; // the bytes the call writes into the buffer
    int result;
};

// Where names repeat in the sample, the first one wins: key1 in section2 gives "second" and not
// "shadowed", and key4, which stands only in the later Section1, gives the default. The list of
// sections still names Section1 twice.
TEST(GetPrivateProfileString, ReadsAsWindowsReads) {
    const ReadCase cases[] = {
        {"value trimmed", kSample, "Section1", "Key1", "def", 64, "value one\0"s, 9},
        {"case-insensitive", kSample, "SECTION1", "kEy1", "def", 64, "value one\0"s, 9},
        {"blanks around names", kSample, " Section1 ", " key1 ", "def", 64, "value one\0"s, 9},
        {"quotes dropped", kSample, "Section1", "key2", "def", 64, "quoted\0"s, 6},
        {"empty value is no default", kSample, "Section1", "empty", "def", 64, "\0"s, 0},
        {"missing key", kSample, "Section1", "nokey", "def", 64, "def\0"s, 3},
        {"missing section", kSample, "nosection", "Key1", "def", 64, "def\0"s, 3},
        {"missing file", nullptr, "Section1", "Key1", "def", 64, "def\0"s, 3},
        {"default loses trailing blanks", kSample, "Section1", "nokey", " def  ", 64, " def\0"s, 4},
        {"null default", kSample, "Section1", "nokey", nullptr, 64, "\0"s, 0},
        {"comment is no key", kSample, "Section1", "; key3", "def", 64, "def\0"s, 3},
        {"line without = is no key", kSample, "Section1", "no equals sign", "def", 64, "def\0"s, 3},
        {"first key of a name", kSample, "section2", "key1", "def", 64, "second\0"s, 6},
        {"first section of a name", kSample, "Section1", "key4", "def", 64, "def\0"s, 3},
        {"value cut", kSample, "Section1", "Key1", "def", 4, "val\0"s, 3},
        {"default cut", kSample, "Section1", "nokey", "default", 4, "def\0"s, 3},
        {"buffer of one", kSample, "Section1", "Key1", "def", 1, "\0"s, 0},
        {"buffer of none", kSample, "Section1", "Key1", "def", 0, ""s, 0},
        {"unix line ends", "[a]\nk = v\n", "A", "K", "def", 64, "v\0"s, 1},
        {"lone CR ending the file", "[A]\nk=v\r", "A", "k", "def", 64, "v\0"s, 1},
        {"keys", kSample, "Section1", nullptr, "def", 64, "Key1\0key2\0empty\0\0"s, 16},
        {"keys cut", kSample, "Section1", nullptr, "def", 8, "Key1\0k\0\0"s, 6},
        {"keys of a missing section", kSample, "nosection", nullptr, "def", 64, "\0"s, 0},
        {"sections", kSample, nullptr, nullptr, "def", 64, "Section1\0section2\0Section1\0\0"s, 27},
        {"sections cut", kSample, nullptr, nullptr, "def", 12, "Section1\0s\0\0"s, 10},
        {"sections of a missing file", nullptr, nullptr, nullptr, "def", 64, "\0"s, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestMachine machine;
        if (row.file)
            machine.Write("drive_c/windows/TEST.INI", row.file);
        // Eight bytes more than the call is told of, all filled with '#', so that a write past the
        // given size shows. They also give the row of size 0 a real buffer to pass.
        std::vector<char> buffer(static_cast<std::size_t>(row.size) + 8, '#');
        // The file was written as TEST.INI but is asked for as test.ini, so rows with a file also
        // depend on host names being matched without regard to case.
        EXPECT_EQ(win::GetPrivateProfileString(row.section, row.key, row.defaultValue,
                                               buffer.data(), row.size, "test.ini"),
                  row.result);
        // Compares by length and not as C strings, so the NULs between and after names are checked
        // as well.
        EXPECT_EQ(std::string(buffer.data(), row.written.size()), row.written);
        // The rest of the buffer must keep its fill, so the call may not pad with zeros either.
        // For "value one" in a size of 64, 10 bytes are written and 62 of the 72 stay '#'.
        EXPECT_EQ(std::string(buffer.begin() + static_cast<long>(row.written.size()), buffer.end()),
                  std::string(buffer.size() - row.written.size(), '#'))
            << "wrote past what it should";
    }
}

// Several keys in one read: each as a read of its own with an empty default gives it.
TEST(GetPrivateProfileStrings, GivesEachKeyAsItsOwnReadWould) {
    const std::string_view keys[] = {"KEY1", "key2", "empty", "nokey", "; key3"};
    TestMachine machine;
    // There is one answer for each key asked, in the same order, so a missing file gives five
    // empty strings and not an empty vector.
    EXPECT_EQ(win::GetPrivateProfileStrings("Section1", keys, "TEST.INI"),
              std::vector<std::string>(5))
        << "a missing file";
    machine.Write("drive_c/windows/TEST.INI", kSample);
    // An empty value and a missing key look the same in this result: both `empty` and `nokey` give
    // "".
    EXPECT_EQ(win::GetPrivateProfileStrings(" section1 ", keys, "TEST.INI"),
              (std::vector<std::string>{"value one", "quoted", "", "", ""}));
    EXPECT_EQ(win::GetPrivateProfileStrings("nosection", keys, "TEST.INI"),
              std::vector<std::string>(5));
}

// One write and the complete file it must leave behind. A null value deletes the key, a null key
// deletes the section, and nulls for all three are a flush; these succeed even when there is no
// file.
struct WriteCase {
    const char* name;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after; // nullptr: still no file
};

// A changed line keeps the file's spelling of the key but loses the blanks around the equals sign:
// "Title = Paradox for Windows" written through "title" becomes "Title=Quillon for Paradox", while
// "WorkDir = C:\WORK" beside it keeps its blanks. A new key goes before the blank lines that end
// its section, so z=3 lands right after x=1. Deleting x removes X=3 too, since each line of that
// name goes. Added lines take the line ends the file already uses.
TEST(WritePrivateProfileString, ChangesOnlyTheLineItWrites) {
    const WriteCase cases[] = {
        {"new file", nullptr, "Quillon", "OldTitle", "Paradox for Windows",
         "[Quillon]\r\nOldTitle=Paradox for Windows\r\n"},
        {"dontReorderOrDropOtherLines",
         "; own notes\r\n[Properties]\r\n; keep me\r\nWorkDir = C:\\WORK\r\n"
         "Title = Paradox for Windows\r\nnot a key\r\n\r\n[Other]\r\nTitle=x\r\n",
         "PROPERTIES", "title", "Quillon for Paradox",
         "; own notes\r\n[Properties]\r\n; keep me\r\nWorkDir = C:\\WORK\r\n"
         "Title=Quillon for Paradox\r\nnot a key\r\n\r\n[Other]\r\nTitle=x\r\n"},
        {"new key after the section's last line", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "a", "z", "3",
         "[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"},
        {"new key in an empty section", "[a]\r\n[b]\r\n", "A", "k", "v", "[a]\r\nk=v\r\n[b]\r\n"},
        {"new section at the end", "[a]\r\nx=1\r\n", "b", "k", "v",
         "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        {"new section after a last line without end", "[a]\r\nx=1", "b", "k", "v",
         "[a]\r\nx=1\r\n\r\n[b]\r\nk=v\r\n"},
        {"new key after a last line without end", "[a]\r\nx=1", "a", "k", "v",
         "[a]\r\nx=1\r\nk=v\r\n"},
        {"empty value keeps the key", "[PDOXWIN]\r\nMyOwnSplashScreen=C:\\WINDOWS\\ALT.BMP\r\n",
         "PDOXWIN", "MyOwnSplashScreen", "", "[PDOXWIN]\r\nMyOwnSplashScreen=\r\n"},
        {"same value leaves the line as written", "[a]\r\nx = 1 \r\n", "a", "X", "1",
         "[a]\r\nx = 1 \r\n"},
        {"a value that reads the same leaves the line", "[a]\r\nx=1\r\n", "a", "x", " 1 ",
         "[a]\r\nx=1\r\n"},
        {"unix line ends stay", "[a]\nx=1\n", "a", "y", "2", "[a]\nx=1\ny=2\n"},
        {"null value deletes the key", "[a]\r\nx=1\r\ny=2\r\nX=3\r\n", "a", "x", nullptr,
         "[a]\r\ny=2\r\n"},
        {"null key deletes the section", "[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n", "A", nullptr, nullptr,
         "[b]\r\ny=2\r\n"},
        {"deleting from no file makes none", nullptr, "a", "x", nullptr, nullptr},
        {"flush makes none", nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestMachine machine;
        if (row.before)
            machine.Write("drive_c/windows/TEST.INI", row.before);
        EXPECT_EQ(win::WritePrivateProfileString(row.section, row.key, row.value, "TEST.INI"),
                  win::TRUE);
        const auto after = machine.Read("drive_c/windows/TEST.INI");
        // A missing file reads as nullopt, so a row with a null `after` demands that no file
        // exists, which an empty file would not satisfy.
        EXPECT_EQ(after, row.after ? std::optional<std::string>(row.after) : std::nullopt);
    }
}

// What a write puts in is what the next read and the next write find, whatever blanks
// surround the names and whatever the lines end with.
TEST(WritePrivateProfileString, TheNextReadAndWriteFindWhatItWrote) {
    TestMachine machine;
    const auto read = [](const char* section, const char* key) {
        char buffer[16];
        win::GetPrivateProfileString(section, key, "def", buffer, sizeof buffer, "TEST.INI");
        return std::string(buffer);
    };
    // Blanks around names are dropped before they are stored, giving [A] and k. The second write,
    // with the bare "k", must therefore find this line and replace it instead of adding another.
    ASSERT_TRUE(win::WritePrivateProfileString(" A ", " k ", "1", "TEST.INI"));
    EXPECT_EQ(read(" A ", " k "), "1");
    ASSERT_TRUE(win::WritePrivateProfileString(" A ", "k", "2", "TEST.INI"));
    EXPECT_EQ(machine.Read("drive_c/windows/TEST.INI"), "[A]\r\nk=2\r\n");

    // The last line ends in a lone CR, which is not part of the value. Adding j has to start a
    // line of its own after it, or k would no longer read as "v".
    machine.Write("drive_c/windows/TEST.INI", "[A]\nk=v\r");
    EXPECT_EQ(read("A", "k"), "v");
    ASSERT_TRUE(win::WritePrivateProfileString("A", "j", "1", "TEST.INI"));
    EXPECT_EQ(read("A", "k"), "v");
    EXPECT_EQ(read("A", "j"), "1");
}

// Several keys in one change: all written in order, or none when one cannot be; a file
// they leave as it reads is not written again.
TEST(WritePrivateProfileStrings, WritesAllInOneChangeOrNone) {
    TestMachine machine;
    const std::string before = "[PDOXWIN]\r\nMyOwnSplashScreen=\r\n; kept\r\n";
    machine.Write("drive_c/windows/TEST.INI", before);
    // The entries may name different sections. PDOXWIN is there and has its line changed in place;
    // PFWRuntime is missing and is added at the end after a blank line.
    const win::ProfileEntry splash[] = {{"PDOXWIN", "MyOwnSplashScreen", "C:\\ALT.BMP"},
                                        {"PFWRuntime", "MyOwnSplashScreen", "C:\\ALT.BMP"}};
    ASSERT_TRUE(win::WritePrivateProfileStrings(splash, "TEST.INI"));
    EXPECT_EQ(machine.Read("drive_c/windows/TEST.INI"),
              "[PDOXWIN]\r\nMyOwnSplashScreen=C:\\ALT.BMP\r\n; kept\r\n\r\n"
              "[PFWRuntime]\r\nMyOwnSplashScreen=C:\\ALT.BMP\r\n");

    // A write makes a new file and puts it in place of the old one, which changes the inode. The
    // same inode after the second call shows that the file was not replaced again.
    struct stat written {};
    ASSERT_EQ(::stat(machine.Host("drive_c/windows/TEST.INI").c_str(), &written), 0);
    ASSERT_TRUE(win::WritePrivateProfileStrings(splash, "TEST.INI"));
    struct stat again {};
    ASSERT_EQ(::stat(machine.Host("drive_c/windows/TEST.INI").c_str(), &again), 0);
    EXPECT_EQ(again.st_ino, written.st_ino);

    // The first entry could be written by itself; the equals sign in the second one's key must
    // make the whole call fail.
    const win::ProfileEntry broken[] = {{"PDOXWIN", "MyOwnSplashScreen", ""},
                                        {"PFWRuntime", "Bad=Key", ""}};
    EXPECT_FALSE(win::WritePrivateProfileStrings(broken, "TEST.INI"));
    EXPECT_NE(machine.Read("drive_c/windows/TEST.INI")->find("C:\\ALT.BMP"), std::string::npos);
}

// A bare name lands in the windows folder, while a name with a folder does not. Existing folders
// are found whatever their case, so c:/Vandrel reaches drive_c/vandrel, and a file made anew takes
// the spelling it was given, as Own.ini shows.
TEST(WritePrivateProfileString, ResolvesFileNamesAsDosPaths) {
    TestMachine machine;
    fs::create_directories(machine.Host("drive_c/vandrel"));
    ASSERT_TRUE(win::WritePrivateProfileString("s", "k", "bare", "own.ini"));
    ASSERT_TRUE(win::WritePrivateProfileString("s", "k", "full", "c:/Vandrel/Own.ini"));
    ASSERT_TRUE(win::WritePrivateProfileString("s", "k", "relative", "vandrel\\REL.INI"));
    ASSERT_TRUE(win::WriteProfileString("s", "k", "win"));
    EXPECT_EQ(machine.Read("drive_c/windows/own.ini"), "[s]\r\nk=bare\r\n");
    EXPECT_EQ(machine.Read("drive_c/vandrel/Own.ini"), "[s]\r\nk=full\r\n");
    EXPECT_EQ(machine.Read("drive_c/vandrel/REL.INI"), "[s]\r\nk=relative\r\n");
    EXPECT_EQ(machine.Read("drive_c/windows/WIN.INI"), "[s]\r\nk=win\r\n");

    char buffer[32];
    // Another spelling and a full path reach the same file that the bare own.ini made.
    win::GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, "C:\\WINDOWS\\OWN.INI");
    EXPECT_STREQ(buffer, "bare");
    // A null file name means WIN.INI, so this reads what WriteProfileString wrote.
    win::GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, nullptr);
    EXPECT_STREQ(buffer, "win");
    win::GetProfileString("S", "K", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "win");
}

TEST(WritePrivateProfileString, RefusesWhatCannotBeWritten) {
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        const char* file;
    };
    // The first rows hold text that would change the structure of the file: a line break could add
    // a section or key of its own, and a key k=x would be stored as k=x=v, which reads as another
    // key. The later rows name files that cannot be made or opened.
    const Case cases[] = {
        {"line break in the value", "s", "k", "v\r\n[Injected]\r\nx=1", "TEST.INI"},
        {"line break in the key", "s", "k\nx", "v", "TEST.INI"},
        {"line break in the section", "s]\n[t", "k", "v", "TEST.INI"},
        {"] in the section", "s]x", "k", "v", "TEST.INI"},
        {"= in the key", "s", "k=x", "v", "TEST.INI"},
        {"key like a section", "s", "[t]", "v", "TEST.INI"},
        {"key like a comment", "s", ";k", "v", "TEST.INI"},
        {"empty key", "s", " ", "v", "TEST.INI"},
        {"a directory in the way", "s", "k", "v", "DIR.INI"},
        {"a file in place of a folder", "s", "k", "v", "C:\\WINDOWS\\TEST.INI\\X.INI"},
        {"missing folder", "s", "k", "v", "C:\\NODIR\\X.INI"},
        {"missing drive", "s", "k", "v", "Q:\\X.INI"},
        {"junk file name", "s", "k", "v", "C:\\WINDOWS\\X*.INI"},
    };
    const std::string before = "[s]\r\nk=old\r\n";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TestMachine machine;
        machine.Write("drive_c/windows/TEST.INI", before);
        fs::create_directories(machine.Host("drive_c/windows/DIR.INI"));
        EXPECT_EQ(win::WritePrivateProfileString(row.section, row.key, row.value, row.file),
                  win::FALSE);
        // Checked for each row, including those aimed at another file, so a refusal leaves the
        // existing profile as it was.
        EXPECT_EQ(machine.Read("drive_c/windows/TEST.INI"), before);
        // A write to a missing folder fails without making the folder on the way.
        EXPECT_FALSE(fs::exists(machine.Host("drive_c/NODIR")));
    }
}

TEST(WriteProfileString, FailsWithoutAWindowsDirectory) {
    TestMachine machine;
    // fs::remove takes away only an empty folder, so nothing may be written into windows before
    // this.
    fs::remove(machine.Host("drive_c/windows"));
    EXPECT_EQ(win::WriteProfileString("s", "k", "v"), win::FALSE);
    char buffer[16];
    // A read does not report the missing folder; it falls back to the default and returns its
    // length, 3 for "def".
    EXPECT_EQ(win::GetProfileString("s", "k", "def", buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "def");
}

TEST(WritePrivateProfileString, ReplacesTheFileALinkNamesKeepingItsMode) {
    TestMachine machine;
    machine.Write("drive_c/shared/REAL.INI", "[s]\r\nk=old\r\n");
    // Neither the common 0644 nor an owner-only 0600, so a mode carried over from the old file can
    // be told from one picked for the new file.
    fs::permissions(machine.Host("drive_c/shared/REAL.INI"), fs::perms(0640));
    // The host resolves this target from the folder that holds the link, so it leads from windows
    // to drive_c/shared.
    fs::create_symlink("../shared/REAL.INI", machine.Host("drive_c/windows/LINK.INI"));
    ASSERT_TRUE(win::WritePrivateProfileString("s", "k", "new", "LINK.INI"));
    EXPECT_TRUE(fs::is_symlink(machine.Host("drive_c/windows/LINK.INI")));
    EXPECT_EQ(machine.Read("drive_c/shared/REAL.INI"), "[s]\r\nk=new\r\n");
    EXPECT_EQ(fs::status(machine.Host("drive_c/shared/REAL.INI")).permissions(), fs::perms(0640));
}

// A link where the writer makes its new file (left there, say, by hand) is neither written
// through nor put in place of the file.
TEST(WritePrivateProfileString, NeverPutsALinkInPlaceOfTheFile) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "file existing" : "file made anew");
        TestMachine machine;
        fs::create_directories(machine.Outside());
        std::ofstream(machine.Outside() / "ELSEWHERE.INI") << "untouched";
        if (existing)
            machine.Write("drive_c/windows/TEST.INI", "[s]\r\nk=old\r\n");
        // This must be the very name the writer uses for its new file. If the writer's naming
        // changes, change it here too, or the test passes without the link ever being met.
        fs::create_symlink(machine.Outside() / "ELSEWHERE.INI",
                           machine.Host("drive_c/windows/.TEST.INI.new"));
        ASSERT_TRUE(win::WritePrivateProfileString("s", "k", "new", "TEST.INI"));
        EXPECT_FALSE(fs::is_symlink(machine.Host("drive_c/windows/TEST.INI")));
        EXPECT_EQ(machine.Read("drive_c/windows/TEST.INI"), "[s]\r\nk=new\r\n");
        std::ifstream outside(machine.Outside() / "ELSEWHERE.INI");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "untouched");
    }
}

// Runs `body` in a child process, as an unprivileged user when this one is root (to whom
// permissions mean nothing); its exit status, or 77 when privileges could not be dropped.
int InChild(const std::function<int()>& body) {
    quillon::test::ChildProcess child([&](const std::function<void()>&) {
        // HandOver gives the folder to this same number; the two must stay equal, or the child
        // does not own the folder it writes in.
        constexpr uid_t kNobody = 65534;
        // The order matters: groups and group id can be changed only while still root, so setuid
        // comes last.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            return 77;
        return body();
    });
    // Without an exit status the result is -1, which is neither win::FALSE nor 77, so the calling
    // test fails instead of passing or being skipped.
    return child.Wait().value_or(-1);
}

// Opens the machine to the unprivileged user and hands `folder` over to it.
void HandOver(const TestMachine& machine, const fs::path& folder) {
    // Reaching a file needs search permission on each folder above it. The walk goes up through
    // the root and its parent and stops before the next one: for a root of /tmp/x/machine it opens
    // /tmp/x last and leaves /tmp alone. `folder` must lie below the root, since only reaching
    // that path ends the loop.
    for (fs::path path = folder; path != machine.Root().parent_path().parent_path();
         path = path.parent_path())
        fs::permissions(path, fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::add);
    // Only root can give a folder away. Without root the child runs as the same user, who owns the
    // folder already.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    }
}

TEST(WritePrivateProfileString, FailsInAReadOnlyFolderAndKeepsTheFile) {
    TestMachine machine;
    const std::string before = "[s]\r\nk=old\r\n";
    machine.Write("drive_c/readonly/RO.INI", before);
    HandOver(machine, machine.Host("drive_c/readonly"));
    // The file stays readable, so the only obstacle is the folder, where mode 0555 lets nobody but
    // root make the new file.
    fs::permissions(machine.Host("drive_c/readonly/RO.INI"), fs::perms(0644));
    fs::permissions(machine.Host("drive_c/readonly"), fs::perms(0555));
    const int status = InChild(
        [] { return win::WritePrivateProfileString("s", "k", "new", "C:\\READONLY\\RO.INI"); });
    if (status == 77)
        GTEST_SKIP() << "cannot drop root privileges here";
    // The child's exit status is the BOOL the write returned, so a write that went through would
    // show here as 1.
    EXPECT_EQ(status, win::FALSE);
    EXPECT_EQ(machine.Read("drive_c/readonly/RO.INI"), before);
}

TEST(WritePrivateProfileString, NeverReplacesAFileItCannotRead) {
    TestMachine machine;
    const std::string before = "[s]\r\nother=keep me\r\n";
    machine.Write("drive_c/open/SECRET.INI", before);
    HandOver(machine, machine.Host("drive_c/open"));
    // The folder itself would let the child put a new file in place. Going on as if the unreadable
    // file were empty would leave just k=new and lose the other key, so the write has to fail.
    fs::permissions(machine.Host("drive_c/open/SECRET.INI"), fs::perms::none);
    const int status = InChild(
        [] { return win::WritePrivateProfileString("s", "k", "new", "C:\\OPEN\\SECRET.INI"); });
    if (status == 77)
        GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(status, win::FALSE);
    EXPECT_EQ(machine.Read("drive_c/open/SECRET.INI"), before);
}

// Each write reads the file and puts a whole new one in its place. Without writers taking turns,
// one could put back a copy that lacks the key the other had just added. The key names carry the
// writer's number, so w0k5 and w1k5 never collide.
TEST(WritePrivateProfileString, ConcurrentWritersLoseNothing) {
    TestMachine machine;
    constexpr int kKeysEach = 200;
    const auto writeKeys = [](int writer) {
        for (int i = 0; i < kKeysEach; ++i) {
            const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(i);
            if (!win::WritePrivateProfileString("Shared", key.c_str(), key.c_str(), "BUSY.INI"))
                return 1;
        }
        return 0;
    };
    std::vector<quillon::test::ChildProcess> writers;
    for (int writer = 0; writer < 2; ++writer)
        writers.emplace_back(
            [&, writer](const std::function<void()>&) { return writeKeys(writer); });
    // Both children are started before either is waited for, so that their writes can overlap.
    for (quillon::test::ChildProcess& writer : writers)
        EXPECT_EQ(writer.Wait(), 0);
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kKeysEach; ++i) {
            const std::string key = "w" + std::to_string(writer) + "k" + std::to_string(i);
            char value[32];
            win::GetPrivateProfileString("Shared", key.c_str(), "lost", value, sizeof value,
                                         "BUSY.INI");
            ASSERT_EQ(value, key);
        }
    }
    // More than enough room: the longest name, such as w1k199, takes 7 bytes with its NUL, so 400
    // names need less than 2800.
    std::vector<char> keys(64 * 1024);
    const int length = win::GetPrivateProfileString("Shared", nullptr, "", keys.data(),
                                                    static_cast<int>(keys.size()), "BUSY.INI");
    // The returned length takes in one NUL for each name, so counting them counts the keys: 2 *
    // 200 = 400.
    EXPECT_EQ(std::count(keys.begin(), keys.begin() + length, '\0'), 2 * kKeysEach);
}

} // namespace

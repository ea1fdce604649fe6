// TIniFile over the profile functions: reading with a default, writing, and the failure text.

#include "platform/vcl/IniFiles.h"

#include "platform/vcl/SysUtils.h"
#include "platform/win/Machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::filesystem::path DriveC() {
    return win::MachineRoot() / "drive_c";
}

// A file that can't be opened yields an empty string rather than an exception, so a search in the
// result then finds nothing and the expectation fails. Binary mode keeps line ends as they are on
// disk.
std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class UnitsIniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the whole drive first removes what an earlier test left, such as a written
        // QUILLON.INI or the X.INI directory, which would otherwise change the results here.
        std::filesystem::remove_all(DriveC());
        std::filesystem::create_directories(DriveC() / "windows");
        std::filesystem::create_directories(DriveC() / "data");
    }
};

TEST_F(UnitsIniFileTest, WrittenStringsReadBackAndMissingOnesGiveTheDefault) {
    struct Case {
        const char* fileName;
        std::filesystem::path hostFile;
    };
    const Case cases[] = {
        {"QUILLON.INI", DriveC() / "windows" / "QUILLON.INI"}, // bare: the Windows directory
        {"C:\\DATA\\QUILLON.INI", DriveC() / "data" / "QUILLON.INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        vcl::TIniFile ini(c.fileName);
        // Nothing has been written in this folder yet, so the default comes back. It would be the
        // wrong answer if the two rows shared one file, because the first row has by then written
        // a Title.
        EXPECT_EQ(ini.ReadString("Properties", "Title", "ERROR"), "ERROR");
        ini.WriteString("Properties", "Title", "Quillon for Paradox");
        ini.WriteString("PDOXWIN", "MyOwnSplashScreen", "");
        // Section and key are asked for in another case than they were written in, and must still
        // match.
        EXPECT_EQ(ini.ReadString("properties", "TITLE", "ERROR"), "Quillon for Paradox");
        // A key with an empty value counts as present, so the default is not used; the next line
        // asks the same section for an absent key and gets it.
        EXPECT_EQ(ini.ReadString("PDOXWIN", "MyOwnSplashScreen", "ERROR"), "");
        EXPECT_EQ(ini.ReadString("PDOXWIN", "Other", "ERROR"), "ERROR");
        // An emptied value keeps its key in the file.
        EXPECT_NE(ReadHostFile(c.hostFile).find("MyOwnSplashScreen="), std::string::npos);
    }
}

TEST_F(UnitsIniFileTest, AValueOf255CharactersReadsBackWhole) {
    // With an empty default, both a cut value and a missing key differ from these 255 characters.
    const std::string longest(255, 'v');
    vcl::TIniFile ini("WIN.INI");
    ini.WriteString("S", "Key", longest);
    EXPECT_EQ(ini.ReadString("S", "Key", "").str(), longest);
}

TEST_F(UnitsIniFileTest, AFailedWriteNamesTheFileByItsFullName) {
    // Tests run as root, where permissions stop nothing: a directory stands in the way.
    std::filesystem::create_directory(DriveC() / "windows" / "X.INI");
    // The first three rows name the same directory in three ways. The third holds a separator, so
    // it is not a bare name: taken as one it would become C:\WINDOWS\WINDOWS\X.INI. The last row
    // fails for another reason, as SetUp makes no NOWHERE folder.
    const struct {
        const char* fileName;
        const char* message;
    } cases[] = {
        {"X.INI", "Unable to write to C:\\WINDOWS\\X.INI"},
        {"C:\\WINDOWS\\X.INI", "Unable to write to C:\\WINDOWS\\X.INI"},
        {"WINDOWS\\X.INI", "Unable to write to C:\\WINDOWS\\X.INI"}, // from C:\ .
        {"C:\\NOWHERE\\X.INI", "Unable to write to C:\\NOWHERE\\X.INI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        vcl::TIniFile ini(c.fileName);
        try {
            ini.WriteString("Properties", "Title", "Quillon for Paradox");
            // This records a failure without throwing, so the remaining rows still run.
            ADD_FAILURE() << "no exception";
        } catch (const vcl::Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

} // namespace

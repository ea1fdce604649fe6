// The application object: its default title and the program's full name.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Machine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Checks how the application's title and full name follow from the running program's file. The
// title drops the directory and the last extension, keeps the first character and lowers the rest,
// so "A.B.EXE" gives "A.b". A leading dot starts the name rather than an extension.
TEST(ApplicationTitle, IsTheProgramFileNameWithItsFirstLetterKept) {
    struct Case {
        const char* programFileName;
        const char* title;
    };
    for (const Case& c :
         {Case{"QLDEMO2.EXE", "Qldemo2"}, Case{"qldemo2", "qldemo2"},
          Case{"Vcl_Core_Tests", "Vcl_core_tests"}, Case{"C:\\VANDREL\\QLDEMO2.EXE", "Qldemo2"},
          Case{"/opt/quillon/QLDEMO2", "Qldemo2"}, Case{"A.B.EXE", "A.b"},
          Case{".PROFILE", ".profile"}, Case{"", ""}}) {
        SCOPED_TRACE(c.programFileName);
        EXPECT_EQ(vcl::TApplication::DefaultTitle(c.programFileName), c.title);
    }
}

TEST(ApplicationTitle, DefaultsToTheRunningProgramsName) {
    EXPECT_EQ(vcl::Application->Title(), vcl::TApplication::DefaultTitle(win::ProgramFileName()));
}

TEST(ApplicationExeName, IsTheFullNameOfTheRunningProgram) {
    const std::filesystem::path exeName = vcl::Application->ExeName().str();
    EXPECT_TRUE(exeName.is_absolute());
    EXPECT_EQ(exeName.filename().string(), win::ProgramFileName());
    // On Linux /proc/self/exe leads to the running program. equivalent compares the files
    // themselves, so a different spelling of the path doesn't matter.
    EXPECT_TRUE(std::filesystem::equivalent(exeName, "/proc/self/exe"));
}

} // namespace

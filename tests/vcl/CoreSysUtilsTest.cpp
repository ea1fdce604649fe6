// StrToInt, IntToStr and Format with the class library's rules and texts.

#include "tests/vcl/support/TestApplication.h"

#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// Checks integer conversion, pattern filling and the file test against fixed inputs. A refused
// text or pattern raises EConvertError, and its message must quote the input exactly, so those
// tests catch the exception themselves and call ADD_FAILURE if the call returns. The FileExists
// test instead works on real files under the test machine's drive_c folder.
struct StrToIntCase {
    std::string text;
    std::optional<vcl::Longint> value; // nothing: EConvertError
};

TEST(StrToInt, FollowsTheClassLibrarysRules) {
    // The sign is applied before the range check: "-$80000000" is the lowest Longint, while
    // "$80000000" is refused, not wrapped to a negative. That lowest value is spelled -2147483647
    // - 1 because 2147483648 does not fit an int. The text with a zero byte needs its length of 3,
    // or it would end at once.
    const StrToIntCase cases[] = {
        {"-1", -1},
        {"65536", 65536},
        {" 12", 12},
        {"\t\r\n 12", 12}, // every character up to the space is a blank
        {std::string("\0 7", 3), 7},
        {"12 ", std::nullopt}, // nothing may follow
        {"$1F", 31},
        {"$1f", 31},
        {"-$1F", -31},
        {"+$10", 16},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483648", -2147483647 - 1},
        {"-2147483649", std::nullopt},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", std::nullopt},
        {"-$80000000", -2147483647 - 1},
        {"99999999999999999999999", std::nullopt},
        {"+5", 5},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"$", std::nullopt},
        {"$G", std::nullopt},
        {"1F", std::nullopt},
        {"0x1F", std::nullopt},
        {"1 2", std::nullopt},
        {"007", 7},
    };
    for (const StrToIntCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        if (c.value) {
            EXPECT_EQ(vcl::StrToInt(c.text), *c.value);
            continue;
        }
        try {
            vcl::StrToInt(c.text);
            ADD_FAILURE() << "no EConvertError";
        } catch (const vcl::EConvertError& error) {
            // The message holds the text as given, blanks included: "12 " is quoted with its
            // trailing space.
            EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, WritesDecimalAndRoundTripsTheRange) {
    EXPECT_EQ(vcl::IntToStr(0), "0");
    EXPECT_EQ(vcl::IntToStr(-42), "-42");
    // The lowest value has no positive counterpart in a Longint, so writing it by negating first
    // would overflow.
    for (vcl::Longint value : {2147483647, -2147483647 - 1, 65535}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(vcl::StrToInt(vcl::IntToStr(value)), value);
    }
}

TEST(Format, FillsPlaceholdersInOrder) {
    EXPECT_EQ(vcl::Format("Control '%s' has no parent window", {"Quillon1"}),
              "Control 'Quillon1' has no parent window");
    // Arguments arrive as text, so %d takes "3" just as %s would; %% uses up no argument.
    EXPECT_EQ(vcl::Format("%s of %d: 100%%", {"page", "3"}), "page of 3: 100%");
    EXPECT_EQ(vcl::Format("no placeholders", {"ignored"}), "no placeholders");
}

TEST(Format, RefusesAPatternItsArgumentsDoNotFit) {
    // With one argument given, these fail in three ways: a second placeholder with nothing left,
    // an unsupported letter, and a percent sign at the end.
    for (const char* pattern : {"%s and %s", "%x", "trailing %"}) {
        SCOPED_TRACE(pattern);
        try {
            vcl::Format(pattern, {"one"});
            ADD_FAILURE() << "no EConvertError";
        } catch (const vcl::EConvertError& error) {
            EXPECT_EQ(error.Message(), "Format '" + std::string(pattern) +
                                           "' invalid or incompatible with argument");
        }
    }
}

TEST(FileExists, TakesADosPathAndCountsOnlyFiles) {
    const auto windows = quillon::test::TestApplication::MachineRoot() / "drive_c" / "windows";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is looked for. The windows folder must already exist, as a stream creates none.
    std::ofstream(windows / "QLTEST.INI") << "[Section]\n";
    std::filesystem::create_directories(windows / "QLDIR");
    EXPECT_TRUE(vcl::FileExists("C:\\WINDOWS\\QLTEST.INI"));
    // Letter case must not matter, although the file on disk has an upper-case name.
    EXPECT_TRUE(vcl::FileExists("c:\\windows\\qltest.ini"));
    EXPECT_FALSE(vcl::FileExists("C:\\WINDOWS\\QLDIR"));
    EXPECT_FALSE(vcl::FileExists("C:\\WINDOWS\\MISSING.INI"));
    EXPECT_FALSE(vcl::FileExists(""));
    // Removed so that a later run starts without them; the folder goes only because it is empty.
    std::filesystem::remove(windows / "QLTEST.INI");
    std::filesystem::remove(windows / "QLDIR");
}

} // namespace

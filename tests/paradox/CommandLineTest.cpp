/*
 * Checks how a start line becomes options, in two stages: CommandLineWords splits the raw text
 * into words, and ParseCommandLine reads switches, directories and the script from them. A
 * separate test covers ProgramArguments, which chooses between the raw line and argv as the source
 * of the words. Each table row runs as a test of its own, named after the row.
 */
#include "platform/paradox/desktop/CommandLine.h"

#include <gtest/gtest.h>

namespace paradox {
namespace {

struct CommandLineCase {
    const char* name;
    const char* commandLine;
    // Filled in the order the rows show: the flags of -q and -m, the directories of -p and -w,
    // then the script. An empty initializer means all defaults.
    StartOptions expected;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ReadsTheSwitchesAndTheScript) {
    std::vector<std::string> words = CommandLineWords(GetParam().commandLine);
    // The first word is the program itself, which ParseCommandLine must not see, or it would pass
    // for a script.
    words.erase(words.begin());
    EXPECT_EQ(ParseCommandLine(words), GetParam().expected);
}

// As the component builds it: the pieces always have their blanks, so empty ones leave runs.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"ScriptOnly",
                        "c:\\pdoxwin5\\PDOXWIN.EXE   c:\\vandrel\\VANDREL.SDL",
                        {false, false, "", "", "c:\\vandrel\\VANDREL.SDL"}},
        CommandLineCase{"QuietMinimized",
                        "P.EXE -q  -m   c:\\v\\VANDREL.SDL",
                        {true, true, "", "", "c:\\v\\VANDREL.SDL"}},
        CommandLineCase{"Directories",
                        "P.EXE      -p C:\\PRIV -w C:\\WORK X.SDL",
                        {false, false, "C:\\PRIV", "C:\\WORK", "X.SDL"}},
        CommandLineCase{"Nothing", "P.EXE", {}},
        CommandLineCase{"UpperCaseSwitches", "P.EXE -Q -M", {true, true, "", "", ""}},
        CommandLineCase{
            "UnknownSwitchIgnored", "P.EXE -z -q S.SDL", {true, false, "", "", "S.SDL"}},
        CommandLineCase{"DirectoryMissingAtTheEnd", "P.EXE -q -w", {true, false, "", "", ""}},
        CommandLineCase{"LastScriptCounts", "P.EXE A.SDL B.SDL", {false, false, "", "", "B.SDL"}},
        CommandLineCase{"TabsSeparateToo", "P.EXE\t-q\tS.SDL", {true, false, "", "", "S.SDL"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramArgumentsTest, TakeTheRawLineOnlyWhenItIsThisProgramsOwn) {
    char program[] = "/machine/drive_c/pdoxwin5/PDOXWIN.EXE";
    char quiet[] = "-q";
    char script[] = "S.SDL";
    // Shaped as main receives it: the closing null is not part of the count of 3.
    char* argv[] = {program, quiet, script, nullptr};
    using Words = std::vector<std::string>;
    // The run of four blanks must not yield empty words.
    EXPECT_EQ(ProgramArguments("C:\\PDOXWIN5\\PDOXWIN.EXE -q    S.SDL", 3, argv),
              (Words{"-q", "S.SDL"}));
    // Inherited from another program started by WinExec: argv says what this one got.
    EXPECT_EQ(ProgramArguments("C:\\OTHER.EXE -m", 3, argv), (Words{"-q", "S.SDL"}));
    // With no raw line at all, argv is the source.
    EXPECT_EQ(ProgramArguments(nullptr, 3, argv), (Words{"-q", "S.SDL"}));
}

} // namespace
} // namespace paradox

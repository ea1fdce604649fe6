// The command line: what each form asks for, and bad ones refused with a clear message
// before anything starts.

#include "QuillonProcess.h"
#include "TestMachine.h"

#include "cli/Arguments.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillon_test {
namespace {

using cli::ParseArguments;
using cli::RunRequest;

// Parses in this process, without running the program. A refusal is recorded as a non-fatal
// failure with its message, and a default request is returned so that the remaining rows are still
// checked.
RunRequest Parsed(const std::vector<std::string>& arguments) {
    const auto parsed = ParseArguments(arguments);
    if (const auto* error = std::get_if<cli::ArgumentError>(&parsed))
        ADD_FAILURE() << error->message;
    const auto* request = std::get_if<RunRequest>(&parsed);
    return request ? *request : RunRequest();
}

// One accepted command line; holds tests only the settings the row is about, so the other fields
// of the request go unchecked.
struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<bool(const RunRequest&)> holds;
};

TEST(Arguments, EachFormAsksForWhatItSays) {
    const GoodCase cases[] = {
        {"defaults",
         {"print", "C:\\R.RSL"},
         [](const RunRequest& r) {
             // A lastPage of 0 means up to the end of the report, so 1 and 0 together ask for
             // every page. The row "to the end" gets the same 0 from "2-", while a single page
             // such as "3" sets both ends to 3.
             return r.command == cli::Command::kPrint && r.report == "C:\\R.RSL" && r.copies == 1 &&
                    r.firstPage == 1 && r.lastPage == 0 &&
                    r.timeoutSeconds == cli::kDefaultTimeoutSeconds &&
                    r.waitSeconds == cli::kDefaultWaitSeconds && !r.json;
         }},
        {"one page",
         {"preview", "R", "--pages", "3"},
         [](const RunRequest& r) { return r.firstPage == 3 && r.lastPage == 3; }},
        {"page range",
         {"preview", "R", "--pages=2-5"},
         [](const RunRequest& r) { return r.firstPage == 2 && r.lastPage == 5; }},
        {"to the end",
         {"preview", "R", "--pages", "2-"},
         [](const RunRequest& r) { return r.firstPage == 2 && r.lastPage == 0; }},
        {"options before the command",
         {"--json", "--copies", "999", "print", "R"},
         [](const RunRequest& r) { return r.json && r.copies == 999; }},
        {"the last of a repeated option counts",
         {"print", "R", "--copies=2", "--copies=3"},
         [](const RunRequest& r) { return r.copies == 3; }},
        {"a report after -- may start with a dash",
         {"print", "--", "-R.RSL"},
         [](const RunRequest& r) { return r.report == "-R.RSL"; }},
        {"no time-out",
         {"print", "R", "--timeout", "0"},
         [](const RunRequest& r) { return r.timeoutSeconds == 0; }},
        {"no wait for the link table",
         {"print", "R", "--wait=0"},
         [](const RunRequest& r) { return r.waitSeconds == 0; }},
        {"open the run-time edition",
         {"open", "--runtime", "--quiet", "--minimized"},
         [](const RunRequest& r) {
             return r.command == cli::Command::kOpen && r.runtime && r.quiet && r.minimized;
         }},
        {"landscape, backwards",
         {"print", "R", "--orientation", "landscape", "--backwards"},
         [](const RunRequest& r) {
             return r.orientation == cli::Orientation::kLandscape && r.backwards;
         }},
        {"panels clip by default",
         {"print", "R"},
         [](const RunRequest& r) { return r.panels == cli::Panels::kClip; }},
        {"horizontal panels",
         {"preview", "R", "--panels=horizontal"},
         [](const RunRequest& r) { return r.panels == cli::Panels::kHorizontal; }},
    };
    // The trace names the row, since a false from holds tells nothing about which setting was
    // wrong.
    for (const GoodCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.holds(Parsed(row.arguments)));
    }
    // Help is a separate alternative of the parse result and so cannot go through Parsed. It also
    // wins over the missing report, which without -h would be an error for print.
    EXPECT_TRUE(std::holds_alternative<cli::HelpRequest>(ParseArguments({"print", "-h"})));
}

// One refused command line. The message is matched as a substring, so the wording around it may
// change without breaking the row.
struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message; // a part of what quillon says
};

// Reset runs before each test, so files and settings left by one test do not decide the next.
class BadArguments : public ::testing::Test, protected TestMachine {
protected:
    void SetUp() override { Reset(); }
};

// Run as the program: each is refused with exit code 2 before Paradox is tagged or started.
TEST_F(BadArguments, AreRefusedAndNothingStarts) {
    // One character over the 255 that --query accepts.
    const std::string longText(256, 'q');
    // Numeric rows sit just outside their limits: 0 and 1000 copies around 1 to 999, and 32768
    // seconds above 32767. Other rows give a valid option to the wrong command, such as --copies
    // with open, which must be refused rather than ignored. The last rows have well-formed options
    // but fail on the machine folder or on paths.
    const BadCase cases[] = {
        {"nothing", {}, "no command given"},
        {"unknown command", {"show", "R"}, "unknown command 'show'"},
        {"no report", {"print"}, "print needs a REPORT"},
        {"two reports", {"preview", "A", "B"}, "unexpected argument 'B'"},
        {"open takes no report", {"open", "R"}, "unexpected argument 'R'"},
        {"unknown option", {"print", "R", "--colour"}, "unknown option '--colour'"},
        {"short option", {"print", "R", "-c"}, "unknown option '-c'"},
        {"value missing", {"print", "R", "--copies"}, "--copies needs a value"},
        {"empty value", {"print", "R", "--query="}, "--query needs a value"},
        {"value given to a switch", {"print", "R", "--quiet=yes"}, "--quiet takes no value"},
        {"no copies", {"print", "R", "--copies", "0"}, "from 1 to 999, not '0'"},
        {"more copies than Paradox prints", {"print", "R", "--copies", "1000"}, "not '1000'"},
        {"signed number", {"print", "R", "--copies", "+2"}, "not '+2'"},
        {"pages backwards", {"print", "R", "--pages", "5-2"}, "the last page comes before"},
        {"pages junk", {"print", "R", "--pages", "a-b"}, "--pages wants FIRST"},
        {"page 0", {"print", "R", "--pages", "0"}, "--pages wants FIRST"},
        {"orientation", {"print", "R", "--orientation", "sideways"}, "not 'sideways'"},
        {"panels", {"print", "R", "--panels", "overflow"}, "clip, horizontal or vertical"},
        {"panels for open", {"open", "--panels", "clip"}, "--panels is for preview and print"},
        {"time-out too long", {"print", "R", "--timeout", "32768"}, "from 0 to 32767"},
        {"wait too long", {"print", "R", "--wait", "32768"}, "--wait wants a whole number from 0"},
        {"wait for open", {"open", "--wait", "5"}, "--wait is for preview and print"},
        {"query too long", {"print", "R", "--query", longText}, "--query is longer than 255"},
        {"report setting for open", {"open", "--copies", "2"}, "--copies is for preview and print"},
        {"time-out for open", {"open", "--timeout", "5"}, "--timeout is for preview and print"},
        {"runtime for print", {"print", "R", "--runtime"}, "--runtime is for open only"},
        {"not a machine", {"--machine", "/nonexistent", "open"}, "no machine folder at"},
        {"report outside the machine", {"print", "/etc/hostname"}, "is not inside the machine"},
        {"not a DOS path", {"print", "C:\\A|B.RSL"}, "is not a DOS path"},
        {"script outside the machine",
         {"print", "C:\\R.RSL", "--script", "/tmp/x.sdl"},
         "is not inside the machine"},
    };
    // Read before the first run, so that the comparison after the loop shows whether any of the
    // runs changed the title.
    const std::string title = Profile("PDOXWIN.INI", "Properties", "Title");
    for (const BadCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The real program runs for each row, so exit code and output streams are tested along
        // with the parsing.
        const QuillonResult result = RunQuillon(row.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find(row.message), std::string::npos) << result.err;
        // Every refusal, whether for syntax or for a path, must end up pointing the user to the
        // help.
        EXPECT_NE(result.err.find("Try 'quillon --help'."), std::string::npos);
        // Errors go to stderr only, so a script reading stdout gets nothing from a refused
        // command.
        EXPECT_TRUE(result.out.empty());
    }
    // Nothing is reset between the rows, so one look after the loop covers all of them: no entry
    // in Paradox's log, the same title, no link table file and an empty journal. When one of these
    // fails, the trace no longer names a row, and the rows have to be tried singly.
    EXPECT_TRUE(ParadoxLog().empty());
    EXPECT_EQ(Profile("PDOXWIN.INI", "Properties", "Title"), title);
    EXPECT_FALSE(std::filesystem::exists(Host("drive_c/windows/__VANDRL.DB")));
    EXPECT_TRUE(Journal({}).empty());
}

// Help is a success: exit code 0, with the text on stdout, and Paradox is not started for it.
TEST_F(BadArguments, HelpDocumentsTheCommandsOptionsAndExitCodes) {
    const QuillonResult result = RunQuillon({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    std::string text;
    // The captured lines come without their line breaks; joining them again allows one search over
    // the whole text.
    for (const std::string& line : result.out)
        text += line + "\n";
    // Only the presence of each part is tested, not its order or description. An option added to
    // the program is not covered until it is listed here too.
    for (const char* part :
         {"preview REPORT", "print REPORT", "open [--runtime]", "--copies", "--pages",
          "--orientation", "--panels", "--backwards", "--master-table", "--query", "--script",
          "--quiet", "--minimized", "--timeout", "--wait", "--machine", "--json", "Exit status",
          "Example"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_TRUE(ParadoxLog().empty());
}

} // namespace
} // namespace quillon_test

// tabledump prints fields then rows, tab-separated, for a host path or a DOS path inside
// the machine; a file it cannot read gives one line on stderr and exit status 1.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace bde {
namespace {

struct Result {
    int status;
    std::string out, err;
};

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Result RunTabledump(const quillon::test::ScratchFolder& dir, const std::string& argument,
                    const std::string& machine) {
    const auto out = dir / "out.txt", err = dir / "err.txt";
    const std::string command = "QUILLON_MACHINE='" + machine + "' '" TABLEDUMP_PATH "' '" +
                                argument + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
}

TEST(Tabledump, PrintsFieldsThenRowsForHostAndDosPaths) {
    quillon::test::ScratchFolder dir;
    const auto windows = dir.Path() / "machine" / "drive_c" / "windows";
    std::filesystem::create_directories(windows);
    Table table(windows / "__VANDRL.DB");
    table.Create(testing::LinkTableFields());
    table.Open();
    testing::AppendRow(
        table, {{"Property", "ReportPath"}, {"Type", "String"}, {"Value", "c:\\vandrel\\"}});
    testing::AppendRow(table, {{"Property", "Odd"}, {"Value", "a\tb\nc"}});
    table.Close();
    const std::string expected = "Property\tType\tValue\tTag\n"
                                 "ReportPath\tString\tc:\\vandrel\\\t\n"
                                 "Odd\t\ta\\tb\\nc\t\n";
    const std::string machine = (dir.Path() / "machine").string();
    for (const std::string& argument :
         {(windows / "__VANDRL.DB").string(), std::string("C:\\WINDOWS\\__vandrl.db")}) {
        SCOPED_TRACE(argument);
        const Result result = RunTabledump(dir, argument, machine);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.out, expected);
        EXPECT_EQ(result.err, "");
    }
}

TEST(Tabledump, AnUnreadableFileGivesOneLineAndStatus1) {
    quillon::test::ScratchFolder dir;
    std::ofstream(dir / "JUNK.DB") << "junk";
    const std::string machine = (dir.Path() / "machine").string();
    for (const std::string& argument :
         {(dir / "JUNK.DB").string(), (dir / "MISSING.DB").string(), std::string("Q:\\NO.DB")}) {
        SCOPED_TRACE(argument);
        const Result result = RunTabledump(dir, argument, machine);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_EQ(result.err.rfind("tabledump: Table " + argument + ": ", 0), 0u) << result.err;
    }
}

} // namespace
} // namespace bde

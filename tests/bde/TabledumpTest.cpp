// tabledump prints fields then rows, tab-separated, for a host path or a DOS path inside
// the machine, every type as Paradox shows it; --fields lists the fields, --json gives one
// object per row; it reads tables other programs hold open; a file it cannot read gives
// one line on stderr and exit status 1.

#include "ForeignFixtures.h"
#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace bde {
namespace {

// The outcome of one tabledump run: status is its exit status, or -1 when it did not exit
// normally, and out and err hold the whole of its two output streams.
struct Result {
    int status;
    std::string out, err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the program through the shell and waits for it. Both output files are overwritten by each
// call, so a test may call this repeatedly with one folder as long as the calls do not overlap.
Result RunTabledump(const quillon::test::ScratchFolder& dir, const std::string& argument,
                    const std::string& machine, const std::string& option = "") {
    const auto out = dir / "out.txt", err = dir / "err.txt";
    // The single quotes keep the shell from touching the backslashes of DOS paths, so none of the
    // quoted texts may hold a single quote itself. The option stands unquoted so that an empty one
    // vanishes instead of reaching the program as an empty argument.
    const std::string command = "QUILLON_MACHINE='" + machine + "' '" TABLEDUMP_PATH "' " + option +
                                " '" + argument + "' >'" + out.string() + "' 2>'" + err.string() +
                                "'";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked; a run ended
    // by a signal becomes -1, which matches no status expected here.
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
    // Type and Tag are left unset, and the value holds a real tab and line break, which would
    // upset the columns and rows if printed raw.
    testing::AppendRow(table, {{"Property", "Odd"}, {"Value", "a\tb\nc"}});
    table.Close();
    const std::string expected = "Property\tType\tValue\tTag\n"
                                 "ReportPath\tString\tc:\\vandrel\\\t\n"
                                 "Odd\t\ta\\tb\\nc\t\n";
    const std::string machine = (dir.Path() / "machine").string();
    // The same table twice: by its host path, and by a DOS path whose letter case differs from the
    // names on disk, with C: standing for the machine's drive_c.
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
    // Three ways to fail: contents that are no table, a host file that does not exist, and a DOS
    // path on a drive for which no folder was made.
    for (const std::string& argument :
         {(dir / "JUNK.DB").string(), (dir / "MISSING.DB").string(), std::string("Q:\\NO.DB")}) {
        SCOPED_TRACE(argument);
        const Result result = RunTabledump(dir, argument, machine);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        // rfind with position 0 can match only at the start, so this is a prefix test. The message
        // must name the table exactly as it was given on the command line, DOS path included.
        EXPECT_EQ(result.err.rfind("tabledump: Table " + argument + ": ", 0), 0u) << result.err;
    }
}

// The byte-built table of every type, with its memo file, as DIR/EVERY.DB.
std::filesystem::path EveryTypeTable(const quillon::test::ScratchFolder& dir) {
    fixture::WriteCase(fixture::EveryType(), dir / "EVERY.DB");
    return dir / "EVERY.DB";
}

TEST(Tabledump, ShowsEveryTypeAsParadoxDoes) {
    quillon::test::ScratchFolder dir;
    const Result result = RunTabledump(dir, EveryTypeTable(dir).string(), "");
    EXPECT_EQ(result.status, 0) << result.err;
    // Milliseconds appear only when they are not zero: 13:05:09, but 00:00:00.250. BCD values keep
    // the field's decimals, so 12.34 with four shows as 12.3400. A zero price prints as 0, unlike
    // a blank, which prints nothing: the last row is its name and 17 tabs for the other 17 of the
    // 18 fields.
    EXPECT_EQ(result.out,
              "Name\tSmall\tCount\tAmount\tPrice\tDay\tClock\tStamp\tDone\tSerial\tExact\t"
              "Whole\tRaw\tNote\tStyled\tData\tPicture\tObject\n"
              "first\t-5\t2147483647\t1.5\t1234567.89\t5/4/1996\t13:05:09\t"
              "12/31/2001 23:59:59.250\tTrue\t1\t12.3400\t7\t<4 bytes>\ta\t"
              "{\\rtf1\\ansi {\\b bold} text of a formatted memo}\t<5000 bytes>\t<14 bytes>\t"
              "<3 bytes>\n"
              "second\t0\t-1\t-0.25\t0\t1/1/0001\t00:00:00.250\t1/1/1970 00:00:00\tFalse\t2\t"
              "-0.5000\t-123456789012345678901234567890\t<4 bytes>\t" +
                  std::string(40, 'n') + "\t{\\rtf1 x}\t<3 bytes>\t\t\n" + "blanks" +
                  std::string(17, '\t') + "\n");
}

TEST(Tabledump, FieldsListsNameTypeAndSize) {
    quillon::test::ScratchFolder dir;
    const Result result = RunTabledump(dir, EveryTypeTable(dir).string(), "", "--fields");
    EXPECT_EQ(result.status, 0) << result.err;
    // For BCD the last column is the number of decimals, 4 and 0 here, and not the 17 bytes the
    // field takes in a record.
    EXPECT_EQ(result.out, "Name\tAlpha\t10\nSmall\tShort\t2\nCount\tLong\t4\n"
                          "Amount\tNumber\t8\nPrice\tCurrency\t8\nDay\tDate\t4\n"
                          "Clock\tTime\t4\nStamp\tTimestamp\t8\nDone\tLogical\t1\n"
                          "Serial\tAutoIncrement\t4\nExact\tBcd\t4\nWhole\tBcd\t0\n"
                          "Raw\tBytes\t4\nNote\tMemo\t11\nStyled\tFormattedMemo\t20\n"
                          "Data\tBinary\t11\nPicture\tGraphic\t11\nObject\tOle\t11\n");
}

TEST(Tabledump, JsonGivesOneObjectPerRowWithTypedValues) {
    quillon::test::ScratchFolder dir;
    const Result result = RunTabledump(dir, EveryTypeTable(dir).string(), "", "--json");
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<std::string> lines;
    // Only text ended by a line break becomes a line, so a last object without one would be
    // missing from the count below.
    for (std::size_t at = 0, end; (end = result.out.find('\n', at)) != std::string::npos;
         at = end + 1)
        lines.push_back(result.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << result.out;
    // Short, long, number, currency and autoincrement values are bare JSON numbers and logicals
    // are true or false. Dates, times and BCD are strings, which keeps the trailing zeros of
    // 12.3400. The raw literal shows the text as printed, so \\rtf1 is one backslash escaped for
    // JSON.
    EXPECT_EQ(lines[0],
              R"({"Name":"first","Small":-5,"Count":2147483647,"Amount":1.5,"Price":1234567.89,)"
              R"("Day":"5/4/1996","Clock":"13:05:09","Stamp":"12/31/2001 23:59:59.250",)"
              R"("Done":true,"Serial":1,"Exact":"12.3400","Whole":"7","Raw":"<4 bytes>",)"
              R"("Note":"a","Styled":"{\\rtf1\\ansi {\\b bold} text of a formatted memo}",)"
              R"("Data":"<5000 bytes>","Picture":"<14 bytes>","Object":"<3 bytes>"})");
    EXPECT_NE(lines[1].find(R"("Done":false,)"), std::string::npos) << lines[1];
    // Empty graphic and OLE values are null here, where the plain listing leaves the column empty.
    EXPECT_NE(lines[1].find(R"("Picture":null,"Object":null})"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], R"({"Name":"blanks","Small":null,"Count":null,"Amount":null,)"
                        R"("Price":null,"Day":null,"Clock":null,"Stamp":null,"Done":null,)"
                        R"("Serial":null,"Exact":null,"Whole":null,"Raw":null,"Note":null,)"
                        R"("Styled":null,"Data":null,"Picture":null,"Object":null})");
}

TEST(Tabledump, JsonEscapesWhatJsonStringsCannotHold) {
    quillon::test::ScratchFolder dir;
    fixture::FixtureTable table;
    // In code page 1252 the bytes E9 and 80 are é and €; the output is expected in UTF-8.
    table.codePage = 1252;
    table.fields = {{"Sa\"y", fixture::AlphaCode, 40}};
    table.records = {fixture::AlphaBytes("a\"b\\c\td\ne\x01 \xE9\x80", 40)};
    fixture::WriteFile(dir / "ODD.DB", fixture::DbFile(table));
    const Result result = RunTabledump(dir, (dir / "ODD.DB").string(), "", "--json");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, R"({"Sa\"y":"a\"b\\c\td\ne\u0001 é€"})"
                          "\n");
}

// Days outside 1/1/0001..12/31/9999 are in no calendar: the engine's plain numbers.
TEST(Tabledump, ShowsDaysOutsideTheCalendarAsTheirNumbers) {
    quillon::test::ScratchFolder dir;
    fixture::FixtureTable table;
    table.fields = {{"Day", fixture::DateCode, 4}, {"Stamp", fixture::TimestampCode, 8}};
    // Day 1 is 1/1/0001, so 0 and -5 both lie before the calendar. The encoders for long and
    // number give direct control of the stored value, which the date encoders, taking year, month
    // and day, would not.
    table.records = {fixture::LongBytes(0) + fixture::NumberBytes(0),
                     fixture::LongBytes(-5) + fixture::NumberBytes(1.5)};
    fixture::WriteFile(dir / "FAR.DB", fixture::DbFile(table));
    const Result rows = RunTabledump(dir, (dir / "FAR.DB").string(), "");
    EXPECT_EQ(rows.status, 0) << rows.err;
    EXPECT_EQ(rows.out, "Day\tStamp\n0\t0\n-5\t1.5\n");
    const Result json = RunTabledump(dir, (dir / "FAR.DB").string(), "", "--json");
    EXPECT_EQ(json.status, 0) << json.err;
    // The numbers stay quoted, so a date column holds strings whether or not the day is in the
    // calendar.
    EXPECT_EQ(json.out, "{\"Day\":\"0\",\"Stamp\":\"0\"}\n{\"Day\":\"-5\",\"Stamp\":\"1.5\"}\n");
}

TEST(Tabledump, JsonGivesAnInfinityAsTextForJsonHasNoNumberForIt) {
    quillon::test::ScratchFolder dir;
    fixture::FixtureTable table;
    table.fields = {{"Num", fixture::NumberCode, 8}, {"Cur", fixture::CurrencyCode, 8}};
    // HUGE_VAL is infinity in IEEE doubles; one sign goes to each of the two floating-point types.
    table.records = {fixture::NumberBytes(HUGE_VAL) + fixture::NumberBytes(-HUGE_VAL)};
    fixture::WriteFile(dir / "INF.DB", fixture::DbFile(table));
    const Result json = RunTabledump(dir, (dir / "INF.DB").string(), "", "--json");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, "{\"Num\":\"inf\",\"Cur\":\"-inf\"}\n");
}

// Both tables stay open in this process while tabledump runs as another one. Rows already posted
// must be readable, and the pending row must not show.
TEST(Tabledump, ReadsATableAnotherProgramHoldsOpenInTheMiddleOfAChange) {
    quillon::test::ScratchFolder dir;
    Table table(dir / "OPEN.DB");
    table.Create(testing::LinkTableFields());
    table.Open();
    testing::AppendRow(table, {{"Property", "kept"}});
    table.Append(); // a pending row, not yet posted
    table.SetFieldAsString("Property", "pending");
    fixture::WriteCase(fixture::KeyedWithSeveralIndexLevels(), dir / "KEYED.DB");
    Table keyed(dir / "KEYED.DB");
    keyed.Open();
    // Each pair is a table and the start of its first row. The line break put before it in the
    // search anchors the match to the start of a line after the header.
    for (const auto& [file, first] : {std::pair{dir / "OPEN.DB", std::string("kept\t\t\t\n")},
                                      std::pair{dir / "KEYED.DB", std::string("K10000\t0\t")}}) {
        SCOPED_TRACE(file);
        const Result result = RunTabledump(dir, file.string(), "");
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_NE(result.out.find('\n' + first), std::string::npos) << result.out;
        EXPECT_EQ(result.out.find("pending"), std::string::npos);
    }
    // Posting alone must make the row visible to the other program; the table is not closed first.
    table.Post();
    EXPECT_NE(RunTabledump(dir, (dir / "OPEN.DB").string(), "").out.find("pending"),
              std::string::npos);
}

TEST(Tabledump, AWrongOptionOrNoFileGivesUsageAndStatus2AndHelpGivesItOnStdout) {
    quillon::test::ScratchFolder dir;
    const std::string table = EveryTypeTable(dir).string();
    const struct {
        std::string option, argument;
        // With an empty option the argument is the only thing passed, so --fields and --json here
        // are options lacking a file. Status 2 marks wrong usage, apart from the 1 of an
        // unreadable table.
        int status;
    } cases[] = {{"--xml", table, 2}, {"", "--fields", 2}, {"", "--json", 2}, {"", "--help", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.option + " " + row.argument);
        const Result result = RunTabledump(dir, row.argument, "", row.option);
        EXPECT_EQ(result.status, row.status);
        // Help that was asked for belongs on stdout and a usage error on stderr; the other stream
        // must stay empty.
        const std::string& usage = row.status == 0 ? result.out : result.err;
        EXPECT_EQ(usage, "usage: tabledump [--fields | --json] FILE\n");
        EXPECT_EQ((row.status == 0 ? result.err : result.out), "");
    }
}

} // namespace
} // namespace bde

// Delivered objects of the tests in a real Paradox: values and references through calls,
// lookup by name, the error stack and its dialog, table cursors, and bad objects.

#include "platform/bde/Table.h"
#include "platform/win/WindowStation.h"
#include "tests/paradox/support/ParadoxMachine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace paradox_test {
namespace {

using Expected = std::map<std::string, std::string>;

// Runs scripts in Paradox and judges them by the named results they leave. The machine is reached
// through static calls and shared by the tests, so each test starts with a reset.
class DeliveredObjectsTest : public ::testing::Test {
protected:
    void SetUp() override { ParadoxMachine::Reset(); }

    // Checks only the names given, so several tests can run the same script and each look at its
    // own share. A missing name ends this helper, not the calling test.
    static void ExpectResults(const Expected& expected) {
        const auto results = ParadoxMachine::Results();
        for (const auto& [name, value] : expected) {
            const auto found = results.find(name);
            ASSERT_NE(found, results.end()) << "no result " << name;
            EXPECT_EQ(found->second, value) << name;
        }
    }
};

// Echoed results carry their kind before the colon, which shows that the type survives the call: 7
// returns as SmallInt, while 70000, above 32767, is a LongInt. Results that are a bare number are
// error codes; a reference without a variable and a wrong argument count share 8004.
TEST_F(DeliveredObjectsTest, ScriptCallsALibraryWithValuesAndReferences) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\CALLS.SDL"), 0);
    ExpectResults({
        {"open", "True"},
        {"echo SmallInt", "SmallInt:7"},
        {"echo LongInt", "LongInt:70000"},
        {"echo Number", "Number:2.5"},
        {"echo String", "String:text"},
        {"echo Logical", "Logical:True"},
        {"echo Point", "Point:3,4"},
        {"echo Record", "Record:A=unassigned;B=unassigned"},
        {"echo Array", "Array:SmallInt:1;String:two"},
        {"by reference", "SmallInt:42"},
        {"by value", "SmallInt:5"},
        {"record by reference", "String:filled"},
        {"sum of texts", "LongInt:42"},
        {"reference without variable", "8004"},
        {"wrong count", "8004"},
        {"no such method", "8003"},
        {"no conversion", "8001"},
        {"method throws", "8008"},
        {"own failure", "120"},
    });
}

// Zero and the empty text count as assigned; only a value never set or cleared does not.
// Converting an unassigned value has its own code, 8002, apart from the 8001 of a failed
// conversion.
TEST_F(DeliveredObjectsTest, UnassignedIsAStateOfItsOwnThroughCalls) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\CALLS.SDL"), 0);
    ExpectResults({
        {"unassigned is assigned", "False"},
        {"zero is assigned", "True"},
        {"empty text is assigned", "True"},
        {"echo unassigned", "unassigned"},
        {"module state at first", "unassigned"},
        {"module state remembered", "SmallInt:0"},
        {"cleared by reference", "unassigned"},
        {"unassigned to text", "8002"},
    });
}

// The counts tell the instances apart: the shared one goes 1, 2 and, after a close, 3, while the
// private one starts at 1 again. The 3 shows that neither the private count nor the close
// disturbed the shared instance.
TEST_F(DeliveredObjectsTest, GlobalOpensShareAnInstanceAndOptionTwoGetsItsOwn) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\CALLS.SDL"), 0);
    ExpectResults({
        {"count", "LongInt:1"},
        {"count shared", "LongInt:2"},
        {"count private", "LongInt:1"},
        {"closed is assigned", "False"},
        {"call closed", "8005"},
        {"count after close", "LongInt:3"},
        {"unknown option", "8004"},
    });
}

// The working directory comes from the -w switch or from the profile; with neither, the bare name
// is found beside the startup script. Names with a full path give "startup" in every row, with or
// without the extension, since the working directory has no say in them.
TEST_F(DeliveredObjectsTest, BareNamesTryTheWorkingDirectoryThenTheStartupScripts) {
    struct Case {
        const char* name;
        const char* switches;
        const char* workDir; // PDOXWIN.INI [Properties] WorkDir
        const char* found;
    };
    for (const Case& c :
         {Case{"switch", "-w C:\\WORK", "", "work"}, Case{"profile", "", "C:\\WORK", "work"},
          Case{"neither", "", "", "startup"}}) {
        SCOPED_TRACE(c.name);
        // SetUp resets only before the first row; without this, a later row could pass on results
        // left by the one before.
        ParadoxMachine::Reset();
        ParadoxMachine::Write("drive_c/windows/PDOXWIN.INI",
                              std::string("[Properties]\r\nTitle=Paradox for Windows\r\nWorkDir=") +
                                  c.workDir + "\r\n");
        ASSERT_EQ(ParadoxMachine::Run(std::string("C:\\PDOXWIN5\\PDOXWIN.EXE -q ") + c.switches +
                                      " C:\\TESTS\\PLACES.SDL"),
                  0);
        ExpectResults({
            {"PLACE", c.found},
            {"C:\\TESTS\\PLACE", "startup"},
            {"C:\\TESTS\\PLACE.LDL", "startup"},
            {"NOWHERE", "8006"},
            {"play missing", "8006"},
        });
    }
}

// The box captioned Hello comes from the played script, and the "played=HELLO.SSL" box from the
// script that played it. Their order in the journal shows the waiting: had play returned at once,
// Result could have come first.
TEST_F(DeliveredObjectsTest, PlayingXSslPlaysXSdlAndWaitsForIt) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\PLACES.SDL"), 0);
    const auto boxes = ParadoxMachine::Journal({{"kind", "box"}});
    std::vector<std::string> order;
    for (const auto& box : boxes)
        if (box.Field("caption") == "Hello" || box.Field("text") == "played=HELLO.SSL")
            order.push_back(box.Field("caption"));
    EXPECT_EQ(order, (std::vector<std::string>{"Hello", "Result"}));
}

// The stack reads newest first, so error 102 is the latest although 101 was raised before it. The
// host's own failures land on the same stack: 70000 exceeds SmallInt's 32767 and gives 8001.
TEST_F(DeliveredObjectsTest, TheErrorStackAndItsDialog) {
    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\ERRORS.SDL"), 0);
    ExpectResults({
        {"empty", "0 ''"},
        {"latest", "102 The second error."},
        {"fail", "handled"},
        {"host failure", "8001 Cannot convert '70000' to SmallInt."},
        {"cleared", "0"},
    });
    // A single dialog shows the whole stack, one error to a line.
    EXPECT_EQ(ParadoxMachine::ErrorDialogs(),
              std::vector<std::string>{"102: The second error.\n101: The first error."});
}

// This process keeps the table open while Paradox changes it from another. Ann is posted first;
// the script then adds Bob, Cy and Dee and deletes Bob.
TEST_F(DeliveredObjectsTest, CursorAddsLocatesAndDeletesRowsOfATableHeldOpenElsewhere) {
    bde::Table people(ParadoxMachine::Host("drive_c/data/PEOPLE.DB"));
    people.Create({{"Name", bde::FieldType::Alpha, 20}, {"Age", bde::FieldType::Short}});
    people.Open();
    people.Append();
    people.SetFieldAsString("Name", "Ann");
    people.SetFieldAsString("Age", "30");
    people.Post();

    ASSERT_EQ(ParadoxMachine::Run("C:\\PDOXWIN5\\PDOXWIN.EXE -q -w C:\\DATA C:\\TESTS\\TABLES.SDL"),
              0);
    // Outside edit mode, insert, set and delete all fail with 8018. Age 52 leads to Cy, and an age
    // left blank reads back as unassigned, not as zero.
    ExpectResults({
        {"open", "True"},
        {"open missing", "False 8010"},
        {"open other", "True"},
        {"insert without edit", "False 8018"},
        {"set without edit", "8018"},
        {"delete without edit", "False 8018"},
        {"edit", "True"},
        {"post Bob", "True"},
        {"post Cy", "True"},
        {"locate Bob", "True"},
        {"age of Bob", "SmallInt:41"},
        {"delete Bob", "True"},
        {"locate Bob again", "False"},
        {"locate 52", "True"},
        {"name at 52", "String:Cy"},
        {"locate text in a number field", "False"},
        {"no such field", "8016"},
        {"not storable", "8015"},
        {"cancel", "True"},
        {"post Dee", "True"},
        {"blank age", "unassigned"},
        {"post unchanged", "True"},
        {"close", "True"},
        {"is open", "False"},
        {"is assigned", "False"},
        {"field of closed", "8005"},
    });

    std::vector<std::string> rows;
    // Read through the handle opened before the run, so it must see the other process's changes.
    // Dee's age is blank, which leaves the joining space at the end of "Dee ".
    for (people.First(); !people.Eof(); people.Next())
        rows.push_back(people.FieldAsString("Name") + " " + people.FieldAsString("Age"));
    EXPECT_EQ(rows, (std::vector<std::string>{"Ann 30", "Cy 52", "Dee "}));
}

struct BadObject {
    const char* script;
    // Only the start is compared, so a row may leave out the tail of a message, as JUNK.SDL does
    // with its reason.
    const char* dialogStart; // the error dialog's text begins so
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadObjectTest : public DeliveredObjectsTest,
                      public ::testing::WithParamInterface<BadObject> {};

// A real delivered object cut short (dlopen would map past its end and die of SIGBUS),
// and one whose header says it is for another machine.
void WriteDamagedObjects() {
    // Both copies come from an object without an entry point, so the messages expected for them
    // also show that cut-off and foreign files are refused before the entry point is looked for.
    std::ifstream in(ParadoxMachine::Host("drive_c/tests/NOENTRY.SDL"), std::ios::binary);
    std::string object((std::istreambuf_iterator<char>(in)), {});
    // Ensures that cutting at 4096 bytes really removes something; a failure here leaves this
    // helper only, not the test that called it.
    ASSERT_GT(object.size(), 8192u);
    // Its headers whole (the first page), the code its program headers name past its end.
    ParadoxMachine::Write("drive_c/tests/TRUNCATED.SDL", object.substr(0, 4096));
    // The ELF header begins with 16 identification bytes and a two-byte type, which puts the
    // machine field at offset 18.
    constexpr std::size_t kMachineField = 18; // e_machine, in this machine's byte order
    const char ownMachine = object[kMachineField];
    // On x86-64 the byte 62 becomes 183; on AArch64 it is not 62, so it becomes 62. Either way it
    // names a machine other than this one, and the rest of the file stays whole.
    object[kMachineField] = static_cast<char>(ownMachine == 62 ? 183 : 62); // x86-64 / AArch64
    ParadoxMachine::Write("drive_c/tests/FOREIGN.SDL", object);
}

// The damaged files must be in place before Paradox starts. The test then waits for the error box,
// checks that the desktop is still up, and closes it to get a normal exit with 0.
TEST_P(BadObjectTest, GivesTheErrorDialogAndParadoxStaysUp) {
    ParadoxMachine::Write("drive_c/tests/JUNK.SDL", "this is no shared object\n");
    WriteDamagedObjects();
    ParadoxRun paradox = ParadoxMachine::Start(
        std::string("C:\\PDOXWIN5\\PDOXWIN.EXE -q C:\\TESTS\\") + GetParam().script);
    // Start returns while Paradox is still running, so the dialogs can be read only once the
    // journal has the box.
    ASSERT_TRUE(ParadoxMachine::WaitForJournal({{"kind", "box"}, {"caption", "Error"}}));
    const auto dialogs = ParadoxMachine::ErrorDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].rfind(GetParam().dialogStart, 0), 0u) << dialogs[0];

    const win::HWND desktop = ParadoxMachine::WaitForWindow("PDOXWINDESKTOP");
    ASSERT_NE(desktop, 0);
    // Asked before the close message goes out, since afterwards an ended process would prove
    // nothing.
    EXPECT_TRUE(paradox.Running());
    win::PostMessage(desktop, win::WM_CLOSE, 0, 0);
    EXPECT_EQ(paradox.Wait(), 0);
}

// 8006 means not found and 8007 a file that cannot serve as a script. THROWS.SDL loads but fails
// while running, so its dialog has two errors, the newer 8040 above the 8008 that caused it.
INSTANTIATE_TEST_SUITE_P(
    Objects, BadObjectTest,
    ::testing::Values(
        BadObject{"NOSUCH.SDL", "8006: The script C:\\TESTS\\NOSUCH.SDL was not found."},
        BadObject{"JUNK.SDL", "8007: C:\\TESTS\\JUNK.SDL is no delivered object"},
        BadObject{"NOENTRY.SDL",
                  "8007: C:\\TESTS\\NOENTRY.SDL is no delivered object: it has no entry point."},
        BadObject{"TRUNCATED.SDL", "8007: C:\\TESTS\\TRUNCATED.SDL is no delivered object: it "
                                   "is cut off: a part it loads lies beyond its end."},
        BadObject{"FOREIGN.SDL", "8007: C:\\TESTS\\FOREIGN.SDL is no delivered object: it was "
                                 "built for another kind of machine."},
        BadObject{"WRONGKIND.SDL", "8007: C:\\TESTS\\WRONGKIND.SDL is a library, not a script."},
        BadObject{"THROWS.SDL",
                  "8040: The script C:\\TESTS\\THROWS.SDL failed.\n8008: The method run of the "
                  "script C:\\TESTS\\THROWS.SDL ended with an error: boom"}),
    [](const auto& info) {
        // Test names allow no dot, so "NOSUCH.SDL" becomes "NOSUCH".
        std::string name = info.param.script;
        return name.substr(0, name.find('.'));
    });

} // namespace
} // namespace paradox_test

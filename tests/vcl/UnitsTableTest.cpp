// TTable over the table engine: creating, opening, appending and reading back, and the
// failures that arrive as EDatabaseError with their kind.

#include "platform/bde/FileFaults.h"
#include "platform/vcl/DBTables.h"

#include "platform/win/Machine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

std::filesystem::path WindowsFolder() {
    return win::MachineRoot() / "drive_c" / "windows";
}

// The link table as the component makes it.
std::unique_ptr<vcl::TTable> LinkTable() {
    // With no owner component, the returned pointer alone owns the table. Each call gives a
    // separate, closed component with the same names and field definitions; the file appears on
    // disk only with CreateTable, so several components can work on one file.
    auto table = std::make_unique<vcl::TTable>(nullptr);
    table->SetDatabaseName("C:\\WINDOWS\\");
    table->SetTableName("__VANDRL");
    table->SetTableType(vcl::ttParadox);
    vcl::TFieldDefs& fields = table->FieldDefs();
    fields.Clear();
    fields.Add("Property", vcl::ftString, 32, false);
    fields.Add("Type", vcl::ftString, 16, false);
    fields.Add("Value", vcl::ftString, 255, false);
    fields.Add("Tag", vcl::ftString, 32, false);
    return table;
}

// Append must come first, since it starts the pending row that the field setters fill; Post then
// writes it. Type and Tag are left unset and read back as empty strings.
void AppendRow(vcl::TTable& table, const char* property, const char* value) {
    table.Append();
    table.FieldByName("Property").SetAsString(property);
    table.FieldByName("Value").SetAsString(value);
    table.Post();
}

struct Caught {
    std::string message;
    bde::ErrorKind kind = bde::ErrorKind::InvalidRequest;
};

// Returns what the error carried, for the caller to compare. Other exception types pass through
// and fail the test in GoogleTest. When nothing is thrown, the failure is recorded and a default
// result goes back, whose empty message also fails the callers' comparisons.
Caught ExpectDatabaseError(const std::function<void()>& run) {
    try {
        run();
    } catch (const vcl::EDatabaseError& e) {
        return {e.Message().str(), e.Kind()};
    }
    ADD_FAILURE() << "no EDatabaseError";
    return {};
}

class UnitsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Removes the table files of the test before, so that each CreateTable starts from an
        // empty folder.
        std::filesystem::remove_all(WindowsFolder());
        std::filesystem::create_directories(WindowsFolder());
    }
};

TEST_F(UnitsTableTest, RowsAppendedAndPostedReadBackInOrder) {
    auto writer = LinkTable();
    writer->CreateTable();
    EXPECT_TRUE(std::filesystem::exists(WindowsFolder() / "__VANDRL.DB"));
    // CreateTable writes the file but leaves the component closed; opening is a step of its own.
    EXPECT_FALSE(writer->Active());
    writer->Open();
    EXPECT_TRUE(writer->Active());
    AppendRow(*writer, "ReportName", "SAMPLE.RSL");
    AppendRow(*writer, "QuillonMode", "ViewSingle");
    EXPECT_EQ(writer->FieldByName("Value").AsString(), "ViewSingle"); // posted: current
    writer->Close();
    EXPECT_FALSE(writer->Active());

    // The reader gets no field definitions, so the structure has to come from the file. Its names
    // differ from the writer's in case, in the missing trailing backslash and in the given
    // extension, and must still lead to the same table.
    vcl::TTable reader(nullptr);
    reader.SetDatabaseName("c:\\windows");
    reader.SetTableName("__vandrl.db");
    reader.SetActive(true);
    // The reads below depend on both rows, so a wrong count ends the test here.
    ASSERT_EQ(reader.RecordCount(), 2);
    reader.First();
    EXPECT_EQ(reader.FieldByName("property").AsString(), "ReportName");
    EXPECT_EQ(reader.FieldByName("Value").AsString(), "SAMPLE.RSL");
    EXPECT_EQ(reader.FieldByName("Tag").AsString(), "");
    reader.Next();
    EXPECT_EQ(reader.FieldByName("Property").AsString(), "QuillonMode");
    // The second Next moves from the last of the two rows past the end, and that is when Eof is
    // expected to be true.
    reader.Next();
    EXPECT_TRUE(reader.Eof());
}

TEST_F(UnitsTableTest, CreatingFailsWhileAnotherTableHoldsItOpenAndReplacesItAfterwards) {
    auto first = LinkTable();
    first->CreateTable();
    first->Open();
    AppendRow(*first, "ReportName", "SAMPLE.RSL");

    auto second = LinkTable();
    // The second component is itself closed; what stops it is the open table of the first one.
    const Caught caught = ExpectDatabaseError([&] { second->CreateTable(); });
    // Searching backwards from position 0 can only match at the start, so this checks the prefix
    // and leaves the engine's own wording after it open.
    EXPECT_EQ(caught.message.rfind("Table C:\\WINDOWS\\__VANDRL.DB: ", 0), 0u) << caught.message;
    EXPECT_EQ(caught.kind, bde::ErrorKind::TableLocked);
    EXPECT_EQ(first->RecordCount(), 1); // untouched

    first->Close();
    // With the first table closed the same call succeeds. The count of 0 below shows that it
    // replaced the file, which held one row until then.
    second->CreateTable();
    second->Open();
    EXPECT_EQ(second->RecordCount(), 0);
}

TEST_F(UnitsTableTest, CancelDropsThePendingRowAndPostWithoutOneDoesNothing) {
    auto table = LinkTable();
    table->CreateTable();
    table->Open();
    table->Append();
    table->FieldByName("Property").SetAsString("Dropped");
    table->Cancel();
    // The row is already gone after Cancel, so this Post has nothing to write and must neither
    // throw nor add an empty row.
    table->Post();
    EXPECT_EQ(table->RecordCount(), 0);
}

TEST_F(UnitsTableTest, EveryFailureIsAnEDatabaseError) {
    // This component keeps the table open through all cases. It makes the file exist for the cases
    // that open it, and shows at the end that their failures did not disturb another user of the
    // table.
    auto open = LinkTable();
    open->CreateTable();
    open->Open();
    using Kind = bde::ErrorKind;
    struct Case {
        const char* name;
        std::function<void(vcl::TTable&)> run;
        std::string message; // the start of it, for the engine's own texts
        Kind kind;
    };
    // Each case runs on a fresh component from LinkTable, so a changed name, type or field list
    // does not reach the next case.
    const Case cases[] = {
        {"unknown field",
         [](vcl::TTable& t) {
             t.Open();
             t.FieldByName("Nope");
         },
         "Field 'Nope' not found", Kind::FieldMissing},
        {"closed", [](vcl::TTable& t) { t.Append(); },
         "Cannot perform this operation on a closed dataset", Kind::InvalidRequest},
        {"renamed while open",
         [](vcl::TTable& t) {
             t.Open();
             t.SetTableName("OTHER");
         },
         "Cannot perform this operation on an open dataset", Kind::InvalidRequest},
        {"created while open here",
         [](vcl::TTable& t) {
             t.Open();
             // The table is also held open by the other component, yet the expected error is the
             // one about this component's own state, not TableLocked.
             t.CreateTable();
         },
         "Cannot perform this operation on an open dataset", Kind::InvalidRequest},
        {"no table name",
         [](vcl::TTable& t) {
             t.SetTableName("");
             t.Open();
         },
         "Missing TableName property", Kind::InvalidRequest},
        {"not Paradox",
         [](vcl::TTable& t) {
             // The type is refused under the table name as it was set, so this message has neither
             // the folder nor the .DB that the engine's messages carry.
             t.SetTableType(vcl::ttDBase);
             t.Open();
         },
         "Table __VANDRL: only Paradox tables are supported", Kind::Unsupported},
        {"missing table",
         [](vcl::TTable& t) {
             t.SetTableName("NONE");
             t.Open();
         },
         "Table C:\\WINDOWS\\NONE.DB: ", Kind::TableMissing},
        {"bad field size",
         [](vcl::TTable& t) {
             // A name of its own keeps the table held open above from being the reason for the
             // failure. What remains is the fifth field, a string of size 0, added to the four
             // valid ones.
             t.SetTableName("BAD");
             t.FieldDefs().Add("Empty", vcl::ftString, 0, false);
             t.CreateTable();
         },
         "Table C:\\WINDOWS\\BAD.DB: ", Kind::BadDefinition},
        {"set outside a record",
         [](vcl::TTable& t) {
             t.Open();
             // The table is open but no Append came before, so there is no record being edited
             // that could take the value.
             t.FieldByName("Value").SetAsString("x");
         },
         "Table C:\\WINDOWS\\__VANDRL.DB: ", Kind::InvalidRequest},
        {"disk full",
         [](vcl::TTable& t) {
             t.Open();
             t.Append();
             t.FieldByName("Value").SetAsString("x");
             // Armed only now, so that Open, Append and the field setter run without the fault and
             // it is Post that fails.
             bde::faults::Arm(bde::faults::FileCall::Write, ENOSPC);
             t.Post();
         },
         "Table C:\\WINDOWS\\__VANDRL.DB: ", Kind::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = LinkTable();
        const Caught caught = ExpectDatabaseError([&] { c.run(*table); });
        // Runs after each case, before its table is destroyed, so that a fault still armed reaches
        // neither the cleanup nor the next case.
        bde::faults::Disarm();
        // Only as much of the message as the case spells out is compared; the full text is printed
        // on a mismatch.
        EXPECT_EQ(caught.message.substr(0, c.message.size()), c.message) << caught.message;
        EXPECT_EQ(bde::ErrorKindName(caught.kind), bde::ErrorKindName(c.kind));
    }
    EXPECT_TRUE(open->Active());
    EXPECT_EQ(open->RecordCount(), 0) << "the row of the full disk was not written";
}

TEST_F(UnitsTableTest, AnActiveTableFromAFormFileOpensOnceLoaded) {
    // The component is destroyed at the end of this statement; only its file stays for the table
    // below.
    LinkTable()->CreateTable();
    vcl::TTable table(nullptr);
    table.BeginLoading();
    // While loading, this request is only remembered. If it took effect at once, it would fail for
    // want of a table name, and the setters below would be refused on an open table.
    table.SetActive(true); // before its names, as a form file may list them
    table.SetDatabaseName("C:\\WINDOWS\\");
    table.SetTableName("__VANDRL");
    EXPECT_FALSE(table.Active());
    table.EndLoading();
    table.Loaded();
    EXPECT_TRUE(table.Active());
}

} // namespace

// TTable over the table engine: creating, opening, appending and reading back, and the
// failures that arrive as EDatabaseError.

#include "platform/vcl/DBTables.h"

#include "platform/win/Machine.h"

#include <gtest/gtest.h>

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

void AppendRow(vcl::TTable& table, const char* property, const char* value) {
    table.Append();
    table.FieldByName("Property").SetAsString(property);
    table.FieldByName("Value").SetAsString(value);
    table.Post();
}

std::string ExpectDatabaseError(const std::function<void()>& run) {
    try {
        run();
    } catch (const vcl::EDatabaseError& e) {
        return e.Message().str();
    }
    ADD_FAILURE() << "no EDatabaseError";
    return {};
}

class UnitsTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(WindowsFolder());
        std::filesystem::create_directories(WindowsFolder());
    }
};

TEST_F(UnitsTableTest, RowsAppendedAndPostedReadBackInOrder) {
    auto writer = LinkTable();
    writer->CreateTable();
    EXPECT_TRUE(std::filesystem::exists(WindowsFolder() / "__VANDRL.DB"));
    EXPECT_FALSE(writer->Active());
    writer->Open();
    EXPECT_TRUE(writer->Active());
    AppendRow(*writer, "ReportName", "SAMPLE.RSL");
    AppendRow(*writer, "QuillonMode", "ViewSingle");
    EXPECT_EQ(writer->FieldByName("Value").AsString(), "ViewSingle"); // posted: current
    writer->Close();
    EXPECT_FALSE(writer->Active());

    vcl::TTable reader(nullptr);
    reader.SetDatabaseName("c:\\windows");
    reader.SetTableName("__vandrl.db");
    reader.SetActive(true);
    ASSERT_EQ(reader.RecordCount(), 2);
    reader.First();
    EXPECT_EQ(reader.FieldByName("property").AsString(), "ReportName");
    EXPECT_EQ(reader.FieldByName("Value").AsString(), "SAMPLE.RSL");
    EXPECT_EQ(reader.FieldByName("Tag").AsString(), "");
    reader.Next();
    EXPECT_EQ(reader.FieldByName("Property").AsString(), "QuillonMode");
    reader.Next();
    EXPECT_TRUE(reader.Eof());
}

TEST_F(UnitsTableTest, CreatingFailsWhileAnotherTableHoldsItOpenAndReplacesItAfterwards) {
    auto first = LinkTable();
    first->CreateTable();
    first->Open();
    AppendRow(*first, "ReportName", "SAMPLE.RSL");

    auto second = LinkTable();
    const std::string message = ExpectDatabaseError([&] { second->CreateTable(); });
    EXPECT_EQ(message.rfind("Table C:\\WINDOWS\\__VANDRL.DB: ", 0), 0u) << message;
    EXPECT_EQ(first->RecordCount(), 1); // untouched

    first->Close();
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
    table->Post();
    EXPECT_EQ(table->RecordCount(), 0);
}

TEST_F(UnitsTableTest, EveryFailureIsAnEDatabaseError) {
    auto open = LinkTable();
    open->CreateTable();
    open->Open();
    struct Case {
        const char* name;
        std::function<void(vcl::TTable&)> run;
        std::string message; // the start of it, for the engine's own texts
    };
    const Case cases[] = {
        {"unknown field",
         [](vcl::TTable& t) {
             t.Open();
             t.FieldByName("Nope");
         },
         "Field 'Nope' not found"},
        {"closed", [](vcl::TTable& t) { t.Append(); },
         "Cannot perform this operation on a closed dataset"},
        {"renamed while open",
         [](vcl::TTable& t) {
             t.Open();
             t.SetTableName("OTHER");
         },
         "Cannot perform this operation on an open dataset"},
        {"created while open here",
         [](vcl::TTable& t) {
             t.Open();
             t.CreateTable();
         },
         "Cannot perform this operation on an open dataset"},
        {"no table name",
         [](vcl::TTable& t) {
             t.SetTableName("");
             t.Open();
         },
         "Missing TableName property"},
        {"not Paradox",
         [](vcl::TTable& t) {
             t.SetTableType(vcl::ttDBase);
             t.Open();
         },
         "Table __VANDRL: only Paradox tables are supported"},
        {"missing table",
         [](vcl::TTable& t) {
             t.SetTableName("NONE");
             t.Open();
         },
         "Table C:\\WINDOWS\\NONE.DB: "},
        {"bad field size",
         [](vcl::TTable& t) {
             t.SetTableName("BAD");
             t.FieldDefs().Add("Empty", vcl::ftString, 0, false);
             t.CreateTable();
         },
         "Table C:\\WINDOWS\\BAD.DB: "},
        {"set outside a record",
         [](vcl::TTable& t) {
             t.Open();
             t.FieldByName("Value").SetAsString("x");
         },
         "Table C:\\WINDOWS\\__VANDRL.DB: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto table = LinkTable();
        const std::string message = ExpectDatabaseError([&] { c.run(*table); });
        EXPECT_EQ(message.substr(0, c.message.size()), c.message) << message;
    }
    EXPECT_TRUE(open->Active());
}

TEST_F(UnitsTableTest, AnActiveTableFromAFormFileOpensOnceLoaded) {
    LinkTable()->CreateTable();
    vcl::TTable table(nullptr);
    table.BeginLoading();
    table.SetActive(true); // before its names, as a form file may list them
    table.SetDatabaseName("C:\\WINDOWS\\");
    table.SetTableName("__VANDRL");
    EXPECT_FALSE(table.Active());
    table.EndLoading();
    table.Loaded();
    EXPECT_TRUE(table.Active());
}

} // namespace

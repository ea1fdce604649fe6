// Every failure carries its kind, for hosts that map kinds to codes of their own.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace bde {
namespace {

using testing::AppendRow;
using testing::LinkTableFields;

class ErrorKinds : public ::testing::Test {
protected:
    void SetUp() override {
        // A temporary Table creates the file, and the fixture's own one then stays open for the
        // whole test. The case that replaces the table depends on that.
        Table(path).Create(LinkTableFields());
        table.Open();
        AppendRow(table, {{"Property", "A"}});
    }
    // Keep this order: path is built from dir and table from path, and destruction in reverse lets
    // go of the table before the folder.
    quillon::test::ScratchFolder dir;
    std::filesystem::path path = dir / "T.DB";
    Table table{path};
};

TEST_F(ErrorKinds, EachFailureSaysWhatWentWrong) {
    struct Case {
        const char* name;
        std::function<void()> run;
        ErrorKind kind;
    };
    // The cases share the fixture's table and run in order. The post while browsing needs it out
    // of edit mode, so it stands before the case that calls Edit().
    const Case cases[] = {
        {"no such field", [&] { table.FieldAsString("Nope"); }, ErrorKind::FieldMissing},
        {"text too long for a short field",
         [&] {
             Table(dir / "S.DB").Create({{"N", FieldType::Short, 0, false}});
             Table shortTable(dir / "S.DB");
             shortTable.Open();
             shortTable.Append();
             // 70000 is above 32767, the largest value a short field holds.
             shortTable.SetFieldAsString("N", "70000");
         },
         ErrorKind::ValueNotStorable},
        {"post while browsing", [&] { table.Post(); }, ErrorKind::InvalidRequest},
        {"no fields", [&] { Table(dir / "E.DB").Create({}); }, ErrorKind::BadDefinition},
        {"replaced while open", [&] { Table(path).Create(LinkTableFields()); },
         ErrorKind::TableLocked},
        {"row changed by another session",
         [&] {
             // The fixture's table still stands on the row as it read it, with "A". The second
             // session changes that same single row to "B", so the later Edit() must find that its
             // copy is out of date.
             Table other(path);
             other.Open();
             other.Edit();
             other.SetFieldAsString("Property", "B");
             other.Post();
             table.Edit();
         },
         ErrorKind::ChangedElsewhere},
        {"no such table", [&] { Table(dir / "NONE.DB").Open(); }, ErrorKind::TableMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "no DatabaseError";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(ErrorKindName(error.Kind()), ErrorKindName(c.kind)) << error.what();
        }
    }
}

} // namespace
} // namespace bde

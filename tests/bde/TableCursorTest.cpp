// The cursor: iterate, locate, append, insert, edit, post, cancel, delete; errors that name
// the table; and a second cursor on the same file seeing each change at its next step.

#include "ForeignFixtures.h"
#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>

extern "C" {
#include <paradox.h>
}

namespace bde {
namespace {

using testing::AppendRow;
using testing::LinkTableFields;
using testing::RowsOf;
using Rows = std::vector<std::string>;

// Gives each test an open table with the rows A, B and C, whose values are vA, vB and vC. The
// members are initialised in the order they are declared, so dir has to come before path and path
// before table.
class TableCursor : public ::testing::Test {
protected:
    void SetUp() override {
        // A separate, short-lived Table makes the file; the member was constructed before the file
        // existed and only opens it now.
        Table(path).Create(LinkTableFields());
        table.Open();
        for (const char* name : {"A", "B", "C"})
            AppendRow(table, {{"Property", name}, {"Value", std::string("v") + name}});
    }
    quillon::test::ScratchFolder dir;
    std::filesystem::path path = dir / "__VANDRL.DB";
    // The second argument is the name that error messages use in place of the real path.
    Table table{path, "C:\\WINDOWS\\__VANDRL.DB"};
};

TEST_F(TableCursor, KeepsRowsInTheOrderTheyWereWritten) {
    // RowsOf puts a bar between fields, so the four fields "A", "", "vA" and "" give "A||vA|".
    EXPECT_EQ(RowsOf(table), (Rows{"A||vA|", "B||vB|", "C||vC|"}));
    EXPECT_EQ(table.RecordCount(), 3u);
    // Reading again after a close and a reopen shows that the order is held in the file and not
    // just in this cursor.
    table.Close();
    EXPECT_FALSE(table.IsOpen());
    table.Open();
    EXPECT_EQ(RowsOf(table), (Rows{"A||vA|", "B||vB|", "C||vC|"}));
}

TEST_F(TableCursor, ReadsEveryRowAtOnceWithoutMovingTheCursor) {
    // The cursor starts on the middle row, so a read that left it at either end would show in the
    // check below.
    ASSERT_TRUE(table.Locate("Property", "B"));
    using AllRows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(table.ReadAllRows(),
              (AllRows{{"A", "", "vA", ""}, {"B", "", "vB", ""}, {"C", "", "vC", ""}}));
    EXPECT_EQ(table.FieldAsString("Property"), "B");
    table.Close();
    EXPECT_THROW(table.ReadAllRows(), DatabaseError);
}

TEST_F(TableCursor, LocatesTheFirstExactMatchAndStaysPutOnAMiss) {
    // A second B now stands at the end. Locate has to return the earlier one, whose value is vB.
    AppendRow(table, {{"Property", "B"}, {"Value", "second B"}});
    ASSERT_TRUE(table.Locate("Property", "B"));
    EXPECT_EQ(table.FieldAsString("Value"), "vB");
    EXPECT_FALSE(table.Locate("Property", "b"));  // exact: case counts
    EXPECT_FALSE(table.Locate("Property", "B ")); // and trailing blanks do
    // A text that merely begins with the field's value is no match either.
    EXPECT_FALSE(table.Locate("Property", std::string(40, 'B')));
    // After three misses the cursor is still on the first B.
    EXPECT_EQ(table.FieldAsString("Value"), "vB");
    EXPECT_TRUE(table.Locate("property", "C")); // field names ignore case
    AppendRow(table, {{"Value", "nameless"}});
    ASSERT_TRUE(table.Locate("Property", "")); // a blank field equals the empty text
    EXPECT_EQ(table.FieldAsString("Value"), "nameless");
}

TEST_F(TableCursor, InsertGoesBeforeTheCurrentRowAndAppendAtTheEnd) {
    ASSERT_TRUE(table.Locate("Property", "B"));
    table.Insert();
    table.SetFieldAsString("Property", "before B");
    table.Post();
    // After Post the cursor is on the new row and not on B, which was current when Insert was
    // called.
    EXPECT_EQ(table.FieldAsString("Property"), "before B"); // the posted row is current
    table.Append();
    table.SetFieldAsString("Property", "last");
    table.Post();
    // One step from the appended row reaches the end, which shows that it was written last. It
    // also sets up the next Insert, which has no current row to go before.
    table.Next();
    EXPECT_TRUE(table.Eof());
    table.Insert(); // at eof: at the end
    table.SetFieldAsString("Property", "after last");
    table.Post();
    EXPECT_EQ(RowsOf(table),
              (Rows{"A||vA|", "before B|||", "B||vB|", "C||vC|", "last|||", "after last|||"}));
}

TEST_F(TableCursor, EditPostCancelAndDelete) {
    ASSERT_TRUE(table.Locate("Property", "B"));
    table.Edit();
    table.SetFieldAsString("Value", "changed");
    EXPECT_EQ(table.FieldAsString("Value"), "changed"); // the pending row is read
    // Cancel drops the pending text and leaves the cursor on B, so the Edit that follows needs no
    // new Locate.
    table.Cancel();
    EXPECT_EQ(table.FieldAsString("Value"), "vB");
    table.Edit();
    table.SetFieldAsString("Value", std::string(300, 'x')); // cut to 255
    table.Post();
    EXPECT_EQ(table.FieldAsString("Value"), std::string(255, 'x'));
    table.Delete();
    EXPECT_EQ(table.FieldAsString("Property"), "C"); // the next row is current
    // C is the last row by now, so there is no next row to move to and the cursor is at the end,
    // although A is still in the table.
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(RowsOf(table), (Rows{"A||vA|"}));
    table.First();
    table.Delete();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecordCount(), 0u);
    // With no row left, a delete is an error. Edit in the same situation is not: it starts a new
    // row instead.
    EXPECT_THROW(table.Delete(), DatabaseError);
    table.Edit(); // on an empty table: a new row
    EXPECT_EQ(table.State(), CursorState::Insert);
    table.SetFieldAsString("Property", "only");
    table.Post();
    EXPECT_EQ(RowsOf(table), (Rows{"only|||"}));
}

TEST_F(TableCursor, MovingOffAChangedRowPostsIt) {
    ASSERT_TRUE(table.Locate("Property", "A"));
    table.Edit();
    table.SetFieldAsString("Value", "posted by Next");
    // Next writes the pending edit before it moves, with no call to Post, and leaves the cursor in
    // browse state.
    table.Next();
    EXPECT_EQ(table.State(), CursorState::Browse);
    table.Append(); // not changed: dropped by Locate
    EXPECT_TRUE(table.Locate("Property", "C"));
    // There are still three rows: the untouched appended row was not written as a blank one.
    EXPECT_EQ(RowsOf(table), (Rows{"A||posted by Next|", "B||vB|", "C||vC|"}));
}

TEST_F(TableCursor, ASecondCursorSeesEachChangeAtItsNextStep) {
    Table other(path);
    other.Open();
    ASSERT_TRUE(other.Locate("Property", "C"));
    // Rows come and go before the other cursor's row: it stays on its row.
    table.First();
    // Deletes A, which makes B current, so the insert goes before B. The order is then new first,
    // B, C, and C is again the third row even though the rows before it are not the same.
    table.Delete();
    table.Insert();
    table.SetFieldAsString("Property", "new first");
    table.Post();
    EXPECT_EQ(other.FieldAsString("Value"), "vC");
    // C is still the last row, so one step takes the other cursor to the end.
    other.Next();
    EXPECT_TRUE(other.Eof());
    AppendRow(table, {{"Property", "D"}});
    // The other cursor counts new first, B, C and D without being opened again.
    EXPECT_EQ(other.RecordCount(), 4u);
    EXPECT_TRUE(other.Locate("Property", "D"));
    // Its row deleted here: it still reads as it was there, cannot be changed, and Next
    // goes on after it.
    ASSERT_TRUE(table.Locate("Property", "D"));
    table.Delete();
    EXPECT_EQ(other.FieldAsString("Property"), "D");
    EXPECT_THROW(other.Edit(), DatabaseError);
    EXPECT_THROW(other.Delete(), DatabaseError);
    other.Next();
    EXPECT_TRUE(other.Eof());
}

// The other cursor starts its edit first but posts second. The row is no longer the one it began
// to edit, so its Post is refused and the value already written stays.
TEST_F(TableCursor, PostOfARowChangedElsewhereFailsAndLosesNothing) {
    Table other(path);
    other.Open();
    ASSERT_TRUE(other.Locate("Property", "B"));
    other.Edit();
    other.SetFieldAsString("Value", "from other");
    ASSERT_TRUE(table.Locate("Property", "B"));
    table.Edit();
    table.SetFieldAsString("Value", "from table");
    table.Post();
    EXPECT_THROW(other.Post(), DatabaseError);
    // The pending row has to be dropped before RowsOf moves the cursor, because moving off a
    // changed row would try to post it again.
    other.Cancel();
    EXPECT_EQ(RowsOf(other), (Rows{"A||vA|", "B||from table|", "C||vC|"}));
}

TEST_F(TableCursor, ErrorsNameTheTableAndTheFault) {
    // Runs an operation and returns the text of its DatabaseError. An operation that does not
    // throw gives "no error", which then shows up in the failed comparison.
    const auto message = [&](auto&& operation) {
        try {
            operation();
        } catch (const DatabaseError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { table.FieldAsString("Foo"); }),
              "Table C:\\WINDOWS\\__VANDRL.DB: field 'Foo' does not exist");
    EXPECT_EQ(message([&] { table.SetFieldAsString("Value", "x"); }),
              "Table C:\\WINDOWS\\__VANDRL.DB: the table is not in edit or insert mode");
    EXPECT_EQ(message([&] { table.Post(); }),
              "Table C:\\WINDOWS\\__VANDRL.DB: the table is not in edit or insert mode");
    // From here on the table is closed, so the checks that need an open one must stay above this
    // line.
    table.Close();
    EXPECT_EQ(message([&] { table.First(); }),
              "Table C:\\WINDOWS\\__VANDRL.DB: the table is not open");
    // Given no second name, a table is called by its path in messages.
    Table missing(dir / "NOPE.DB");
    EXPECT_EQ(message([&] { missing.Open(); }),
              "Table " + (dir / "NOPE.DB").string() + ": the table does not exist");
    Table noDirectory(dir / "nowhere" / "T.DB");
    EXPECT_EQ(message([&] { noDirectory.Create(LinkTableFields()); }),
              "Table " + (dir / "nowhere" / "T.DB").string() + ": its directory does not exist");
}

TEST(TableCreate, RefusesUnsoundFieldDefinitions) {
    quillon::test::ScratchFolder dir;
    Table table(dir / "T.DB");
    // Among the refused lists are one with no fields, an empty name, Alpha lengths of 0 and 256 on
    // either side of the allowed range, and the names "A" and "a", which clash because field names
    // ignore case.
    std::vector<std::vector<FieldDef>> cases = {
        {},
        {{"", FieldType::Alpha, 10, false}},
        {{"A", FieldType::Alpha, 0, false}},
        {{"A", FieldType::Alpha, 256, false}},
        {{"A", FieldType::Alpha, 10, false}, {"a", FieldType::Short, 0, false}},
        {{"A", FieldType::Alpha, 10, true}},
        {{"ThisNameIsMuchTooLongForIt", FieldType::Long, 0, false},
         {"X", FieldType::Alpha, 1, false}},
        {{"A", FieldType::Alpha, 10, false}, {"Price", FieldType::Currency, 0, false}},
        {{"Note", FieldType::Memo, 20, false}},
        {{"Stamp", FieldType::Timestamp, 0, false}},
    };
    // 17 x 255 is 4,335 bytes, more than the 4,096 of a block, so not even one row would fit.
    std::vector<FieldDef> tooWide; // 17 x 255 bytes do not fit a 4 KB block
    for (char c = 'A'; c < 'A' + 17; ++c)
        tooWide.push_back({std::string(1, c), FieldType::Alpha, 255, false});
    cases.push_back(tooWide);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        EXPECT_THROW(table.Create(cases[i]), DatabaseError);
    }
    // A refused definition must leave no file behind, not even an empty one. All the cases use the
    // same path, so one check at the end covers them.
    EXPECT_FALSE(std::filesystem::exists(dir / "T.DB"));
}

// Text is UTF-8 for callers and the table's code page (437 for the tables we make) on disk.
TEST(TableText, IsStoredInTheTablesCodePage) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "TEXT.DB";
    Table table(path);
    table.Create({{"Name", FieldType::Alpha, 10, false}});
    table.Open();
    AppendRow(table, {{"Name", "M\xC3\xBCller"}});  // u with diaeresis: 0x81 in 437
    AppendRow(table, {{"Name", "\xE2\x82\xAC 5"}}); // the euro sign has no byte there
    table.First();
    EXPECT_EQ(table.FieldAsString("Name"), "M\xC3\xBCller");
    // The raw bytes are the whole field: six characters and four zeros to fill its length of 10.
    // The length is passed to std::string because the text would otherwise end at the first zero.
    EXPECT_EQ(table.FieldAsBytes("Name"), std::string("M\x81ller\0\0\0\0", 10));
    // The text looked for is UTF-8 and still matches the single byte 0x81 stored for the letter.
    EXPECT_TRUE(table.Locate("Name", "M\xC3\xBCller"));
    table.Next();
    // A character the code page lacks is stored as a question mark, so the euro sign cannot be had
    // back from the table.
    EXPECT_EQ(table.FieldAsString("Name"), "? 5");
}

// A link where Create makes the new file (left there, say, by hand) is neither written
// through nor put in place of the table.
TEST(TableCreate, NeverPutsALinkInPlaceOfTheTable) {
    quillon::test::ScratchFolder dir;
    const auto elsewhere = dir / "ELSEWHERE.DB";
    std::ofstream(elsewhere) << "untouched";
    // The link has the name under which Create builds the new file before it becomes T.DB.
    std::filesystem::create_symlink(elsewhere, dir / "T.$DB");
    Table table(dir / "T.DB");
    table.Create(LinkTableFields());
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "T.DB"));
    // The nine bytes of "untouched" are still there; writing through the link would have changed
    // the size.
    EXPECT_EQ(std::filesystem::file_size(elsewhere), 9u);
    table.Open();
    EXPECT_EQ(table.RecordCount(), 0u);
}

TEST(TableCreate, HoldsEveryTypeAndReadsItTyped) {
    quillon::test::ScratchFolder dir;
    Table table(dir / "TYPES.DB");
    table.Create({{"Name", FieldType::Alpha, 10, false},
                  {"Small", FieldType::Short, 0, false},
                  {"Count", FieldType::Long, 0, false},
                  {"Amount", FieldType::Number, 0, false},
                  {"Done", FieldType::Logical, 0, false},
                  {"Day", FieldType::Date, 0, false}});
    table.Open();
    testing::AppendRow(table, {{"Name", "x"},
                               {"Small", "-3"},
                               {"Count", "70000"},
                               {"Amount", "2.25"},
                               {"Done", "True"},
                               {"Day", "1996-05-04"}});
    // Only Name is set, so every other field of this row is blank.
    testing::AppendRow(table, {{"Name", "blank"}});
    table.First();
    EXPECT_EQ(table.FieldAsInteger("Small"), -3);
    EXPECT_EQ(table.FieldAsInteger("Count"), 70000);
    EXPECT_EQ(table.FieldAsNumber("Amount"), 2.25);
    EXPECT_EQ(table.FieldAsLogical("Done"), true);
    // Days are counted with 1 January of year 1 as day 1. The 1,995 years before 1996 hold 728,658
    // days, leap days included, and 4 May is day 125 of 1996, which gives 728,783.
    EXPECT_EQ(table.FieldAsInteger("Day"), 728783);
    EXPECT_TRUE(table.Locate("Count", "70000"));
    // The empty text finds the first row where the number is blank, which is the second row here.
    EXPECT_TRUE(table.Locate("Count", ""));
    EXPECT_EQ(table.FieldAsString("Name"), "blank");
    EXPECT_TRUE(table.FieldIsBlank("Amount"));
    // A blank number reads as no value and must not be mistaken for 0.
    EXPECT_EQ(table.FieldAsNumber("Amount"), std::nullopt);
    // Text that cannot be a number is an error here, not a plain miss.
    EXPECT_THROW(table.Locate("Count", "many"), DatabaseError);
    // Without Edit the next line would throw for another reason, as setting a field outside edit
    // mode is an error too.
    table.Edit();
    // 40000 is beyond the 32,767 that a 16-bit integer can hold.
    EXPECT_THROW(table.SetFieldAsString("Small", "40000"), DatabaseError);
}

// The first field (a long integer) of every row as pxlib, following the chain, reads it.
std::vector<std::int32_t> PxlibNumbers(const std::filesystem::path& path) {
    std::vector<std::int32_t> theirs;
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives an empty list, so the comparison in the calling test
    // fails.
    if (!file)
        return theirs;
    pxdoc_t* doc = PX_new();
    if (PX_open_fp(doc, file) == 0) {
        for (int i = 0; i < PX_get_num_records(doc); ++i) {
            pxval_t** values = PX_retrieve_record(doc, i);
            // The failure is recorded and the rows read so far are returned, so the caller's
            // comparison shows how far pxlib got.
            if (!values) {
                ADD_FAILURE() << "pxlib cannot read record " << i;
                break;
            }
            theirs.push_back(static_cast<std::int32_t>(values[0]->value.lval));
            // pxlib hands over the record's memory, which is given back through the document's own
            // free: the text first, then the value holding it, then the array. Freeing text for
            // Alpha alone is enough because the tables read here have only Long and Alpha fields.
            for (int f = 0; f < PX_get_num_fields(doc); ++f) {
                if (!values[f]->isnull && values[f]->type == pxfAlpha)
                    doc->free(doc, values[f]->value.str.val);
                doc->free(doc, values[f]);
            }
            doc->free(doc, values);
        }
        PX_close(doc);
    }
    PX_delete(doc);
    // The stream was opened here, so it is closed here, after the document that reads from it is
    // gone.
    std::fclose(file);
    return theirs;
}

// Appends, inserts (which split full blocks) and deletes (which free emptied blocks, later
// used again) at random places: the table holds what a list given the same changes holds,
// and pxlib, following the chain, reads the same.
TEST(BlockChanges, RandomChangesKeepTheRowsAndAnotherReaderSeesThem) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "RANDOM.DB";
    Table table(path);
    // A row takes 104 bytes, so about 39 fit in a 4 KB block and a few hundred rows spread over
    // many blocks.
    table.Create({{"N", FieldType::Long, 0, false}, {"Text", FieldType::Alpha, 100, false}});
    table.Open();
    std::vector<std::int32_t> model;
    std::mt19937 random(5);
    std::int32_t next = 0;
    for (int i = 0; i < 800; ++i) {
        // Of ten outcomes 0 to 3 append, 4 to 6 insert and 7 to 9 delete, so the table grows as
        // the test goes on. While it is empty a delete becomes an insert.
        const unsigned op = random() % 10;
        const std::size_t at = model.empty() ? 0 : random() % model.size();
        table.First();
        for (std::size_t k = 0; k < at; ++k)
            table.Next();
        if (op < 7 || model.empty()) {
            op < 4 ? table.Append() : table.Insert();
            table.SetFieldAsString("N", std::to_string(next));
            table.SetFieldAsString("Text", std::string(std::size_t(next % 100), 'x'));
            table.Post();
            // The list takes the same number at the same place, and only then does next go up, so
            // each row has a number of its own.
            model.insert(op < 4 ? model.end() : model.begin() + std::ptrdiff_t(at), next++);
        } else {
            table.Delete();
            model.erase(model.begin() + std::ptrdiff_t(at));
        }
    }
    std::vector<std::int32_t> ours;
    for (table.First(); !table.Eof(); table.Next())
        ours.push_back(*table.FieldAsInteger("N"));
    EXPECT_EQ(ours, model);

    // pxlib reads the file by itself, so a chain that only this engine could follow would be found
    // out here.
    EXPECT_EQ(PxlibNumbers(path), model);
}

// Another session's appends and edits are followed from the index's last block on, its
// deletes and inserts by reading the chain again: either way this cursor sees the table
// as it is.
TEST(BlockChanges, AnotherSessionsChangesOfEveryKindAreSeenAtTheNextStep) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "SHARED.DB";
    Table writer(path);
    writer.Create({{"N", FieldType::Long, 0, false}, {"Text", FieldType::Alpha, 200, false}});
    writer.Open();
    Table reader(path);
    reader.Open();
    std::vector<std::string> model;
    // Compares the reader with the model after each single change. The reader is never reopened,
    // so it has to notice the change by itself, first for the count and then for the rows.
    const auto check = [&](const std::string& after) {
        SCOPED_TRACE(after);
        ASSERT_EQ(reader.RecordCount(), model.size());
        std::vector<std::string> seen;
        for (reader.First(); !reader.Eof(); reader.Next())
            seen.push_back(reader.FieldAsString("Text"));
        EXPECT_EQ(seen, model);
    };
    std::mt19937 random(11);
    for (int i = 0; i < 120; ++i) {
        // Of eight outcomes 0 to 3 append, 4 and 5 edit, 6 deletes and 7 inserts. An empty table
        // always gets an append.
        const unsigned op = random() % 8;
        if (op < 4 || model.empty()) {
            // A row takes 204 bytes, so about 20 fit in a block and a batch of 30 has to go on
            // into a new one.
            const int count = op == 0 ? 30 : 1; // past the end of a block, now and then
            std::vector<std::vector<std::string>> rows;
            for (int k = 0; k < count; ++k) {
                rows.push_back(
                    {std::to_string(i), "row " + std::to_string(i) + "." + std::to_string(k)});
                model.push_back(rows.back()[1]);
            }
            writer.AppendRows(rows);
            check("append");
            continue;
        }
        const std::size_t at = random() % model.size();
        writer.First();
        for (std::size_t k = 0; k < at; ++k)
            writer.Next();
        if (op < 6) {
            writer.Edit();
            model[at] = "edited " + std::to_string(i);
            writer.SetFieldAsString("Text", model[at]);
            writer.Post();
            check("edit");
        } else if (op == 6) {
            writer.Delete();
            model.erase(model.begin() + std::ptrdiff_t(at));
            check("delete");
        } else {
            writer.Insert();
            writer.SetFieldAsString("Text", "inserted " + std::to_string(i));
            writer.Post();
            // The writer stood on row at, so the new row takes that place and the row that was
            // there moves down by one, just as in the model.
            model.insert(model.begin() + std::ptrdiff_t(at), "inserted " + std::to_string(i));
            check("insert");
        }
    }
}

// One row a block: a block emptied in the middle of the chain goes on the free list and
// the next new block is taken from there; the last block of the file is cut off.
TEST(BlockChanges, EmptiedBlocksAreFreedAndUsedAgain) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "WIDE.DB";
    std::vector<FieldDef> fields = {{"Id", FieldType::Long, 0, false}};
    // The fields add up to 4 + 15 x 255 = 3,829 bytes, so a second row cannot fit in a 4 KB block.
    for (char c = 'A'; c < 'A' + 15; ++c)
        fields.push_back({std::string(1, c), FieldType::Alpha, 255, false});
    Table table(path);
    table.Create(fields);
    table.Open();
    const auto append = [&](int n) { AppendRow(table, {{"Id", std::to_string(n)}, {"A", "a"}}); };
    for (int n = 0; n < 6; ++n)
        append(n);
    const auto size = [&] { return std::filesystem::file_size(path); };
    const auto sixBlocks = size();
    // Rows 1 and 3 lie in the middle of the file. Their blocks leave the chain but stay in the
    // file, so its size does not change.
    for (const char* n : {"1", "3"}) {
        ASSERT_TRUE(table.Locate("Id", n));
        table.Delete();
    }
    EXPECT_EQ(size(), sixBlocks);
    EXPECT_EQ(PxlibNumbers(path), (std::vector<std::int32_t>{0, 2, 4, 5}));
    // Rows 6 and 7 go into the two freed blocks. From here on the order of the chain differs from
    // the order of the blocks in the file.
    append(6);
    append(7);
    EXPECT_EQ(size(), sixBlocks) << "the freed blocks were not used again";
    // Rows 7 and 6 are last in the chain but lie in the middle of the file. Row 5 has been in the
    // sixth and last block since the start, so its delete is the one that makes the file shorter.
    ASSERT_TRUE(table.Locate("Id", "7"));
    table.Delete();
    ASSERT_TRUE(table.Locate("Id", "6"));
    table.Delete();
    ASSERT_TRUE(table.Locate("Id", "5"));
    table.Delete(); // the last block of the file
    EXPECT_LT(size(), sixBlocks);
    append(8);
    const std::vector<std::int32_t> expected = {0, 2, 4, 8};
    EXPECT_EQ(PxlibNumbers(path), expected);
    std::vector<std::int32_t> ours;
    for (table.First(); !table.Eof(); table.Next())
        ours.push_back(*table.FieldAsInteger("Id"));
    EXPECT_EQ(ours, expected);
}

TEST(BlockChanges, ACursorMovesToARowByItsNumberAcrossBlocks) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "NUMBERS.DB";
    Table table(path);
    table.Create({{"N", FieldType::Long, 0, false}});
    table.Open();
    std::vector<std::vector<std::string>> rows;
    for (int n = 0; n < 5000; ++n) // 4 KB blocks of 1,022 rows
        rows.push_back({std::to_string(n)});
    table.AppendRows(rows);
    // The numbers are taken out of order so that the cursor moves both ways. Rows 1021 and 1022
    // are the last of the first block and the first of the second, and 4999 is the last row of
    // all.
    for (const std::size_t row : {4321u, 0u, 1021u, 1022u, 4999u}) {
        table.MoveToRow(row);
        EXPECT_EQ(table.FieldAsInteger("N"), static_cast<std::int32_t>(row));
        EXPECT_EQ(table.RowNumber(), row);
    }
    table.Next();
    EXPECT_TRUE(table.Eof());
    // At the end the row number equals the number of rows, one more than that of the last row.
    EXPECT_EQ(table.RowNumber(), 5000u);
    table.MoveToRow(1);
    table.Delete(); // the row after it becomes current, with the number it had
    EXPECT_EQ(table.FieldAsInteger("N"), 2);
    EXPECT_EQ(table.RowNumber(), 1u);
    // A number past the end is no error; the cursor is simply at the end.
    table.MoveToRow(7000);
    EXPECT_TRUE(table.Eof());
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tables of other programs: keyed, or with fields of the types we only read.
class ForeignTable : public ::testing::TestWithParam<fixture::ByteCase> {
protected:
    void SetUp() override { fixture::WriteCase(GetParam(), path); }
    quillon::test::ScratchFolder dir;
    std::filesystem::path path = dir / "FOREIGN.DB";
};

TEST_P(ForeignTable, ACursorMeetsTheRowsInChainOrderAndLocatesByText) {
    Table table(path);
    table.Open();
    const auto& expected = GetParam().expected;
    std::size_t row = 0;
    for (table.First(); !table.Eof(); table.Next(), ++row) {
        // Stops before expected is read past its end when the table yields too many rows. Too few
        // are caught by the count after the loop.
        ASSERT_LT(row, expected.size());
        for (std::size_t f = 0; f < table.Fields().size(); ++f)
            EXPECT_EQ(table.FieldAsString(table.Fields()[f].name), expected[row][f])
                << "row " << row << " field " << table.Fields()[f].name;
    }
    EXPECT_EQ(row, expected.size());
    EXPECT_EQ(table.RecordCount(), expected.size());
    // A row found by its last field's text, whatever that field's type: the first row
    // whose value there no other row has.
    const std::size_t last = expected.front().size() - 1;
    // Locate returns the first match, so only a value that occurs once can tell which row must be
    // found. The row is then recognised by its first field.
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const std::string& value = expected[r][last];
        if (std::count_if(expected.begin(), expected.end(),
                          [&](const auto& other) { return other[last] == value; }) != 1)
            continue;
        ASSERT_TRUE(table.Locate(table.Fields()[last].name, value)) << value;
        EXPECT_EQ(table.FieldAsString(table.Fields().front().name), expected[r].front());
        break;
    }
}

TEST_P(ForeignTable, EveryChangeIsRefusedSayingWhyAndChangesNothing) {
    const std::string before = FileBytes(path);
    Table table(path, "C:\\DATA\\FOREIGN.DB");
    table.Open();
    // Each way to change a table is tried by itself, because each has to refuse on its own.
    const std::function<void()> changes[] = {
        [&] { table.Append(); },
        [&] { table.Insert(); },
        [&] { table.Edit(); },
        [&] { table.Delete(); },
        [&] { table.AppendRows({{"x"}}); },
    };
    for (const auto& change : changes) {
        // Puts the cursor back on the first row, so that Edit and Delete are not refused merely
        // for want of a current row.
        table.First();
        try {
            change();
            ADD_FAILURE() << "a change was taken";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::Unsupported);
            const std::string message = error.what();
            // Which text appears depends on the fixture: one is for keyed tables, the other for
            // fields of a type that is only read.
            EXPECT_TRUE(message.find("keyed tables are read-only here") != std::string::npos ||
                        message.find("cannot be written") != std::string::npos)
                << message;
        }
        // A refused change must not leave the cursor half way into edit or insert state.
        EXPECT_EQ(table.State(), CursorState::Browse);
    }
    // The table is closed before the bytes are compared, so anything written on closing would
    // count as a change too.
    table.Close();
    EXPECT_EQ(FileBytes(path), before);
}

// GoogleTest allows only letters, digits and underscores in these names, so all but letters and
// digits are dropped. Fixture names must still differ after that. The cast is needed because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Fixtures, ForeignTable, ::testing::ValuesIn(fixture::ByteCases()),
                         [](const auto& info) {
                             std::string name;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

TEST(MemoFile, MissingOrNotTheTablesItIsAnErrorNamingIt) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "EVERY.DB";
    const fixture::ByteCase every = fixture::EveryType();
    fixture::WriteCase(every, path);
    // Opens the table afresh on each call, so what an earlier call found out about the memo file
    // cannot affect the next.
    const auto read = [&](const char* field) {
        Table table(path, "C:\\DATA\\EVERY.DB");
        table.Open(); // opens without the memo file: values in the leaders read
        EXPECT_EQ(table.FieldAsString("Note"), "a");
        return table.FieldAsString(field);
    };
    std::filesystem::remove(dir / "EVERY.MB");
    try {
        read("Styled");
        ADD_FAILURE() << "read a memo that is in no file";
    } catch (const DatabaseError& error) {
        // A missing memo file and one with the wrong contents are told apart by the kind of error:
        // TableMissing here, Corrupt below.
        EXPECT_EQ(error.Kind(), ErrorKind::TableMissing);
        EXPECT_NE(std::string(error.what()).find("EVERY.MB is missing"), std::string::npos)
            << error.what();
    }
    // The memo file of another table: its blocks are not where the records say.
    fixture::WriteFile(dir / "EVERY.MB", every.memoFile->substr(0, 4096));
    // The file now exists but holds only the first 4,096 bytes of the right one, so the place the
    // record points to does not have the memo.
    try {
        read("Styled");
        ADD_FAILURE() << "read a memo from a file that does not hold it";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::Corrupt);
        EXPECT_NE(std::string(error.what()).find("EVERY.MB"), std::string::npos) << error.what();
    }
}

TEST(FieldTypes, BytesOfEveryTypeAndTypedReadsOfTheNewNumbers) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "EVERY.DB";
    fixture::WriteCase(fixture::EveryType(), path);
    Table table(path);
    table.Open();
    // The value has zeros inside and at its end, and all four bytes must come back, so the length
    // is given here as well.
    EXPECT_EQ(table.FieldAsBytes("Raw"), std::string("\x01\x00\xFF\x00", 4));
    EXPECT_EQ(table.FieldAsBytes("Data"), std::string(5000, '\x7F'));
    // The first 8 bytes come before the picture itself and are skipped in the comparison.
    EXPECT_EQ(table.FieldAsBytes("Picture")->substr(8), "BM\x01\x02\x03\x04");
    EXPECT_EQ(table.FieldAsBytes("Small")->size(), 2u);
    EXPECT_EQ(table.FieldAsNumber("Price"), 1234567.89);
    EXPECT_EQ(table.FieldAsInteger("Serial"), 1);
    // An integer field can be read as a number, but not every number as an integer: the same call
    // on Exact throws.
    EXPECT_EQ(table.FieldAsNumber("Serial"), 1.0);
    EXPECT_THROW(table.FieldAsInteger("Exact"), DatabaseError);
    ASSERT_TRUE(table.Locate("Name", "blanks"));
    // In this row every field but Name, which holds the word "blanks", must be blank and give no
    // bytes at all, whatever its type.
    for (const FieldDef& field : table.Fields()) {
        if (field.name == "Name")
            continue;
        EXPECT_TRUE(table.FieldIsBlank(field.name)) << field.name;
        EXPECT_EQ(table.FieldAsBytes(field.name), std::nullopt) << field.name;
    }
    ASSERT_TRUE(table.Locate("Name", "second"));
    EXPECT_FALSE(table.FieldIsBlank("Small")); // zero is no blank
    EXPECT_FALSE(table.FieldIsBlank("Price"));
}

} // namespace
} // namespace bde

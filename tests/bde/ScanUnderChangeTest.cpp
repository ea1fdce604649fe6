// A cursor scanning while another session changes the table meets each row at most once
// and skips none that stayed, whatever the other session appends, inserts, edits or
// deletes.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace bde {
namespace {

using testing::AppendRow;
using testing::LinkTableFields;
using Rows = std::vector<std::string>;

// Looks the row up by its Property each time, so it works wherever the table's cursor stands.
// ASSERT_TRUE returns from this helper only, not from the test that called it, and that is why the
// helpers return void.
void EditValue(Table& table, const std::string& property, const std::string& value) {
    ASSERT_TRUE(table.Locate("Property", property));
    table.Edit();
    table.SetFieldAsString("Value", value);
    table.Post();
}

// Insert places the new row in front of the located one. Value is left blank, so a row x added
// this way reads back as "x=".
void InsertBefore(Table& table, const std::string& property, const std::string& name) {
    ASSERT_TRUE(table.Locate("Property", property));
    table.Insert();
    table.SetFieldAsString("Property", name);
    table.Post();
}

void Delete(Table& table, const std::string& property) {
    ASSERT_TRUE(table.Locate("Property", property));
    table.Delete();
}

// Rows a to f, a cursor on d; the other session changes the table; what the cursor reads
// from there on, each row as Property=Value.
TEST(ScanUnderChange, GoesOnFromWhereItWas) {
    // The change runs in the other session while the cursor stands on d. The expected rows
    // therefore start with d itself, not with the row after it.
    struct Case {
        const char* what;
        std::function<void(Table&)> change;
        Rows expected;
    };
    // The cursor keeps showing its current row as it was when it arrived there. That is why d
    // edited to d2, or deleted, is still expected as "d=", while an edit to e, not yet reached,
    // shows as "e=e2".
    const Case cases[] = {
        {"its row edited", [](Table& t) { EditValue(t, "d", "d2"); }, {"d=", "e=", "f="}},
        {"rows before deleted and its row edited",
         [](Table& t) {
             // Deleting a and b moves d from the fourth place to the second, so a cursor that went
             // by row number alone would go on from the wrong row.
             Delete(t, "a");
             Delete(t, "b");
             EditValue(t, "d", "d2");
         },
         {"d=", "e=", "f="}},
        {"rows inserted before and its row edited",
         [](Table& t) {
             // Both go directly before d, which gives x, y, d and moves d two places down. Neither
             // may turn up in the scan, as they lie behind the cursor.
             InsertBefore(t, "d", "x");
             InsertBefore(t, "d", "y");
             EditValue(t, "d", "d2");
         },
         {"d=", "e=", "f="}},
        {"its row and the next edited",
         [](Table& t) {
             EditValue(t, "d", "d2");
             EditValue(t, "e", "e2");
         },
         {"d=", "e=e2", "f="}},
        {"its row deleted", [](Table& t) { Delete(t, "d"); }, {"d=", "e=", "f="}},
        {"the next row deleted", [](Table& t) { Delete(t, "e"); }, {"d=", "f="}},
        {"the next row edited", [](Table& t) { EditValue(t, "e", "e2"); }, {"d=", "e=e2", "f="}},
        {"a row inserted after it",
         [](Table& t) { InsertBefore(t, "e", "x"); },
         {"d=", "x=", "e=", "f="}},
        {"a row appended",
         [](Table& t) {
             AppendRow(t, {{"Property", "g"}});
         },
         {"d=", "e=", "f=", "g="}},
        {"every row before deleted",
         [](Table& t) {
             for (const char* name : {"a", "b", "c"})
                 Delete(t, name);
         },
         {"d=", "e=", "f="}},
        {"every row after deleted",
         [](Table& t) {
             Delete(t, "e");
             Delete(t, "f");
         },
         {"d="}},
        // More changes than the lock file keeps: the cursor finds its row by its bytes.
        {"rows before deleted after many changes",
         [](Table& t) {
             // Each edit overwrites the same Value, so only the last one, 299, is left to be read.
             // The delete comes after them, so the cursor has to cope with a row that has both
             // moved and dropped out of the kept changes.
             for (int i = 0; i < 300; ++i)
                 EditValue(t, "f", std::to_string(i));
             Delete(t, "a");
         },
         {"d=", "e=", "f=299"}},
        {"its row edited among many changes",
         [](Table& t) {
             for (int i = 0; i < 300; ++i)
                 EditValue(t, "f", std::to_string(i));
             EditValue(t, "d", "d2");
         },
         {"d=", "e=", "f=299"}},
        {"its row deleted among many changes",
         [](Table& t) {
             for (int i = 0; i < 300; ++i)
                 EditValue(t, "f", std::to_string(i));
             Delete(t, "d");
         },
         {"d=", "e=", "f=299"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a folder and a table of its own, so no change or log carries over to the
        // next.
        quillon::test::ScratchFolder dir;
        const auto path = dir / "T.DB";
        Table(path).Create(LinkTableFields());
        Table other(path);
        other.Open();
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            AppendRow(other, {{"Property", name}});
        Table cursor(path);
        cursor.Open();
        // The cursor must be on d before the change is made; located afterwards, it would simply
        // find the table in its new state.
        ASSERT_TRUE(cursor.Locate("Property", "d"));
        c.change(other);
        Rows read;
        // There is no First here: the loop starts with the row the cursor already stands on and
        // then follows Next to the end.
        for (; !cursor.Eof(); cursor.Next())
            read.push_back(cursor.FieldAsString("Property") + "=" + cursor.FieldAsString("Value"));
        EXPECT_EQ(read, c.expected);
    }
}

// Each row carries an identity (Property) and a version (Value). Between any two steps
// of the scan the other session makes a random change; the scan must meet no identity
// twice and every row that was there all along unchanged.
TEST(ScanUnderChange, MeetsEachRowAtMostOnceAndSkipsNoneThatStayed) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "T.DB";
    Table(path).Create(LinkTableFields());
    Table writer(path);
    writer.Open();
    // The seed is fixed and the numbers are cut down with % rather than a library distribution, so
    // a failing run can be repeated step for step.
    std::mt19937 random(11);
    int nextIdentity = 0;
    std::map<std::string, int> versions;
    // Identities come from a counter that only grows, so a deleted row's name is never given out
    // again and a name met twice can only be the same row. With atEnd false the row goes before
    // the writer's current one.
    const auto add = [&](bool atEnd) {
        const std::string identity = "r" + std::to_string(nextIdentity++);
        atEnd ? writer.Append() : writer.Insert();
        writer.SetFieldAsString("Property", identity);
        writer.SetFieldAsString("Value", "0");
        writer.Post();
        versions[identity] = 0;
    };
    for (int i = 0; i < 30; ++i)
        add(true);

    Table reader(path);
    reader.Open();
    for (int scan = 0; scan < 20; ++scan) {
        // A copy, because versions itself changes while the scan runs. Only rows in this copy can
        // be required to appear: one added later may land behind the reader.
        const std::map<std::string, int> atStart = versions;
        std::set<std::string> changed; // edited or deleted during the scan
        std::multiset<std::string> met;
        for (reader.First(); !reader.Eof(); reader.Next()) {
            met.insert(reader.FieldAsString("Property"));
            // Between two steps of the reader come zero, one or two changes.
            for (int change = random() % 3; change > 0; --change) {
                writer.First();
                // Skips from 0 up to the number of rows, both included. With 30 rows a skip of 30
                // leaves the writer at the end, where there is no row to edit or delete.
                for (auto skip = random() % (versions.size() + 1); skip > 0; --skip)
                    writer.Next();
                const int kind = static_cast<int>(random() % 6);
                // Kind 0 appends and 1 inserts, 2 and 3 edit, 4 and 5 delete. At the end of the
                // table every kind turns into an addition.
                if (writer.Eof() || kind < 2) {
                    add(kind == 0);
                } else if (kind < 4) {
                    const std::string identity = writer.FieldAsString("Property");
                    changed.insert(identity);
                    writer.Edit();
                    writer.SetFieldAsString("Value", std::to_string(++versions[identity]));
                    writer.Post();
                } else if (versions.size() > 5) {
                    // The identity is read before the delete, since the cursor stands on another
                    // row afterwards. The size check above keeps at least five rows in the table.
                    const std::string identity = writer.FieldAsString("Property");
                    changed.insert(identity);
                    writer.Delete();
                    versions.erase(identity);
                }
            }
        }
        SCOPED_TRACE("scan " + std::to_string(scan));
        // This covers every row met, including those added or edited during the scan: none of them
        // may come up a second time.
        for (const std::string& identity : met) {
            ASSERT_EQ(met.count(identity), 1u) << identity << " met twice";
        }
        // Rows edited or deleted during the scan are left out, because whether they are met
        // depends on where the reader was at the time.
        for (const auto& [identity, version] : atStart) {
            if (changed.count(identity) == 0) {
                ASSERT_EQ(met.count(identity), 1u) << identity << " stayed but was skipped";
            }
        }
    }
}

} // namespace
} // namespace bde

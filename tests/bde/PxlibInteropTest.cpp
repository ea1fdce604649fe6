// An independent reader (pxlib) reads every row of tables we wrote, and we read a table it
// wrote. pxlib reads some blanks as values, so blanks are checked on its raw record bytes.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

extern "C" { // the header declares C functions without saying so
#include <paradox.h>
}

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace bde {
namespace {

// A pxlib document whose errors fail the test instead of going to stdout.
struct PxDocument {
    // The handler is a lambda without captures, as a C function pointer is needed; it marks the
    // running test as failed but lets it go on.
    PxDocument()
        : doc(PX_new2([](pxdoc_t*, int, const char* message,
                         void*) { ADD_FAILURE() << "pxlib: " << message; },
                      nullptr, nullptr, nullptr)) {}
    ~PxDocument() {
        PX_close(doc);
        PX_delete(doc);
        // Null when the document was created by name with PX_create_file, as pxlib then opened the
        // file itself.
        if (file)
            std::fclose(file);
    }
    // Read-only, as PX_open_file would need write permission.
    int OpenForReading(const std::filesystem::path& path) {
        file = std::fopen(path.c_str(), "rb");
        // Gives -1 when the file cannot be opened, so callers compare with 0 for either kind of
        // failure.
        return file ? PX_open_fp(doc, file) : -1;
    }
    pxdoc_t* doc;
    FILE* file = nullptr;
};

// A size of 0 marks types whose length is fixed by the type; the test asks StorageSize for the
// real one.
const std::vector<FieldDef> AllTypes = {
    {"Name", FieldType::Alpha, 32, false},  {"Initial", FieldType::Alpha, 1, false},
    {"Note", FieldType::Alpha, 255, false}, {"Small", FieldType::Short, 0, false},
    {"Count", FieldType::Long, 0, false},   {"Amount", FieldType::Number, 0, false},
    {"Done", FieldType::Logical, 0, false}, {"Day", FieldType::Date, 0, false},
};

struct Expected {
    std::string name;
    long small, count;
    double amount;
    bool done;
};

// Derives a row's values from its number alone, so the writing and the checking side need no
// shared list. Row 0 gives -100, 0 and -20; row 39 gives 173, -3900117 and 28.75, so both signs
// occur. Amounts are multiples of 0.25, which survive std::to_string's six decimals exactly.
Expected ExpectedRow(int i) {
    return {"row " + std::to_string(i), long(i * 7 - 100), long(i) * -100003, i * 1.25 - 20,
            i % 2 == 0};
}

// Writes 40 rows, deletes five and adds one mostly blank, then has pxlib check the count, the
// field definitions and every value. The kept vector mirrors the table's expected order
// throughout.
TEST(PxlibInterop, ReadsEveryRowWeWroteAcrossBlocksAfterDeletes) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "ALLTYPES.DB";
    Table table(path);
    table.Create(AllTypes);
    table.Open();
    std::vector<int> kept;
    for (int i = 0; i < 40; ++i) {
        const Expected e = ExpectedRow(i);
        testing::AppendRow(table, {{"Name", e.name},
                                   {"Initial", "x"},
                                   {"Note", std::string(255, char('a' + i % 26))},
                                   {"Small", std::to_string(e.small)},
                                   {"Count", std::to_string(e.count)},
                                   {"Amount", std::to_string(e.amount)},
                                   {"Done", e.done ? "True" : "False"},
                                   {"Day", "1996-05-04"}});
        kept.push_back(i);
    }
    // Deletes in the first and middle blocks move rows between blocks.
    for (int i : {0, 5, 17, 18, 19}) {
        ASSERT_TRUE(table.Locate("Name", "row " + std::to_string(i)));
        table.Delete();
        // Erasing in place keeps the order, since the remaining rows must stay in the order they
        // were added.
        kept.erase(std::find(kept.begin(), kept.end(), i));
    }
    testing::AppendRow(table, {{"Name", "blank"}}); // every other field blank
    // Closed before pxlib opens the same file, so that it reads the finished table.
    table.Close();

    PxDocument px;
    ASSERT_EQ(px.OpenForReading(path), 0);
    // 35 kept rows and the blank one make 36.
    ASSERT_EQ(PX_get_num_records(px.doc), int(kept.size() + 1));
    ASSERT_EQ(PX_get_num_fields(px.doc), int(AllTypes.size()));
    const int expectedTypes[] = {pxfAlpha, pxfAlpha,  pxfAlpha,   pxfShort,
                                 pxfLong,  pxfNumber, pxfLogical, pxfDate};
    for (int f = 0; f < int(AllTypes.size()); ++f) {
        const pxfield_t* field = PX_get_field(px.doc, f);
        EXPECT_STREQ(field->px_fname, AllTypes[size_t(f)].name.c_str());
        EXPECT_EQ(field->px_ftype, expectedTypes[f]);
        EXPECT_EQ(field->px_flen, StorageSize(AllTypes[size_t(f)]));
    }
    for (int r = 0; r < int(kept.size()); ++r) {
        SCOPED_TRACE("record " + std::to_string(r));
        // Record numbers are positions after the deletes: record 0 is row 1, and record 4 is row
        // 6, as rows 0 and 5 are gone.
        const Expected e = ExpectedRow(kept[size_t(r)]);
        pxval_t** values = PX_retrieve_record(px.doc, r);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values[0]->value.str.val, e.name);
        EXPECT_EQ(std::string(values[2]->value.str.val),
                  std::string(255, char('a' + kept[size_t(r)] % 26)));
        EXPECT_EQ(values[3]->value.lval, e.small);
        EXPECT_EQ(values[4]->value.lval, e.count);
        EXPECT_DOUBLE_EQ(values[5]->value.dval, e.amount);
        EXPECT_EQ(values[6]->value.lval, e.done ? 1 : 0);
        // 1996-05-04 as a day number, counting 1 January of year 1 as day 1.
        EXPECT_EQ(values[7]->value.lval, 728783);
        for (int f = 0; f < int(AllTypes.size()); ++f) {
            // Alpha values own a separate string, which must be freed before the value. For
            // numbers the same union holds the number itself, so the type check keeps it from
            // being freed as a pointer.
            if (!values[f]->isnull && values[f]->value.str.val && (values[f]->type == pxfAlpha))
                px.doc->free(px.doc, values[f]->value.str.val);
            px.doc->free(px.doc, values[f]);
        }
        px.doc->free(px.doc, values);
    }
    // Filled with 0x55, so that the zeros checked below must come from the record and not from a
    // fresh buffer.
    std::vector<char> raw(size_t(PX_get_recordsize(px.doc)), char(0x55));
    ASSERT_NE(PX_get_record(px.doc, int(kept.size()), raw.data()), nullptr);
    EXPECT_EQ(std::string(raw.data(), 5), "blank");
    // Covers the rest of Name after its five letters as well as every blank field, all of which
    // are stored as zero bytes.
    EXPECT_TRUE(std::all_of(raw.begin() + 5, raw.end(), [](char c) { return c == 0; }));
}

// Compares single header positions of an empty table with literal values, so a change in what
// Create writes shows up at its offset.
TEST(PxlibInterop, TheLinkTableHeaderIsLaidOutAsTheFormatSays) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "__VANDRL.DB";
    Table(path).Create(testing::LinkTableFields());
    std::ifstream in(path, std::ios::binary);
    const std::string b(std::istreambuf_iterator<char>(in), {});
    // An ASSERT, because the checks below index into b and would read past the end of a shorter
    // file.
    ASSERT_EQ(b.size(), 0x800u); // header only: an empty table has no block
    const auto u16 = [&](std::size_t at) {
        // Little-endian: bytes 4F 01 give 0x4F + 0x100 = 335. The casts to uint8_t stop bytes of
        // 0x80 and above from being sign-extended.
        return unsigned(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
    };
    EXPECT_EQ(u16(0x00), 335u);
    EXPECT_EQ(u16(0x02), 0x800u);
    EXPECT_EQ(b[0x04], 2);
    EXPECT_EQ(b[0x05], 4);
    EXPECT_EQ(u16(0x0E), 0u);
    EXPECT_EQ(b[0x39], 0x09);
    EXPECT_EQ(u16(0x58), 0x0109u);
    EXPECT_EQ(u16(0x6A), 437u);
    EXPECT_EQ(b.substr(0x78, 8), std::string("\x01\x20\x01\x10\x01\xFF\x01\x20", 8));
    EXPECT_EQ(b.substr(0x94, 12), std::string("__VANDRL.DB\0", 12));
    // The explicit length keeps the NULs inside the literal, which would otherwise end it after
    // the first name. The names with their NULs take 9 + 5 + 6 + 4 = 24 bytes, so the next check
    // starts at 0xE3 + 24 = 0xFB.
    EXPECT_EQ(b.substr(0xE3, 24), std::string("Property\0Type\0Value\0Tag\0", 24));
    EXPECT_EQ(b.substr(0xFB, 8), std::string("\1\0\2\0\3\0\4\0", 8));
    EXPECT_EQ(b.substr(0x103, 6), std::string("ascii\0", 6));
}

TEST(PxlibInterop, WeReadATablePxlibWrote) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "BYPXLIB.DB";
    {
        // The scope ends before the Table opens the file, so pxlib has closed it by then.
        PxDocument px;
        const char* names[] = {"Name", "Small", "Count", "Amount", "Done", "Day"};
        const char types[] = {pxfAlpha, pxfShort, pxfLong, pxfNumber, pxfLogical, pxfDate};
        const int sizes[] = {20, 2, 4, 8, 1, 4};
        pxfield_t* fields =
            static_cast<pxfield_t*>(px.doc->malloc(px.doc, 6 * sizeof(pxfield_t), "test"));
        for (int f = 0; f < 6; ++f) {
            // 16 bytes hold the longest name here with its NUL; strcpy does not check, so a longer
            // name needs more.
            fields[f].px_fname = static_cast<char*>(px.doc->malloc(px.doc, 16, "test"));
            std::strcpy(fields[f].px_fname, names[f]);
            fields[f].px_ftype = types[f];
            fields[f].px_flen = sizes[f];
            fields[f].px_fdc = 0;
        }
        ASSERT_EQ(PX_create_file(px.doc, fields, 6, path.c_str(), pxfFileTypNonIndexDB), 0);
        PX_set_tablename(px.doc, "BYPXLIB");
        for (int i = 0; i < 30; ++i) {
            // 39 is the sum of the sizes above, and the offsets below are their running totals: 0,
            // 20, 22, 26, 34 and 35. A change to one field's size moves all that follow.
            std::vector<char> record(39, 0);
            std::string name = "pxrow " + std::to_string(i);
            PX_put_data_alpha(px.doc, record.data(), 20, name.data());
            // Runs from -10 to 19, so negative numbers, zero and positive ones are all read back.
            PX_put_data_short(px.doc, record.data() + 20, 2, short(i - 10));
            PX_put_data_long(px.doc, record.data() + 22, 4, i * -1000);
            PX_put_data_double(px.doc, record.data() + 26, 8, i / 4.0);
            PX_put_data_byte(px.doc, record.data() + 34, 1, char(i % 2)); // it sets the top bit
            PX_put_data_long(px.doc, record.data() + 35, 4, 728783 + i);
            ASSERT_GE(PX_put_record(px.doc, record.data()), 0);
        }
    }
    Table table(path);
    table.Open();
    ASSERT_EQ(table.RecordCount(), 30u);
    int i = 0;
    for (table.First(); !table.Eof(); table.Next(), ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.FieldAsString("Name"), "pxrow " + std::to_string(i));
        EXPECT_EQ(table.FieldAsInteger("Small"), i - 10);
        EXPECT_EQ(table.FieldAsInteger("Count"), i * -1000);
        // Quarters are exact in a double, so plain equality is enough.
        EXPECT_EQ(table.FieldAsNumber("Amount"), i / 4.0);
        EXPECT_EQ(table.FieldAsLogical("Done"), i % 2 == 1);
        EXPECT_EQ(table.FieldAsInteger("Day"), 728783 + i);
    }
    // And it stays readable to pxlib after we change it.
    ASSERT_TRUE(table.Locate("Name", "pxrow 3"));
    // Locate has moved the cursor to that row, so it is the one deleted, and pxlib must then count
    // 29 of the 30.
    table.Delete();
    table.Close();
    PxDocument px;
    ASSERT_EQ(px.OpenForReading(path), 0);
    EXPECT_EQ(PX_get_num_records(px.doc), 29);
}

} // namespace
} // namespace bde

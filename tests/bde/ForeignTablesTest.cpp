// Tables written by other programs: by pxlib, and byte by byte from the format for what
// pxlib cannot write (keyed tables with several index levels and blocks chained out of
// order, formatted memos, each code page, version 3). The engine must read every value as
// its writer stored it, and as pxlib reads it; blanks are checked on the raw bytes, since
// pxlib 0.6.8 reads some blanks as values.

#include "ForeignFixtures.h"
#include "PxlibText.h"
#include "platform/bde/Table.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <fstream>
#include <functional>

namespace bde {
namespace {

using namespace fixture;
using namespace testing;

// Maps pxlib's type codes to the engine's, so that field types can be compared. An unknown code
// throws and ends the test, rather than matching some default type.
FieldType TypeOf(int pxType) {
    switch (pxType) {
    case pxfAlpha:
        return FieldType::Alpha;
    case pxfDate:
        return FieldType::Date;
    case pxfShort:
        return FieldType::Short;
    case pxfLong:
        return FieldType::Long;
    case pxfCurrency:
        return FieldType::Currency;
    case pxfNumber:
        return FieldType::Number;
    case pxfLogical:
        return FieldType::Logical;
    case pxfMemoBLOb:
        return FieldType::Memo;
    case pxfBLOb:
        return FieldType::Binary;
    case pxfFmtMemoBLOb:
        return FieldType::FormattedMemo;
    case pxfOLE:
        return FieldType::Ole;
    case pxfGraphic:
        return FieldType::Graphic;
    case pxfTime:
        return FieldType::Time;
    case pxfTimestamp:
        return FieldType::Timestamp;
    case pxfAutoInc:
        return FieldType::AutoIncrement;
    case pxfBCD:
        return FieldType::Bcd;
    case pxfBytes:
        return FieldType::Bytes;
    }
    throw std::invalid_argument("no such pxlib type");
}

// Reads the table with the engine and with pxlib and compares every value; returns the
// engine's rows.
// textCodePage: of a version 3 table, whose header has no code page word.
std::vector<std::vector<std::string>>
ReadAndCompareWithPxlib(const std::filesystem::path& db, bool hasMemoFile, int textCodePage = 437) {
    // Worked on as a copy, because replace_extension changes the path itself and db is still
    // needed.
    std::filesystem::path mb = db;
    mb.replace_extension(".MB");
    const auto px = testing::ReadWithPxlib(db, hasMemoFile ? std::optional(mb) : std::nullopt);
    EXPECT_TRUE(px.has_value()) << "pxlib cannot open " << db;
    Table table(db);
    table.Open();
    // Read in one go before the cursor loop below, so that the two ways of reading are checked
    // against each other as well as against pxlib.
    const std::vector<std::vector<std::string>> rows = table.ReadAllRows();
    // The check above does not stop the function, so this return keeps px from being used when it
    // is empty.
    if (!px)
        return rows;
    EXPECT_EQ(px->errors, std::vector<std::string>{});
    const auto& fields = table.Fields();
    EXPECT_EQ(fields.size(), px->fields.size());
    for (std::size_t f = 0; f < std::min(fields.size(), px->fields.size()); ++f) {
        EXPECT_EQ(fields[f].type, TypeOf(px->fields[f].type)) << fields[f].name;
        // The engine gives a BCD field's decimals as its size, while pxlib keeps them apart from
        // the length: 17 and 2 for Exact in the tables below.
        const int size =
            px->fields[f].type == pxfBCD ? px->fields[f].decimals : px->fields[f].length;
        // Sizes are compared just for types where the table's maker chooses them.
        const bool sized = px->fields[f].type == pxfAlpha || px->fields[f].type == pxfBytes ||
                           px->fields[f].type == pxfBCD || IsBlobType(px->fields[f].type);
        if (sized) {
            EXPECT_EQ(fields[f].size, size) << fields[f].name;
        }
    }
    EXPECT_EQ(rows.size(), px->rows.size());
    // pxlib reports 0 when the table names no code page; the caller's page then decodes the text.
    const int codePage = px->codePage ? px->codePage : textCodePage;
    std::size_t r = 0;
    // Also stops at pxlib's last row, so that a difference in row counts, already reported above,
    // does not lead to reading past its records.
    for (table.First(); !table.Eof() && r < px->rows.size(); table.Next(), ++r) {
        std::size_t offset = 0;
        for (std::size_t f = 0; f < px->fields.size(); ++f) {
            const PxField& field = px->fields[f];
            // Cuts this field's stored bytes out of the record; blanks are judged on them rather
            // than on pxlib's value.
            const std::string_view raw =
                std::string_view(px->records[r]).substr(offset, std::size_t(field.length));
            offset += std::size_t(field.length);
            SCOPED_TRACE("row " + std::to_string(r) + ", field " + field.name);
            const std::string expected = ExpectedText(field, px->rows[r][f], raw, codePage);
            EXPECT_EQ(rows[r][f], expected);
            EXPECT_EQ(table.FieldAsString(fields[f].name), expected);
            EXPECT_EQ(table.FieldIsBlank(fields[f].name), RawIsBlank(field, raw));
            // Holds no value for a blank field, so a blank stays distinct from a stored value
            // whose text is empty.
            const std::optional<std::string> bytes = table.FieldAsBytes(fields[f].name);
            EXPECT_EQ(bytes.has_value(), !RawIsBlank(field, raw));
            if (!bytes)
                continue;
            // The engine keeps the 8 bytes in front of a graphic and pxlib leaves them out: the
            // 14-byte picture of the fixtures has 6 bytes in pxlib. The min keeps substr from
            // throwing on a value shorter than 8.
            if (field.type == pxfGraphic) {
                EXPECT_EQ(bytes->substr(std::min<std::size_t>(8, bytes->size())),
                          px->rows[r][f].bytes);
            } else if (IsBlobType(field.type)) {
                EXPECT_EQ(*bytes, px->rows[r][f].bytes);
            } else {
                // Outside the BLOb types the engine must hand over the field's bytes just as
                // stored, over its whole width.
                EXPECT_EQ(*bytes, raw);
            }
        }
    }
    return rows;
}

// --- Tables written by pxlib -------------------------------------------------------------

const std::vector<PxField> PxlibFields = {
    {"Name", pxfAlpha, 20},    {"Small", pxfShort, 2},     {"Count", pxfLong, 4},
    {"Amount", pxfNumber, 8},  {"Price", pxfCurrency, 8},  {"Day", pxfDate, 4},
    {"Clock", pxfTime, 4},     {"Stamp", pxfTimestamp, 8}, {"Done", pxfLogical, 1},
    {"Serial", pxfAutoInc, 4}, {"Exact", pxfBCD, 17, 2},   {"Whole", pxfBCD, 17, 0},
    {"Raw", pxfBytes, 8},      {"Note", pxfMemoBLOb, 20},  {"Styled", pxfFmtMemoBLOb, 30},
    {"Data", pxfBLOb, 15},     {"Object", pxfOLE, 15},     {"Picture", pxfGraphic, 15},
};

// Row i: values of every kind, blanks among them; text holds the code page's own letters.
std::vector<PxInput> PxlibRow(int i, const std::string& letters) {
    // Milliseconds counted in days of 86400000, from 29 February 2024 on. A step of 3723004 is 1 h
    // 2 min 3.004 s, so row 1 is at 01:02:03.004 and odd fractions of a second get tested.
    const std::string ms = std::to_string(DayNumberOf(2024, 2, 29) * 86400000.0 + i * 3723004.0);
    // The sizes 10 and 11 sit on either side of a limit: a memo field of 20 has room for 10 bytes
    // of text in the record, so 11 is the first length that does not fit there.
    const std::size_t memoSizes[] = {5, 10, 11, 100, 2048, 3000};
    std::string memo = letters + Repeated(memoSizes[std::size_t(i) % 6], 'a');
    // The letters in front made the memo longer than planned; cutting it brings it back to the
    // exact size.
    memo.resize(memoSizes[std::size_t(i) % 6]);
    std::string binary = Repeated(std::size_t(20 + i * 50), 'A');
    // A zero byte inside the value shows up any reader that takes it for the end.
    binary[3] = '\0';
    // Odd rows take the negative amounts, the quarter seconds and True; even rows take their
    // opposites.
    const bool odd = i % 2;
    return {
        letters + " " + std::to_string(i),
        std::to_string(i * 300 - 1000),
        std::to_string(i * -123457),
        odd ? "-0.25" : std::to_string(i) + ".5",
        std::to_string(i * 1000.01),
        std::to_string(DayNumberOf(1990 + i, 1 + i % 12, 1 + i)),
        std::to_string(i * 3723000 + (odd ? 250 : 0)),
        ms,
        odd ? "1" : "0",
        std::to_string(i + 1),
        odd ? "-" + std::to_string(i) + ".05" : std::to_string(i * 1000) + ".99",
        std::to_string(i * 7) + ".", // pxlib needs the point even for no decimals
        std::string("\x01\x00\x02", 3) + std::to_string(i),
        memo,
        "{\\rtf1 " + Repeated(std::size_t(10 + i * 30), 'a') + "}",
        binary,
        Repeated(std::size_t(3 + i), 'O'),
        std::nullopt, // pxlib writes graphics as it writes other BLObs, but reads them apart
    };
}

struct PxlibCase {
    int codePage;
    std::string letters; // in that code page
};

TEST(ForeignTables, TablesPxlibWroteReadAsPxlibReadsThem) {
    const PxlibCase cases[] = {
        {1252, "Gr\xFC\xDF \x80"}, // "Grüß €"
        {852, "\xA5\x9F\xE7"},     // "ąčš"
        {437, "Caf\x82"},          // "Café"
    };
    for (const PxlibCase& c : cases) {
        SCOPED_TRACE("code page " + std::to_string(c.codePage));
        quillon::test::ScratchFolder dir;
        std::vector<std::vector<PxInput>> rows;
        for (int i = 0; i < 12; ++i)
            rows.push_back(PxlibRow(i, c.letters));
        // A default PxInput holds no value, which is how a blank is passed to the writer.
        rows.push_back(std::vector<PxInput>(PxlibFields.size())); // all blank
        // Leaves the fields blank but for a name and a memo that is given as empty text rather
        // than as no value.
        std::vector<PxInput> partly(PxlibFields.size());
        partly[0] = "only a name";
        partly[13] = "";
        // Put in at index 3, it moves the rows from 3 on down by one; row 0 stays first and the
        // blank row last, as the checks below expect.
        rows.insert(rows.begin() + 3, partly);
        testing::WriteWithPxlib(dir / "PXLIB.DB", PxlibFields, rows, c.codePage, dir / "PXLIB.MB");
        const auto read = ReadAndCompareWithPxlib(dir / "PXLIB.DB", true);
        ASSERT_EQ(read.size(), rows.size());
        EXPECT_EQ(read[0][0], FromCodePage(c.letters, c.codePage) + " 0");
        EXPECT_EQ(read[3][0], "only a name");
        EXPECT_TRUE(std::all_of(read.back().begin(), read.back().end(),
                                [](const std::string& v) { return v.empty(); }));
    }
}

// Paradox makes formatted memo, binary, OLE and graphic fields of size 0: no leader, every
// value in the memo file (a memo's size is at least 1).
TEST(ForeignTables, BlobFieldsWithoutALeaderReadAsPxlibReadsThem) {
    quillon::test::ScratchFolder dir;
    const std::vector<PxField> fields = {{"Id", pxfLong, 4},
                                         {"Styled", pxfFmtMemoBLOb, 10},
                                         {"Data", pxfBLOb, 10},
                                         {"Object", pxfOLE, 10}};
    // The lengths differ widely, 5000 bytes against the 3 of "ole", yet with a field size of 10
    // even the short value has to come from the memo file. The second row has blanks in the same
    // fields.
    const std::vector<std::vector<PxInput>> rows = {
        {"1", "{\\rtf1 formatted}", Repeated(5000, 'D'), "ole"},
        {"2", PxInput(), PxInput(), PxInput()},
    };
    testing::WriteWithPxlib(dir / "NOLEAD.DB", fields, rows, 437, dir / "NOLEAD.MB");
    const auto read = ReadAndCompareWithPxlib(dir / "NOLEAD.DB", true);
    ASSERT_EQ(read.size(), rows.size());
    EXPECT_EQ(read[0][1], "{\\rtf1 formatted}");
}

TEST(ForeignTables, AKeyedTablePxlibWroteReadsInKeyOrder) {
    quillon::test::ScratchFolder dir;
    const std::vector<PxField> fields = {
        {"Code", pxfAlpha, 8}, {"Count", pxfLong, 4}, {"Note", pxfMemoBLOb, 12}};
    std::vector<std::vector<PxInput>> rows;
    // Codes run from K1000 to K1499 and are added in that order, so the order of writing is also
    // the key order that the last checks compare with.
    for (int i = 0; i < 500; ++i) // several blocks
        rows.push_back({"K" + std::to_string(1000 + i), std::to_string(i),
                        i % 2 ? Repeated(std::size_t(i % 90), 'a') : PxInput()});
    // The final 1 asks for a key on the first field.
    testing::WriteWithPxlib(dir / "KEYED.DB", fields, rows, 437, dir / "KEYED.MB", 1);
    // Looks at the file itself first: had pxlib written a table without a key, the reads below
    // could pass and say nothing about keyed ones. The buffer starts as zeros, so after a short
    // read the check at 0x23 fails.
    std::ifstream file(dir / "KEYED.DB", std::ios::binary);
    char header[0x25] = {};
    file.read(header, sizeof header);
    ASSERT_EQ(header[0x04], 0) << "pxlib wrote no keyed table";
    ASSERT_EQ(header[0x23], 1);
    const auto read = ReadAndCompareWithPxlib(dir / "KEYED.DB", true);
    ASSERT_EQ(read.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(read[i][0], *rows[i][0]);
    Table table(dir / "KEYED.DB");
    table.Open();
    table.First();
    // Edit has to throw. If it returns, ADD_FAILURE records that; an exception other than
    // DatabaseError leaves the test and fails it too.
    try {
        table.Edit();
        ADD_FAILURE() << "a keyed table was opened for a change";
    } catch (const DatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("keyed tables are read-only here"),
                  std::string::npos)
            << error.what();
    }
}

// --- Tables built byte by byte -----------------------------------------------------------

TEST(ForeignTables, TablesBuiltFromTheFormatReadAsWritten) {
    // Checks the values twice, against pxlib inside the helper and against the fixture's own list
    // here, so a mistake shared by engine and pxlib still shows.
    for (const ByteCase& c : ByteCases()) {
        SCOPED_TRACE(c.name);
        quillon::test::ScratchFolder dir;
        WriteCase(c, dir / "BUILT.DB");
        EXPECT_EQ(ReadAndCompareWithPxlib(dir / "BUILT.DB", c.memoFile.has_value(), c.textCodePage),
                  c.expected);
        Table table(dir / "BUILT.DB");
        table.Open();
        std::vector<std::string> names;
        for (const FieldDef& field : table.Fields())
            names.push_back(field.name);
        // Names are compared here and not in the helper, because the fixture has them in UTF-8
        // while pxlib's are still in the table's code page.
        EXPECT_EQ(names, c.fieldNames);
    }
}

TEST(ForeignTables, APrimaryIndexMissingOrSpoiledChangesNothing) {
    const ByteCase keyed = KeyedWithSeveralIndexLevels();
    quillon::test::ScratchFolder dir;
    WriteCase(keyed, dir / "KEYED.DB");
    // Opens a new Table on every call, so a result cannot come from what an earlier one had
    // already read.
    const auto readAll = [&] {
        Table table(dir / "KEYED.DB");
        table.Open();
        return table.ReadAllRows();
    };
    EXPECT_EQ(readAll(), keyed.expected);
    // Replaces the good index with bytes that are none and puts a false secondary index beside it.
    // The rows must still come in the order of the block chain.
    WriteFile(dir / "KEYED.PX", std::string(5000, '\xA5'));
    WriteFile(dir / "KEYED.X02", "not an index");
    EXPECT_EQ(readAll(), keyed.expected);
    // The false .X02 stays in place, so this covers a missing primary index with a stray secondary
    // one.
    std::filesystem::remove(dir / "KEYED.PX");
    EXPECT_EQ(readAll(), keyed.expected);
}

// --- Tables we cannot read ---------------------------------------------------------------

void ExpectFailure(const std::filesystem::path& db, ErrorKind kind, const std::string& says) {
    // Opening, reading the rows and reading single fields share one try, because the fault may
    // show at any of these steps; a memo file, for one, may matter only once a memo is read.
    try {
        Table table(db);
        table.Open();
        table.ReadAllRows();
        for (table.First(); !table.Eof(); table.Next())
            for (const FieldDef& field : table.Fields())
                table.FieldAsString(field.name);
        // Reached only if nothing threw. It records a failure but does not throw, so the handler
        // below is not entered.
        ADD_FAILURE() << "read a table it should refuse";
    } catch (const DatabaseError& error) {
        const std::string text = error.what();
        EXPECT_EQ(error.Kind(), kind) << text;
        // The message must name the table's file, even where the trouble is in the memo file; says
        // then asks for the part particular to the fault.
        EXPECT_NE(text.find(db.filename().string()), std::string::npos) << text;
        EXPECT_NE(text.find(says), std::string::npos) << text;
    }
}

TEST(ForeignTables, RefusesWhatItCannotReadNamingTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::function<void(ByteCase&)> spoil;
        ErrorKind kind;
        const char* says;
    };
    const Case cases[] = {
        {"encrypted", [](ByteCase& c) { c.table.encryption = 0x12345678; }, ErrorKind::Corrupt,
         "encrypted"},
        {"encrypted version 3",
         [](ByteCase& c) {
             // Replaces the whole case, so the encryption has to be set after it or it would be
             // lost.
             c = Version3();
             c.table.encryption = 0x12345678;
         },
         ErrorKind::Corrupt, "encrypted"},
        {"unknown version", [](ByteCase& c) { c.table.version = 0x0D; }, ErrorKind::Corrupt,
         "version"},
        {"memo file missing", [](ByteCase& c) { c.memoFile.reset(); }, ErrorKind::TableMissing,
         "MB"},
        {"memo file of another table",
         [](ByteCase& c) { c.memoFile = KeyedWithSeveralIndexLevels().memoFile; },
         ErrorKind::Corrupt, "MB"},
        {"memo file cut short", [](ByteCase& c) { c.memoFile->resize(5000); }, ErrorKind::Corrupt,
         "MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so one fault never carries over into the next. It has values
        // in the memo file, which the three memo cases need: the one cut to 5000 bytes loses data,
        // as one value alone is that long.
        ByteCase fixture = EveryType();
        c.spoil(fixture);
        quillon::test::ScratchFolder dir;
        WriteCase(fixture, dir / "BAD.DB");
        ExpectFailure(dir / "BAD.DB", c.kind, c.says);
    }
}

} // namespace
} // namespace bde

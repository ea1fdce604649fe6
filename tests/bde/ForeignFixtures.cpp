/*
 * Builds tables as bytes in memory, together with the text a reader should get back from them, and
 * writes them out as sets of files. Records are joined from encoded field values; the memo writer
 * takes in a long value and hands back the bytes that stand for it in the record. The memo file's
 * bytes are therefore fetched only after the last value has gone in. Expected rows are spelled out
 * beside the records, so a change to one needs the matching change to the other.
 */
#include "ForeignFixtures.h"

#include "MemoFileWriter.h"
#include "PxlibText.h"

#include <fstream>

namespace bde::fixture {
namespace {

// The same text twice: the code page's bytes go into the table, the UTF-8 into the expected rows
// and names, so both must spell the same thing.
struct CodePageSample {
    std::uint16_t codePage;
    std::uint8_t sortOrder;
    const char* sortOrderName;
    std::string fieldName, value; // in the code page
    std::string fieldNameUtf8, valueUtf8;
};

// The e stands in a literal of its own because a hex escape takes in as many hex digits as follow
// it, and e is one. The byte 9B shows what a wrong page would do: it is ¢ in 437 and ø in 850.
const CodePageSample CodePageSamples[] = {
    {437, 0x00, "ascii",
     "Gr\x94\xE1"
     "e",
     "Caf\x82 \x9B", "Größe", "Café ¢"},
    {850, 0x00, "intl850",
     "Gr\x94\xE1"
     "e",
     "Caf\x82 \x9B", "Größe", "Café ø"},
    {852, 0x00, "czech", "\xAC\xA0stka", "\xA5\x9F\xE7\xD8", "Částka", "ąčšě"},
    {1252, 0x62, "ANSIINTL",
     "Gr\xF6\xDF"
     "e",
     "\x80 \xE9\xFF", "Größe", "€ éÿ"},
};

ByteCase InCodePage(const CodePageSample& s) {
    ByteCase c;
    c.name = "code page " + std::to_string(s.codePage);
    c.table.version = 0x09;
    c.table.codePage = s.codePage;
    c.textCodePage = s.codePage;
    c.table.sortOrder = s.sortOrder;
    c.table.sortOrderName = s.sortOrderName;
    // The widths 20 and 14 come back in AlphaBytes and mb.Add below and must agree with them, or
    // later fields would be read from the wrong place.
    c.table.fields = {{s.fieldName, AlphaCode, 20}, {"Memo", MemoCode, 14}};
    MemoFileWriter mb;
    const std::string longText = s.value + " " + s.value + " " + s.value;
    // The memos come in two lengths: for code page 437 the value has 6 bytes, and three of them
    // with two spaces have 20, more than the field's width of 14.
    c.table.records = {AlphaBytes(s.value, 20) + mb.Add(s.value, 14),
                       AlphaBytes("", 20) + mb.Add(longText, 14)};
    c.expected = {{s.valueUtf8, s.valueUtf8},
                  {"", s.valueUtf8 + " " + s.valueUtf8 + " " + s.valueUtf8}};
    c.memoFile = mb.Bytes();
    c.fieldNames = {s.fieldNameUtf8, "Memo"};
    return c;
}

} // namespace

std::string Repeated(std::size_t size, char seed) {
    std::string text(size, ' ');
    // Size 28 from 'a' gives a to z, then a and b.
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(seed + i % 26);
    return text;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps a byte 0x0A from becoming two bytes on Windows. A file already there is
    // replaced, which the test that spoils an index relies on.
    std::ofstream(path, std::ios::binary) << bytes;
}

ByteCase KeyedWithSeveralIndexLevels() {
    ByteCase c;
    c.name = "keyed, blocks out of order";
    c.table.fields = {{"Code", AlphaCode, 100}, {"Seq", LongCode, 4}, {"Note", MemoCode, 20}};
    c.table.keyFields = 1;
    // A record takes 100 + 4 + 20 = 124 bytes: eight make 992, and a ninth would pass the 1024 of
    // the block.
    c.table.blockSizeKb = 1; // 8 records a block at most
    MemoFileWriter mb;
    const int rows = 400;
    for (int i = 0; i < rows; ++i) {
        // Starting at 10000 gives the codes the same number of digits, so K10000 to K10399 are in
        // key order as text too.
        const std::string code = "K" + std::to_string(10000 + i);
        // Every third note has 30 to 429 characters, too many for the 20 bytes in the record; the
        // others, such as "note 1", are short.
        const std::string note = i % 3 ? "note " + std::to_string(i) : Repeated(30 + i, 'a');
        c.table.records.push_back(AlphaBytes(code, 100) + LongBytes(i) + mb.Add(note, 20));
        c.expected.push_back({code, std::to_string(i), note});
    }
    // Blocks part full, as splits leave them, chained out of block-number order.
    for (int left = rows, i = 0; left > 0; ++i) {
        // Gives 1, 6, 3, 8, 5, 2, 7, 4 and starts over, 36 rows a round. After eleven rounds 4
        // rows are left, which go as 1 and 3, so there are 90 blocks.
        const int n = std::min(left, 1 + i * 5 % 8);
        c.table.recordsPerBlock.push_back(n);
        left -= n;
    }
    // Has to come after the loop, as it needs the final count of blocks.
    c.table.blockNumbers =
        ShuffledBlockNumbers(static_cast<int>(c.table.recordsPerBlock.size()), 7);
    c.memoFile = mb.Bytes();
    c.fieldNames = {"Code", "Seq", "Note"};
    return c;
}

ByteCase EveryType() {
    ByteCase c;
    c.name = "every type";
    // For the two BCD fields the size is the number of decimals; their values take 17 bytes
    // whatever it is, as the row of blanks shows.
    c.table.fields = {
        {"Name", AlphaCode, 10},
        {"Small", ShortCode, 2},
        {"Count", LongCode, 4},
        {"Amount", NumberCode, 8},
        {"Price", CurrencyCode, 8},
        {"Day", DateCode, 4},
        {"Clock", TimeCode, 4},
        {"Stamp", TimestampCode, 8},
        {"Done", LogicalCode, 1},
        {"Serial", AutoIncrementCode, 4},
        {"Exact", BcdCode, 4},
        {"Whole", BcdCode, 0},
        {"Raw", BytesCode, 4},
        {"Note", MemoCode, 11},
        {"Styled", FormattedMemoCode, 20},
        {"Data", BinaryCode, 11},
        {"Picture", GraphicCode, 11},
        {"Object", OleCode, 11},
    };
    MemoFileWriter mb;
    const std::string rtf = "{\\rtf1\\ansi {\\b bold} text of a formatted memo}";
    // The length of 8 is given because a plain literal would end at its first zero byte. With the
    // six bytes from BM on, the value has the 14 bytes that the expected text states.
    const std::string picture = std::string("\0\0\0\0\x06\0\0\0", 8) + "BM\x01\x02\x03\x04";
    // Values follow one another in the order and widths of the field list, so a field added or
    // resized there must change in all three rows.
    c.table.records = {
        AlphaBytes("first", 10) + ShortBytes(-5) + LongBytes(2147483647) + NumberBytes(1.5) +
            NumberBytes(1234567.89) + DateBytes(1996, 5, 4) + TimeBytes(13, 5, 9) +
            TimestampBytes(2001, 12, 31, 23, 59, 59, 250) + LogicalBytes(true) + LongBytes(1) +
            BcdBytes("12.34", 4) + BcdBytes("7", 0) + std::string("\x01\x00\xFF\x00", 4) +
            mb.Add("a", 11) + mb.Add(rtf, 20) + mb.Add(std::string(5000, '\x7F'), 11) +
            mb.Add(picture, 11, BlobPlace::OwnBlock) + mb.Add("OLE", 11),
        AlphaBytes("second", 10) + ShortBytes(0) + LongBytes(-1) + NumberBytes(-0.25) +
            NumberBytes(0) + DateBytes(1, 1, 1) + TimeBytes(0, 0, 0, 250) +
            TimestampBytes(1970, 1, 1, 0, 0, 0) + LogicalBytes(false) + LongBytes(2) +
            BcdBytes("-0.5", 4) + BcdBytes("-123456789012345678901234567890", 0) +
            std::string("\x00\x00\x00\x01", 4) + mb.Add(std::string(40, 'n'), 11) +
            mb.Add("{\\rtf1 x}", 20) + mb.Add("bin", 11) + mb.Add("", 11) + mb.Add("", 11),
        AlphaBytes("blanks", 10) + Blank(2) + Blank(4) + Blank(8) + Blank(8) + Blank(4) + Blank(4) +
            Blank(8) + Blank(1) + Blank(4) + Blank(17) + Blank(17) + Blank(4) + mb.Add("", 11) +
            mb.Add("", 20) + mb.Add("", 11) + mb.Add("", 11) + mb.Add("", 11),
    };
    // These are text forms, not stored ones: 12.34 in a field of four decimals reads 12.3400, and
    // milliseconds show only when there are some. A stored 0 reads as "0", a blank as empty text.
    c.expected = {
        {"first", "-5", "2147483647", "1.5", "1234567.89", "1996-05-04", "13:05:09",
         "2001-12-31 23:59:59.250", "True", "1", "12.3400", "7", "<4 bytes>", "a", rtf,
         "<5000 bytes>", "<14 bytes>", "<3 bytes>"},
        {"second", "0", "-1", "-0.25", "0", "0001-01-01", "00:00:00.250", "1970-01-01 00:00:00",
         "False", "2", "-0.5000", "-123456789012345678901234567890", "<4 bytes>",
         std::string(40, 'n'), "{\\rtf1 x}", "<3 bytes>", "", ""},
        {"blanks", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
    c.memoFile = mb.Bytes();
    for (const FixtureField& f : c.table.fields)
        c.fieldNames.push_back(f.name);
    return c;
}

ByteCase Version3() {
    ByteCase c;
    c.name = "version 3";
    c.table.version = 3;
    c.table.sortOrderName = "intl850";
    c.textCodePage = 850;
    c.table.fields = {{"Name", AlphaCode, 12},
                      {"Amount", NumberCode, 8},
                      {"Price", CurrencyCode, 8},
                      {"Day", DateCode, 4},
                      {"Small", ShortCode, 2}};
    for (int i = 0; i < 30; ++i) {
        // The bytes 82 and 9B are é and ø in code page 850. Small runs from -15 to 14, so it takes
        // in negative values, zero and positive ones.
        c.table.records.push_back(AlphaBytes("r\x82\x9B" + std::to_string(i), 12) +
                                  NumberBytes(i / 4.0) + NumberBytes(i * 2.5) +
                                  DateBytes(1988, 1 + i % 12, 28) +
                                  ShortBytes(static_cast<std::int16_t>(i - 15)));
        // Pads the month to two digits: for i = 3, 101 + 3 is 104, and dropping the first digit
        // leaves 04.
        const std::string month = std::to_string(101 + i % 12).substr(1);
        c.expected.push_back({"réø" + std::to_string(i), testing::NumberText(i / 4.0),
                              testing::NumberText(i * 2.5), "1988-" + month + "-28",
                              std::to_string(i - 15)});
    }
    c.fieldNames = {"Name", "Amount", "Price", "Day", "Small"};
    return c;
}

std::vector<ByteCase> InEachCodePage() {
    std::vector<ByteCase> cases;
    for (const CodePageSample& s : CodePageSamples)
        cases.push_back(InCodePage(s));
    return cases;
}

std::vector<ByteCase> ByteCases() {
    std::vector<ByteCase> cases = {KeyedWithSeveralIndexLevels(), EveryType(), Version3()};
    // The temporary list lives until the loop ends, so its cases can be moved out rather than
    // copied.
    for (ByteCase& c : InEachCodePage())
        cases.push_back(std::move(c));
    return cases;
}

// Writes only the files the case calls for: without memoFile there is no .MB, which the test of a
// missing memo file relies on. The path is copied each time because replace_extension changes it
// in place.
void WriteCase(const ByteCase& c, const std::filesystem::path& db) {
    WriteFile(db, DbFile(c.table));
    if (c.memoFile) {
        std::filesystem::path mb = db;
        WriteFile(mb.replace_extension(".MB"), *c.memoFile);
    }
    if (c.table.keyFields) {
        std::filesystem::path px = db;
        WriteFile(px.replace_extension(".PX"), PxFile(c.table));
    }
}

} // namespace bde::fixture

// Truncated, garbage and hostile table files give a DatabaseError naming the table and
// the fault: never a crash, never a read outside the file, never an endless block chain.

#include "TableHelpers.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <tuple>

namespace bde {
namespace {

using Bytes = std::string;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller opens it again.
void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Stores the low byte first: 0x1234 becomes 34 12. The string must already reach past at + 1,
// since nothing here grows it.
void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

// The link table with 20 rows: header 0x800 bytes, blocks of 4 KB holding 12 rows each.
constexpr std::size_t Block1 = 0x800, Block2 = 0x1800;

struct Corruption {
    const char* name;
    // Edits a copy of the good file in place and may also shorten it.
    std::function<void(Bytes&)> apply;
    const char* expected; // part of the message
    // The entries below leave this out, so they all expect Corrupt.
    ErrorKind kind = ErrorKind::Corrupt;
};

// Field edits hit the first field, an alpha, with its type at 0x78 and its size at 0x79. The word
// at Block1 + 4 is the offset of the block's last record, so 12 rows of 335 bytes store 11 * 335 =
// 3685. 7 is no multiple of 335, 12 * 335 would mean a thirteenth row that 4 KB cannot hold, and
// -2 * 335 lies below the -335 of an empty block.
const Corruption Corruptions[] = {
    {"empty file", [](Bytes& b) { b.clear(); }, "too short to be a table (0 bytes)"},
    {"cut inside the fixed header", [](Bytes& b) { b.resize(0x40); }, "too short"},
    {"cut inside the field list", [](Bytes& b) { b.resize(0x100); }, "header size 2048"},
    {"cut inside a block", [](Bytes& b) { b.resize(Block1 + 100); }, "block 1 is cut off"},
    {"cut before the second block", [](Bytes& b) { b.resize(Block2 + 2); }, "block 2 lies past"},
    {"garbage",
     [](Bytes& b) {
         // The fixed seed gives the same garbage on each run. The expected text is just the
         // prefix, because the bytes decide which check fails first.
         std::mt19937 random(7);
         for (char& c : b)
             c = char(random());
     },
     "Table "},
    {"record size off", [](Bytes& b) { Put16(b, 0x00, 334); }, "record size 334"},
    {"header size past the file", [](Bytes& b) { Put16(b, 0x02, 0xFFFF); }, "header size 65535"},
    {"header size inside the fixed part", [](Bytes& b) { Put16(b, 0x02, 0x10); }, "header size 16"},
    {"index file", [](Bytes& b) { b[0x04] = 1; }, "no data table (file type 1)"},
    {"secondary index file", [](Bytes& b) { b[0x04] = 3; }, "no data table (file type 3)"},
    {"block size 0", [](Bytes& b) { b[0x05] = 0; }, "block size of 0 KB"},
    {"block size 64", [](Bytes& b) { b[0x05] = 64; }, "block size of 64 KB"},
    {"record count too high", [](Bytes& b) { b[0x06] = 21; },
     "counts 21 records but its blocks hold 20"},
    {"no fields", [](Bytes& b) { Put16(b, 0x21, 0); }, "field count 0"},
    {"fields past the header", [](Bytes& b) { Put16(b, 0x21, 255); }, "does not read"},
    {"unknown version", [](Bytes& b) { b[0x39] = 0x20; }, "version byte 0x20"},
    {"encrypted", [](Bytes& b) { b[0x5C] = 1; }, "the table is encrypted"},
    {"version 3 encrypted",
     [](Bytes& b) {
         // Both edits are needed: with version byte 3 the mark of encryption is expected in the
         // word at 0x25, not at 0x5C as in the entry above.
         b[0x39] = 3;
         Put16(b, 0x25, 0x1234);
     },
     "the table is encrypted"},
    {"unknown type", [](Bytes& b) { b[0x78] = 0x07; },
     "type 0x07, which this engine does not read"},
    {"memo of no leader", [](Bytes& b) { b[0x78] = 0x0C, b[0x79] = 10; }, "impossible size 10"},
    {"bcd of 33 decimals",
     [](Bytes& b) {
         // The size byte of a BCD field holds its decimals. The value has 32 digits, so 33 is the
         // first count that cannot fit.
         b[0x78] = 0x17;
         b[0x79] = 33;
     },
     "impossible size 33"},
    {"alpha of size 0", [](Bytes& b) { b[0x79] = 0; }, "impossible size 0"},
    {"short of size 3",
     [](Bytes& b) {
         // The type has to change along with the size, since 3 would be a fine size for the alpha
         // field that stands here.
         b[0x78] = 0x03;
         b[0x79] = 3;
     },
     "impossible size 3"},
    {"field names never end",
     [](Bytes& b) { std::fill(b.begin() + 0xE3, b.begin() + Block1, 'A'); },
     "cut off in its field names"},
    {"chain past the file", [](Bytes& b) { Put16(b, 0x0E, 9); },
     "points to block 9 of a file of 2"},
    {"chain loops on itself", [](Bytes& b) { Put16(b, Block1, 1); }, "runs in a circle at block 1"},
    {"chain loops back", [](Bytes& b) { Put16(b, Block2, 1); }, "runs in a circle at block 1"},
    {"data size not whole records", [](Bytes& b) { Put16(b, Block1 + 4, 7); }, "impossible amount"},
    {"data size beyond the block", [](Bytes& b) { Put16(b, Block1 + 4, 12 * 335); },
     "impossible amount"},
    {"data size below empty", [](Bytes& b) { Put16(b, Block1 + 4, unsigned(-2 * 335) & 0xFFFF); },
     "impossible amount"},
};

TEST(CorruptFile, EveryFaultGivesAnErrorNamingTheTableAndTheFault) {
    quillon::test::ScratchFolder dir;
    const auto good = dir / "GOOD.DB";
    {
        // The inner scope destroys the table before its file is read back as the pattern for the
        // bad copies.
        Table table(good);
        table.Create(testing::LinkTableFields());
        table.Open();
        for (int i = 0; i < 20; ++i)
            testing::AppendRow(table, {{"Property", "row" + std::to_string(i)}});
    }
    const Bytes original = ReadFile(good);
    // The offsets in Corruptions hold only for this layout: 0x1800 + 4096 = 10240 bytes, with 12
    // rows in the first block and 8 in the second. If the link table's fields change, stop here
    // rather than corrupt the wrong bytes.
    ASSERT_EQ(original.size(), Block2 + 4096);
    const auto bad = dir / "BAD.DB";
    for (const Corruption& corruption : Corruptions) {
        SCOPED_TRACE(corruption.name);
        // A fresh copy per entry keeps one fault from hiding the next.
        Bytes bytes = original;
        corruption.apply(bytes);
        WriteFile(bad, bytes);
        // The second argument is the name that messages must show in place of the scratch path,
        // which keeps the expected prefix fixed.
        Table table(bad, "C:\\DATA\\BAD.DB");
        try {
            table.Open();
            // Records the failure without leaving the loop, so the remaining entries still run.
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            const std::string message = error.what();
            // rfind with position 0 can match only at the start, so this checks a prefix.
            EXPECT_EQ(message.rfind("Table C:\\DATA\\BAD.DB: ", 0), 0u) << message;
            EXPECT_NE(message.find(corruption.expected), std::string::npos) << message;
            EXPECT_EQ(ErrorKindName(error.Kind()), ErrorKindName(corruption.kind));
        }
        EXPECT_FALSE(table.IsOpen());
        EXPECT_EQ(ReadFile(bad), bytes) << "a failed open changed the file";
    }
    // A failed open leaves no lock behind.
    Table(bad).Create(testing::LinkTableFields());
}

// First() must notice the new content instead of serving rows it read earlier, and a Post() that
// fails must leave the file as it found it.
TEST(CorruptFile, AFileThatGoesBadWhileOpenFailsTheNextOperation) {
    quillon::test::ScratchFolder dir;
    const auto path = dir / "T.DB";
    Table table(path);
    table.Create(testing::LinkTableFields());
    table.Open();
    testing::AppendRow(table, {{"Property", "x"}});
    // Overwrites the file behind the open table's back, without going through the engine.
    WriteFile(path, "not a table");
    EXPECT_THROW(table.First(), DatabaseError);
    // Append and the field change are expected to pass; the fault has to surface in Post, which
    // needs the file.
    table.Append();
    table.SetFieldAsString("Property", "y");
    EXPECT_THROW(table.Post(), DatabaseError);
    EXPECT_EQ(ReadFile(path), "not a table");
}

TEST(CorruptFile, NotATableFile) {
    quillon::test::ScratchFolder dir;
    // A missing file and a missing directory share one kind and differ only in their message,
    // while a directory in the table's place counts as Corrupt.
    const std::tuple<std::filesystem::path, const char*, ErrorKind> cases[] = {
        {dir / "MISSING.DB", "the table does not exist", ErrorKind::TableMissing},
        {dir / "NOWHERE" / "T.DB", "its directory does not exist", ErrorKind::TableMissing},
        {dir.Path(), "it is a directory, not a table file", ErrorKind::Corrupt},
    };
    for (const auto& [path, expected, kind] : cases) {
        SCOPED_TRACE(path.string());
        Table table(path);
        try {
            table.Open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
            EXPECT_EQ(error.Kind(), kind);
        }
    }
}

} // namespace
} // namespace bde

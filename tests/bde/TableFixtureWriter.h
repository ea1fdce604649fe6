#pragma once
// Writes table files (.DB) and primary indexes (.PX) byte by byte from the format's facts
// (/work/shared/PARADOX-FORMAT.md), for what no other writer at hand makes: keyed tables
// whose blocks are chained out of block-number order, indexes of several levels, every
// field type, any code page and file version, encrypted tables. Values are given as the
// fields' raw bytes, made with the encoders below.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bde::fixture {

// The field type codes of the format.
enum TypeCode : std::uint8_t {
    AlphaCode = 0x01,
    DateCode = 0x02,
    ShortCode = 0x03,
    LongCode = 0x04,
    CurrencyCode = 0x05,
    NumberCode = 0x06,
    LogicalCode = 0x09,
    MemoCode = 0x0C,
    BinaryCode = 0x0D,
    FormattedMemoCode = 0x0E,
    OleCode = 0x0F,
    GraphicCode = 0x10,
    TimeCode = 0x14,
    TimestampCode = 0x15,
    AutoIncrementCode = 0x16,
    BcdCode = 0x17,
    BytesCode = 0x18,
};

struct FixtureField {
    std::string name; // bytes in the table's code page
    std::uint8_t type = AlphaCode;
    std::uint8_t size = 0; // the header's size byte (BCD: its decimals)
};

// The bytes a field takes in a record (17 for BCD, else its size byte).
int RecordBytes(const FixtureField& field);

struct FixtureTable {
    std::vector<FixtureField> fields;
    std::vector<std::string> records; // raw records in row order (key order when keyed)
    int keyFields = 0;                // 0: unkeyed (file type 2); n: keyed on the first n
    std::uint8_t version = 0x0C;      // file version byte: 3 (3.0), 4 (3.5), 9 (4.x), 0x0B, 0x0C
    std::uint16_t codePage = 437;     // at 0x6A; version 3 and 3.5 tables have no place for it
    std::uint8_t sortOrder = 0x00;
    std::string sortOrderName = "ascii";
    int blockSizeKb = 2;
    // Records in each data block, in chain order; empty: every block full.
    std::vector<int> recordsPerBlock;
    // The block number of each data block, in chain order; empty: 1, 2, 3...
    std::vector<int> blockNumbers;
    std::uint32_t encryption = 0; // non-zero: an encrypted table's mark
    std::string tableName = "FIXTURE.DB";
};

std::string DbFile(const FixtureTable& table);

// The primary index of a keyed table: one entry per data block (its first key, block
// number, record count) at level 1, and as many levels above as it takes to reach one
// root block, each level packed into blocks of indexBlockSizeKb.
std::string PxFile(const FixtureTable& table, int indexBlockSizeKb = 1);
// The levels PxFile makes for the table.
int IndexLevels(const FixtureTable& table, int indexBlockSizeKb = 1);

// 1..count in an order far from ascending, the same for the same seed.
std::vector<int> ShuffledBlockNumbers(int count, unsigned seed);

// Field encoders: the bytes of one value. A blank is all zeros (Blank).
std::string Blank(int size);
std::string AlphaBytes(std::string_view bytes, int size); // NUL-padded, cut to size
std::string ShortBytes(std::int16_t value);
std::string LongBytes(std::int32_t value); // also autoincrement
std::string NumberBytes(double value);     // also currency
std::string LogicalBytes(bool value);
std::string DateBytes(int year, int month, int day);
std::string TimeBytes(int hours, int minutes, int seconds, int milliseconds = 0);
std::string TimestampBytes(int year, int month, int day, int hours, int minutes, int seconds,
                           int milliseconds = 0);
// decimal: "-12.5", "7"; the field's decimals 0-32.
std::string BcdBytes(std::string_view decimal, int decimals);

// Paradox day numbers: 0001-01-01 is day 1.
std::int32_t DayNumberOf(int year, int month, int day);

} // namespace bde::fixture

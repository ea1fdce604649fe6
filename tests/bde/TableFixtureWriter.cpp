/*
 * Builds table files and their primary index files as byte strings in memory. DbFile splits a
 * table's records into blocks and PxFile builds a tree of index entries over the same split; both
 * pass a BlockFile to Format, the one place that lays out header, block chain and record bytes.
 * The value encoders at the end yield the field bytes from which a caller assembles records. Both
 * files derive blocks and block numbers through DataBlocks and NumbersOf, so an index matches its
 * data file only when both come from the same FixtureTable. Input that does not fit the layout
 * mostly surfaces as std::invalid_argument.
 */
#include "TableFixtureWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <random>
#include <stdexcept>

namespace bde::fixture {
namespace {

// Field descriptors start here when a file has no data header, and at DataHeaderEnd when it has
// one.
constexpr std::size_t FixedHeaderEnd = 0x58;
constexpr std::size_t DataHeaderEnd = 0x78;
// Three 2-byte values open each block: next block, previous block, and the offset of the last
// record.
constexpr std::size_t BlockHeaderSize = 6;

// Writes in place and never grows the string, so the range must already exist. Bits above the
// requested bytes are dropped, which means a 2-byte slot keeps only values up to 65535.
void PutLe(std::string& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + std::size_t(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
}

// Fills from the last byte backwards, so the most significant byte comes first and encoded values
// compare bytewise in numeric order once their sign is adjusted.
std::string BigEndian(std::uint64_t value, int bytes) {
    std::string out(std::size_t(bytes), '\0');
    for (int i = bytes - 1; i >= 0; --i, value >>= 8)
        out[std::size_t(i)] = static_cast<char>(value & 0xFF);
    return out;
}

std::size_t RecordSize(const std::vector<FixtureField>& fields) {
    std::size_t size = 0;
    for (const FixtureField& field : fields)
        size += std::size_t(RecordBytes(field));
    return size;
}

// A file of the .DB layout: a header naming fields, then blocks of records, each block a
// run of records in the order given, the blocks chained in the order given.
struct BlockFile {
    std::uint8_t fileType;
    std::vector<FixtureField> fields;
    std::vector<std::vector<std::string>> blocks; // records of each block, in chain order
    std::vector<int> blockNumbers;                // of each block, in chain order
    // Format copies this into the header without counting the blocks, so whoever fills the struct
    // must set it.
    std::size_t records = 0;
    int keyFields = 0;
    int indexRoot = 0, indexLevels = 0;
    std::size_t trailer = 0; // record bytes after the fields (an index entry's block numbers)
};

// Computes all offsets first, allocates the whole file as zeros, then overwrites only what differs
// from zero. Name terminators, header padding and blocks that no number refers to rely on that
// zero fill.
std::string Format(const FixtureTable& table, const BlockFile& file) {
    // Primary indexes (type 1) and some secondary ones have no data header.
    const bool dataHeader = table.version >= 5 && (file.fileType == 0 || file.fileType == 2 ||
                                                   file.fileType == 3 || file.fileType == 5);
    const std::size_t fieldInfo = dataHeader ? DataHeaderEnd : FixedHeaderEnd;
    const std::size_t numFields = file.fields.size();
    const std::size_t nameRoom = table.version >= 0x0C ? 261 : 79;
    // Two descriptor bytes per field come first, then 4 bytes and another 4 per field that stay
    // zero, then the table name. With one field and a data header, the descriptors start at 120,
    // this offset is 122 and the name sits at 130.
    const std::size_t tableNamePtr = fieldInfo + numFields * 2;
    const std::size_t tableNameAt = tableNamePtr + 4 + numFields * 4;
    std::size_t end = tableNameAt + nameRoom;
    for (const FixtureField& field : file.fields)
        end += field.name.size() + 1;
    end += numFields * 2 + table.sortOrderName.size() + 1;
    // Rounds up to a multiple of 2048, so an end of 212 gives 2048 and an end of 2049 gives 4096.
    const std::size_t headerSize = (end + 0x7FF) / 0x800 * 0x800;
    const std::size_t blockSize = std::size_t(table.blockSizeKb) * 1024;
    const std::size_t recordSize = RecordSize(file.fields) + file.trailer;
    const int blocks = static_cast<int>(file.blocks.size());
    // The file extends to the highest block number, not the number of blocks: blocks numbered 1
    // and 5 still take the space of five.
    const int highest = file.blockNumbers.empty()
                            ? 0
                            : *std::max_element(file.blockNumbers.begin(), file.blockNumbers.end());

    std::string out(headerSize + std::size_t(highest) * blockSize, '\0');
    PutLe(out, 0x00, static_cast<std::uint32_t>(recordSize), 2);
    PutLe(out, 0x02, static_cast<std::uint32_t>(headerSize), 2);
    out[0x04] = static_cast<char>(file.fileType);
    out[0x05] = static_cast<char>(table.blockSizeKb);
    PutLe(out, 0x06, static_cast<std::uint32_t>(file.records), 4);
    PutLe(out, 0x0A, static_cast<std::uint32_t>(highest), 2);
    PutLe(out, 0x0C, static_cast<std::uint32_t>(highest), 2);
    // First and last follow chain order, not file order. For numbers 3, 1, 2 the first is 3, the
    // last is 2 and the highest is 3.
    PutLe(out, 0x0E, blocks ? static_cast<std::uint32_t>(file.blockNumbers.front()) : 0, 2);
    PutLe(out, 0x10, blocks ? static_cast<std::uint32_t>(file.blockNumbers.back()) : 0, 2);
    PutLe(out, 0x1E, static_cast<std::uint32_t>(file.indexRoot), 2);
    out[0x20] = static_cast<char>(file.indexLevels);
    PutLe(out, 0x21, static_cast<std::uint32_t>(numFields), 2);
    PutLe(out, 0x23, static_cast<std::uint32_t>(file.keyFields), 2);
    // The encryption value has two possible homes: here when there is no data header, otherwise at
    // 0x5C, with a fixed marker taking this slot.
    PutLe(out, 0x25, dataHeader ? 0xFF00FF00u : table.encryption, 4);
    out[0x29] = static_cast<char>(table.sortOrder);
    out[0x2D] = 2;
    out[0x2E] = 1;
    PutLe(out, 0x30, static_cast<std::uint32_t>(tableNamePtr), 4);
    PutLe(out, 0x34, static_cast<std::uint32_t>(fieldInfo), 4);
    out[0x39] = static_cast<char>(table.version);
    PutLe(out, 0x3A, static_cast<std::uint32_t>(highest), 2);
    out[0x3E] = 0x1F;
    out[0x3F] = 0x0F;
    out[0x56] = 0x20;
    if (dataHeader) {
        PutLe(out, 0x58, 0x0100u | table.version, 2);
        PutLe(out, 0x5A, 0x0100u | table.version, 2);
        PutLe(out, 0x5C, table.encryption, 4);
        PutLe(out, 0x64, static_cast<std::uint32_t>(numFields + 1), 2);
        PutLe(out, 0x6A, table.codePage, 2);
        out[0x6C] = out[0x6D] = 1;
    }
    std::size_t at = fieldInfo;
    for (const FixtureField& field : file.fields) {
        out[at++] = static_cast<char>(field.type);
        out[at++] = static_cast<char>(field.size);
    }
    out.replace(tableNameAt, std::min(table.tableName.size(), nameRoom - 1), table.tableName);
    at = tableNameAt + nameRoom;
    for (const FixtureField& field : file.fields) {
        out.replace(at, field.name.size(), field.name);
        at += field.name.size() + 1;
    }
    for (std::size_t i = 1; i <= numFields; ++i, at += 2)
        PutLe(out, at, static_cast<std::uint32_t>(i), 2);
    out.replace(at, table.sortOrderName.size(), table.sortOrderName);

    for (int i = 0; i < blocks; ++i) {
        const auto& records = file.blocks[std::size_t(i)];
        // Block numbers count from 1, so block 1 begins right after the header. Chain position i
        // decides only the links; the number decides the place in the file.
        const std::size_t start =
            headerSize + std::size_t(file.blockNumbers[std::size_t(i)] - 1) * blockSize;
        if (BlockHeaderSize + records.size() * recordSize > blockSize)
            throw std::invalid_argument("more records than a block holds");
        PutLe(out, start,
              i + 1 < blocks ? static_cast<std::uint32_t>(file.blockNumbers[std::size_t(i + 1)])
                             : 0,
              2);
        PutLe(out, start + 2,
              i > 0 ? static_cast<std::uint32_t>(file.blockNumbers[std::size_t(i - 1)]) : 0, 2);
        // Stores where the last record starts relative to the first, not a count: three records of
        // 100 bytes give 200, and a single record gives 0. The signed arithmetic would turn an
        // empty block into minus one record size, masked to 16 bits, though neither caller
        // produces one.
        PutLe(out, start + 4,
              static_cast<std::uint32_t>((static_cast<int>(records.size()) - 1) *
                                         static_cast<int>(recordSize)) &
                  0xFFFF,
              2);
        for (std::size_t r = 0; r < records.size(); ++r) {
            // A size mismatch must be caught before the replace, which would otherwise change the
            // string's length and shift everything behind it.
            if (records[r].size() != recordSize)
                throw std::invalid_argument("a record of the wrong size");
            out.replace(start + BlockHeaderSize + r * recordSize, recordSize, records[r]);
        }
    }
    return out;
}

// Uses the caller's recordsPerBlock when given, otherwise fills each block before starting the
// next. A 2 KB block with 100-byte records holds (2048 - 6) / 100 = 20, so 45 records become 20,
// 20 and 5. Given counts must each be at least 1 and add up to exactly the number of records;
// whether they fit a block is checked later, in Format.
std::vector<std::vector<std::string>> DataBlocks(const FixtureTable& table) {
    const std::size_t perBlock =
        (std::size_t(table.blockSizeKb) * 1024 - BlockHeaderSize) / RecordSize(table.fields);
    std::vector<int> counts = table.recordsPerBlock;
    if (counts.empty())
        for (std::size_t left = table.records.size(); left > 0; left -= std::min(left, perBlock))
            counts.push_back(static_cast<int>(std::min(left, perBlock)));
    std::vector<std::vector<std::string>> blocks;
    std::size_t next = 0;
    for (int count : counts) {
        if (count < 1 || next + std::size_t(count) > table.records.size())
            throw std::invalid_argument("block counts that do not fit the records");
        blocks.emplace_back(table.records.begin() + std::ptrdiff_t(next),
                            table.records.begin() + std::ptrdiff_t(next) + count);
        next += std::size_t(count);
    }
    if (next != table.records.size())
        throw std::invalid_argument("block counts that do not cover the records");
    return blocks;
}

// An empty list means blocks numbered 1, 2, 3 and so on in chain order. A given list is checked
// for length only; its numbers must be distinct and at least 1, because Format turns each into a
// file position.
std::vector<int> NumbersOf(const std::vector<int>& given, std::size_t blocks) {
    if (given.empty()) {
        std::vector<int> numbers(blocks);
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }
    if (given.size() != blocks)
        throw std::invalid_argument("a block number for each block");
    return given;
}

} // namespace

int RecordBytes(const FixtureField& field) {
    // A BCD field takes 17 bytes whatever its size says, matching what BcdBytes returns.
    return field.type == BcdCode ? 17 : field.size;
}

std::string DbFile(const FixtureTable& table) {
    // Type 0 marks a keyed table and type 2 one without a key; Format gives both a data header
    // from version 5 on.
    BlockFile file{table.keyFields ? std::uint8_t(0) : std::uint8_t(2),
                   table.fields,
                   {},
                   {},
                   0,
                   table.keyFields,
                   0,
                   0};
    file.blocks = DataBlocks(table);
    file.blockNumbers = NumbersOf(table.blockNumbers, file.blocks.size());
    file.records = table.records.size();
    return Format(table, file);
}

namespace {

// Every level of the index, from level 1 up to the root's.
std::vector<std::vector<std::vector<std::string>>>
IndexBlocks(const FixtureTable& table, int indexBlockSizeKb, std::size_t& entrySize) {
    if (table.keyFields < 1)
        throw std::invalid_argument("a primary index needs a keyed table");
    std::size_t keySize = 0;
    for (int i = 0; i < table.keyFields; ++i)
        keySize += std::size_t(RecordBytes(table.fields[std::size_t(i)]));
    // An entry is the key followed by three 2-byte values: block number, record count and a zero.
    // PxFile repeats this 6 as the trailer, and the two must agree or Format rejects the entries.
    entrySize = keySize + 6;
    const std::size_t perBlock =
        (std::size_t(indexBlockSizeKb) * 1024 - BlockHeaderSize) / entrySize;
    // With one entry per block, a level would have as many blocks as the level beneath it, and the
    // loop below would never narrow to a root.
    if (perBlock < 2)
        throw std::invalid_argument("index blocks too small for two entries");
    const auto dataBlocks = DataBlocks(table);
    const auto numbers = NumbersOf(table.blockNumbers, dataBlocks.size());
    const auto entry = [&](const std::string& firstKey, int block, int count) {
        // Takes the key as the leading bytes of the record, which works because the key fields are
        // the first fields of the table. The same cut works on an index entry, since that also
        // starts with its key.
        return firstKey.substr(0, keySize) + ShortBytes(static_cast<std::int16_t>(block)) +
               ShortBytes(static_cast<std::int16_t>(count)) + ShortBytes(0);
    };
    std::vector<std::string> entries;
    std::vector<int> counts;
    for (std::size_t i = 0; i < dataBlocks.size(); ++i) {
        entries.push_back(
            entry(dataBlocks[i].front(), numbers[i], static_cast<int>(dataBlocks[i].size())));
        counts.push_back(static_cast<int>(dataBlocks[i].size()));
    }
    // Levels from 1 up; the block numbers of level n are known once the levels above are
    // counted, so entries of upper levels first name a level-relative block, fixed below.
    std::vector<std::vector<std::vector<std::string>>> levels;
    std::vector<std::vector<int>> levelCounts;
    // Each round packs the current entries into blocks, then makes one entry per block for the
    // next level up. With two entries per block, five data blocks give levels of 3, 2 and 1
    // blocks.
    while (true) {
        std::vector<std::vector<std::string>> blocks;
        std::vector<int> blockCounts;
        for (std::size_t i = 0; i < entries.size(); i += perBlock) {
            const std::size_t n = std::min(perBlock, entries.size() - i);
            blocks.emplace_back(entries.begin() + std::ptrdiff_t(i),
                                entries.begin() + std::ptrdiff_t(i + n));
            // An upper entry counts all records beneath it, not the entries in the block it names.
            blockCounts.push_back(std::accumulate(counts.begin() + std::ptrdiff_t(i),
                                                  counts.begin() + std::ptrdiff_t(i + n), 0));
        }
        levels.push_back(blocks);
        levelCounts.push_back(blockCounts);
        if (blocks.size() == 1)
            break;
        entries.clear();
        counts.clear();
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            entries.push_back(entry(blocks[b].front(), static_cast<int>(b), blockCounts[b]));
            counts.push_back(blockCounts[b]);
        }
    }
    // The file holds the root first, then each level below it: give upper-level entries the
    // file block numbers of the blocks they name.
    std::vector<int> firstBlockOfLevel(levels.size());
    int next = 1;
    // Numbers run from the root downwards. For levels of 3, 2 and 1 blocks the root is block 1,
    // the middle level starts at 2 and level 1 starts at 4.
    for (std::size_t l = levels.size(); l-- > 0;) {
        firstBlockOfLevel[l] = next;
        next += static_cast<int>(levels[l].size());
    }
    // Level 1 is skipped because its entries already hold real data block numbers.
    for (std::size_t l = 1; l < levels.size(); ++l)
        for (auto& block : levels[l])
            for (std::string& e : block) {
                const std::size_t at = keySize;
                // Undoes ShortBytes by joining the two bytes and flipping the top bit back. The
                // unsigned casts keep a byte of 0x80 or more from being sign-extended. In the
                // example above, relative block 1 of level 1 becomes 1 + 4 = 5.
                const int relative =
                    static_cast<int>((std::uint8_t(e[at]) << 8 | std::uint8_t(e[at + 1])) ^ 0x8000);
                e.replace(
                    at, 2,
                    ShortBytes(static_cast<std::int16_t>(relative + firstBlockOfLevel[l - 1])));
            }
    return levels;
}

} // namespace

int IndexLevels(const FixtureTable& table, int indexBlockSizeKb) {
    std::size_t entrySize = 0;
    return static_cast<int>(IndexBlocks(table, indexBlockSizeKb, entrySize).size());
}

std::string PxFile(const FixtureTable& table, int indexBlockSizeKb) {
    std::size_t entrySize = 0;
    const auto levels = IndexBlocks(table, indexBlockSizeKb, entrySize);
    // The root is fixed at block 1, which holds because the loop below appends the top level first
    // and the blocks are numbered in sequence. Changing either order would break the block numbers
    // IndexBlocks has written into upper entries.
    BlockFile file{1, {}, {}, {}, 0, table.keyFields, 1, static_cast<int>(levels.size()), 0};
    file.fields.assign(table.fields.begin(), table.fields.begin() + table.keyFields);
    for (std::size_t l = levels.size(); l-- > 0;)
        for (const auto& block : levels[l]) {
            file.blocks.push_back(block);
            // Counts index entries over all levels, not table records.
            file.records += block.size();
        }
    file.blockNumbers = NumbersOf({}, file.blocks.size());
    file.trailer = 6;
    // Format reads the block size from the table, so a copy carries the index's own size while
    // version, names and encryption stay those of the table.
    FixtureTable layout = table;
    layout.blockSizeKb = indexBlockSizeKb;
    const std::string out = Format(layout, file);
    return out;
}

// Gives a permutation of 1 to count for use as a table's blockNumbers, so that chain order differs
// from file order. The same seed repeats the same order with a given standard library, but
// std::shuffle may order differently in another. A negative count yields an empty list.
std::vector<int> ShuffledBlockNumbers(int count, unsigned seed) {
    std::vector<int> numbers(std::size_t(std::max(count, 0)));
    std::iota(numbers.begin(), numbers.end(), 1);
    std::mt19937 random(seed);
    std::shuffle(numbers.begin(), numbers.end(), random);
    return numbers;
}

// All-zero bytes differ from an encoded zero: ShortBytes(0) is 80 00 and LogicalBytes(false) is
// 80.
std::string Blank(int size) {
    return std::string(std::size_t(size), '\0');
}

// Cuts longer text to the field size and pads shorter text with zeros, so the result has exactly
// the width Format expects.
std::string AlphaBytes(std::string_view bytes, int size) {
    std::string out(bytes.substr(0, std::size_t(size)));
    out.resize(std::size_t(size), '\0');
    return out;
}

// Flipping the sign bit makes negative values sort before positive ones as plain bytes: -1 becomes
// 7F FF, 0 becomes 80 00 and 1 becomes 80 01.
std::string ShortBytes(std::int16_t value) {
    return BigEndian(static_cast<std::uint16_t>(value) ^ 0x8000u, 2);
}

std::string LongBytes(std::int32_t value) {
    return BigEndian(static_cast<std::uint32_t>(value) ^ 0x80000000u, 4);
}

std::string NumberBytes(double value) {
    std::uint64_t raw = std::bit_cast<std::uint64_t>(value);
    // Positive values only get the top bit set, while negative ones have all bits inverted, since
    // a larger magnitude must then sort lower. 1.0 starts with BF F0 and -1.0 with 40 0F.
    raw = (raw & 0x8000000000000000u) ? ~raw : raw | 0x8000000000000000u;
    return BigEndian(raw, 8);
}

std::string LogicalBytes(bool value) {
    return std::string(1, value ? '\x81' : '\x80');
}

// Treats March as the first month, so a leap day falls at the end of the shifted year and needs no
// special case. Meant for years from 1 on, as the division truncates toward zero. For 2000-01-01,
// y is 1999, era 4, yoe 399 and doy 306, which gives day 730120.
std::int32_t DayNumberOf(int year, int month, int day) {
    // Days from 0001-01-01 (day 1), proleptic Gregorian.
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    // The 153 / 5 step reproduces the cumulative lengths of the months from March on; March 1
    // gives 0 and January 1 gives 306.
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int daysFrom0000March1 = era * 146097 + doe;
    return daysFrom0000March1 - 306 + 1; // 0001-01-01 is 306 days after 0000-03-01
}

std::string DateBytes(int year, int month, int day) {
    return LongBytes(DayNumberOf(year, month, day));
}

std::string TimeBytes(int hours, int minutes, int seconds, int milliseconds) {
    // Milliseconds since midnight: 12:30:15.250 is 45015250. A full day stays below 86400000, well
    // within 32 bits.
    return LongBytes(((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds);
}

std::string TimestampBytes(int year, int month, int day, int hours, int minutes, int seconds,
                           int milliseconds) {
    // The day part is multiplied as a double because it far exceeds 32 bits; the total is still a
    // whole number that a double holds exactly.
    const double ms = double(DayNumberOf(year, month, day)) * 86400000.0 +
                      double(((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds);
    return NumberBytes(ms);
}

// Expects plain digits with an optional leading minus and one point; other characters are not
// checked. Extra fraction digits are cut, not rounded, and missing ones become zeros. "-1.5" with
// 2 decimals gives a first byte of 42, then F nibbles for the leading zeros, ending in FE AF.
std::string BcdBytes(std::string_view decimal, int decimals) {
    const bool negative = !decimal.empty() && decimal.front() == '-';
    if (negative)
        decimal.remove_prefix(1);
    const std::size_t point = decimal.find('.');
    std::string whole(decimal.substr(0, point));
    std::string fraction(point == std::string_view::npos ? "" : decimal.substr(point + 1));
    fraction.resize(std::size_t(decimals), '0');
    if (whole.size() > std::size_t(32 - decimals))
        throw std::invalid_argument("too many digits for a BCD field");
    // 34 nibbles: the first byte (sign and decimals), then 32 digits, the last `decimals` of
    // them after the point.
    const std::string digits = std::string(32 - decimals - whole.size(), '0') + whole + fraction;
    std::string out(17, '\0');
    out[0] = static_cast<char>((negative ? 0x40 : 0xC0) + decimals);
    // Inverting every digit of a negative number makes larger magnitudes sort lower, as in
    // NumberBytes.
    const unsigned flip = negative ? 0x0F : 0x00;
    for (std::size_t i = 0; i < 32; ++i) {
        const unsigned nibble = unsigned(digits[i] - '0') ^ flip;
        const std::size_t at = 1 + i / 2;
        // Even positions set the high nibble and clear the low one, so each pair must be written
        // in order.
        out[at] = static_cast<char>(i % 2 ? (std::uint8_t(out[at]) | nibble) : nibble << 4);
    }
    return out;
}

} // namespace bde::fixture

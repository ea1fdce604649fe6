/*
 * Turns the bytes of an unkeyed table file into a TableImage and back. ParseDbFile checks the
 * fixed header, reads the field definitions through a bounds-checked HeaderReader, then has
 * ReadRows follow the block chain and copy the records. FormatDbFile works out all sizes first,
 * fills a zeroed buffer and writes the blocks in sequence. Both sides share the offsets,
 * TableNameRoom and the TypeCodes table, so a layout change has to be made in reading and writing
 * together.
 */
#include "platform/bde/DbFormat.h"

#include "platform/bde/Problem.h"

#include <algorithm>
#include <cstring>

namespace bde {
namespace {

constexpr std::size_t FixedHeaderSize = 0x58;
constexpr std::size_t DataHeaderEnd = 0x78;
// Three 16-bit words start a block: the next block's number, the previous one's, and the offset of
// the last record from the first.
constexpr std::size_t BlockHeaderSize = 6;
// Block numbers are 16-bit words counted from 1, with 0 meaning no block.
constexpr std::size_t MaxBlocks = 65535;
constexpr std::uint8_t UnkeyedTable = 2;
constexpr std::uint8_t KeyedTable = 0;
constexpr std::uint8_t Version4x = 0x09;
constexpr std::uint8_t Version50 = 0x0B;
constexpr std::uint8_t Version70 = 0x0C;
constexpr std::uint32_t PlainEncryptionMark = 0xFF00FF00;

// For a single byte: two digits are always written, so 12 becomes 0x0C.
std::string Hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[value >> 4 & 15] + digits[value & 15];
}

// Little-endian reads within [0, limit), every one checked.
class HeaderReader {
public:
    // A limit beyond the data is cut to the data's size, so later checks need only look at bytes_.
    HeaderReader(std::span<const std::uint8_t> bytes, std::size_t limit)
        : bytes_(bytes.first(std::min(limit, bytes.size()))) {}

    std::span<const std::uint8_t> Take(std::size_t at, std::size_t count, const char* what) const {
        // Testing at first keeps the subtraction from wrapping, and comparing count with what
        // remains avoids an overflowing at + count.
        if (at > bytes_.size() || count > bytes_.size() - at)
            throw Problem(ErrorKind::Corrupt, std::string("the header is cut off in its ") + what);
        return bytes_.subspan(at, count);
    }
    std::uint8_t U8(std::size_t at, const char* what) const { return Take(at, 1, what)[0]; }
    std::uint16_t U16(std::size_t at, const char* what) const {
        const auto b = Take(at, 2, what);
        return static_cast<std::uint16_t>(b[0] | b[1] << 8);
    }
    std::uint32_t U32(std::size_t at, const char* what) const {
        const auto b = Take(at, 4, what);
        return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
               std::uint32_t{b[3]} << 24;
    }
    // A NUL-terminated string from at; at moves past the NUL.
    std::string CString(std::size_t& at, const char* what) const {
        // Taking 0 bytes only checks that at is within the header. If at is exactly the end, the
        // search range is empty and the string counts as cut off.
        const auto rest = Take(at, 0, what).data();
        const auto end = bytes_.data() + bytes_.size();
        const auto nul = std::find(rest, end, std::uint8_t{0});
        if (nul == end)
            throw Problem(ErrorKind::Corrupt, std::string("the header is cut off in its ") + what);
        std::string text(rest, nul);
        at += text.size() + 1;
        return text;
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// One row for each field type handled here, used by ReadFieldDef from code to type and by CodeOf
// from type to code.
struct TypeCode {
    std::uint8_t code;
    FieldType type;
    int size; // 0: any of 1-255
};
constexpr TypeCode TypeCodes[] = {
    {0x01, FieldType::Alpha, 0}, {0x02, FieldType::Date, 4},   {0x03, FieldType::Short, 2},
    {0x04, FieldType::Long, 4},  {0x06, FieldType::Number, 8}, {0x09, FieldType::Logical, 1},
};

std::uint8_t CodeOf(FieldType type) {
    for (const TypeCode& entry : TypeCodes)
        if (entry.type == type)
            return entry.code;
    return 0;
}

FieldDef ReadFieldDef(std::uint8_t code, std::uint8_t size, std::string name) {
    const TypeCode* entry = std::find_if(std::begin(TypeCodes), std::end(TypeCodes),
                                         [&](const TypeCode& e) { return e.code == code; });
    if (entry == std::end(TypeCodes))
        throw Problem(ErrorKind::Corrupt, "field '" + name + "' is of type " + Hex(code) +
                                              ", which this engine does not read");
    // A type with a fixed size must have exactly that size, so a Date of 8 bytes is refused.
    // Alpha, with 0 in the table, takes any size but zero.
    if (entry->size ? size != entry->size : size == 0)
        throw Problem(ErrorKind::Corrupt,
                      "field '" + name + "' has the impossible size " + std::to_string(size));
    return FieldDef{std::move(name), entry->type, size, false};
}

// The space kept for the table name in the header. The field names start right behind it, so a
// wrong version here would shift every name.
std::size_t TableNameRoom(std::uint8_t version) {
    return version >= Version70 ? 261 : 79;
}

// Where the data blocks lie: block 1 starts at headerSize and each further one blockSize later.
// first is 0 for a table without blocks.
struct BlockChain {
    std::size_t headerSize, blockSize, fileBlocks, first;
};

// Follows the links from chain.first until a link of 0, so rows come in chain order, which need
// not be file order. Records are copied, and the image keeps no view of the file.
void ReadRows(std::span<const std::uint8_t> file, const BlockChain& chain, TableImage& image) {
    const std::size_t recordSize = static_cast<std::size_t>(image.RecordSize());
    const std::size_t perBlock = static_cast<std::size_t>(image.RecordsPerBlock());
    // One extra element, because blocks are numbered from 1. The range check in the loop must
    // precede the lookup here.
    std::vector<bool> visited(chain.fileBlocks + 1);
    for (std::size_t block = chain.first; block != 0;) {
        const std::string where = "block " + std::to_string(block);
        if (block > chain.fileBlocks)
            throw Problem(ErrorKind::Corrupt, "the block chain points to " + where +
                                                  " of a file of " +
                                                  std::to_string(chain.fileBlocks) + " blocks");
        if (visited[block])
            throw Problem(ErrorKind::Corrupt, "the block chain runs in a circle at " + where);
        visited[block] = true;
        // With a 2048-byte header and 4096-byte blocks, block 3 starts at 2048 + 2 * 4096 = 10240.
        const std::size_t start = chain.headerSize + (block - 1) * chain.blockSize;
        if (start + BlockHeaderSize > file.size())
            throw Problem(ErrorKind::Corrupt, where + " lies past the end of the file");
        const auto header = file.subspan(start, BlockHeaderSize);
        const std::size_t next = header[0] | header[1] << 8;
        // Signed, because an empty block stores minus one record size. With 40-byte records, 80
        // means three records, 0 means one and -40 none.
        const int addDataSize = static_cast<std::int16_t>(header[4] | header[5] << 8);
        const int rs = static_cast<int>(recordSize);
        if (addDataSize < -rs || addDataSize % rs != 0 ||
            static_cast<std::size_t>(addDataSize / rs + 1) > perBlock)
            throw Problem(ErrorKind::Corrupt, where + " claims an impossible amount of data (" +
                                                  std::to_string(addDataSize) + ")");
        const std::size_t count = static_cast<std::size_t>(addDataSize / rs + 1);
        // Only the bytes of the records must be present; the unused tail of a last block may be
        // missing from the file.
        if (start + BlockHeaderSize + count * recordSize > file.size())
            throw Problem(ErrorKind::Corrupt, where + " is cut off by the end of the file");
        for (std::size_t i = 0; i < count; ++i) {
            const auto record = file.subspan(start + BlockHeaderSize + i * recordSize, recordSize);
            image.Rows().emplace_back(record.begin(), record.end());
        }
        block = next;
    }
}

// Overwrites two bytes in place, low byte first. The buffer must already reach at + 1, and higher
// bits of value are dropped, so callers check ranges beforehand.
void PutU16(std::string& out, std::size_t at, unsigned value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

void PutU32(std::string& out, std::size_t at, std::uint32_t value) {
    PutU16(out, at, value & 0xFFFF);
    PutU16(out, at + 2, value >> 16);
}

} // namespace

// Checks go from the general to the particular: version and file type, then sizes, encryption and
// field count, and only then the parts whose position depends on them. Any failed check throws
// Problem, so a partly read image is never returned.
TableImage ParseDbFile(std::span<const std::uint8_t> file) {
    if (file.size() < FixedHeaderSize)
        throw Problem(ErrorKind::Corrupt, "the file is too short to be a table (" +
                                              std::to_string(file.size()) + " bytes)");
    const HeaderReader fixed(file, file.size());
    const std::size_t recordSize = fixed.U16(0x00, "record size");
    const std::size_t headerSize = fixed.U16(0x02, "header size");
    const std::uint8_t fileType = fixed.U8(0x04, "file type");
    const std::size_t blockSizeKb = fixed.U8(0x05, "block size");
    const std::uint32_t numRecords = fixed.U32(0x06, "record count");
    const std::size_t fileBlocks = fixed.U16(0x0C, "block count");
    const std::size_t firstBlock = fixed.U16(0x0E, "first block");
    const std::size_t numFields = fixed.U16(0x21, "field count");
    const std::uint32_t encryption1 = fixed.U32(0x25, "encryption");
    const std::uint8_t sortOrder = fixed.U8(0x29, "sort order");
    const std::uint8_t version = fixed.U8(0x39, "file version");

    if (version < 3 || version > Version70)
        throw Problem(ErrorKind::Corrupt,
                      "the file is no table file of a known version (version byte " + Hex(version) +
                          ")");
    if (fileType == KeyedTable)
        throw Problem(ErrorKind::Unsupported, "keyed tables are not supported");
    if (fileType != UnkeyedTable)
        throw Problem(ErrorKind::Corrupt,
                      "the file is no data table (file type " + std::to_string(fileType) + ")");
    if (blockSizeKb < 1 || blockSizeKb > 32)
        throw Problem(ErrorKind::Corrupt,
                      "the block size of " + std::to_string(blockSizeKb) + " KB is out of range");
    // From version 5 on, a further header part fills 0x58 to 0x77 and the field information starts
    // at 0x78. Older files have it at 0x58 and carry no code page word, so 437 is used for them.
    const bool hasDataHeader = version >= 5;
    const std::size_t fieldInfo = hasDataHeader ? DataHeaderEnd : FixedHeaderSize;
    if (headerSize < fieldInfo || headerSize > file.size())
        throw Problem(ErrorKind::Corrupt, "the header size " + std::to_string(headerSize) +
                                              " does not fit a file of " +
                                              std::to_string(file.size()) + " bytes");
    // With the further header part, only the word at 0x5C decides. In older files the word at 0x25
    // does, and both 0 and the plain mark mean unencrypted.
    const bool encrypted = hasDataHeader ? fixed.U32(0x5C, "encryption") != 0
                                         : encryption1 != 0 && encryption1 != PlainEncryptionMark;
    if (encrypted)
        throw Problem(ErrorKind::Unsupported, "encrypted tables are not supported");
    if (numFields < 1 || numFields > 255)
        throw Problem(ErrorKind::Corrupt,
                      "the field count " + std::to_string(numFields) + " is out of range");

    TableLayout layout;
    layout.blockSizeKb = static_cast<int>(blockSizeKb);
    layout.codePage = hasDataHeader ? fixed.U16(0x6A, "code page") : 437;
    layout.sortOrder = sortOrder;

    // Limited to the header, so a name without its NUL cannot run on into the data blocks.
    const HeaderReader header(file, headerSize);
    // Skips the type and size pairs, one 4-byte pointer to the table name and one for each field.
    // Six fields from 0x78 give 120 + 12 + 4 + 24 = 160; after 79 bytes of table name the field
    // names start at 239.
    std::size_t at = fieldInfo + numFields * 2 + 4 + numFields * 4;
    header.Take(at, TableNameRoom(version), "table name");
    at += TableNameRoom(version);
    std::vector<FieldDef> fields;
    for (std::size_t i = 0; i < numFields; ++i) {
        std::string name = header.CString(at, "field names");
        fields.push_back(ReadFieldDef(header.U8(fieldInfo + i * 2, "field types"),
                                      header.U8(fieldInfo + i * 2 + 1, "field types"),
                                      std::move(name)));
    }
    // Field numbers, then the sort order's name; a header without the name keeps ours.
    at += numFields * 2;
    // When CString throws, the assignment has not happened and sortOrderName keeps its default.
    try {
        layout.sortOrderName = header.CString(at, "sort order name");
    } catch (const Problem&) {
    }

    TableImage image(fields, layout);
    // ReadRows cuts records by the size computed from the fields, so a differing header size would
    // misplace every record after the first.
    if (static_cast<std::size_t>(image.RecordSize()) != recordSize)
        throw Problem(ErrorKind::Corrupt, "the record size " + std::to_string(recordSize) +
                                              " does not match its fields (" +
                                              std::to_string(image.RecordSize()) + ")");
    if (image.RecordsPerBlock() < 1)
        throw Problem(ErrorKind::Corrupt,
                      "a record of " + std::to_string(recordSize) + " bytes does not fit a block");
    ReadRows(file, {headerSize, blockSizeKb * 1024, fileBlocks, firstBlock}, image);
    // Catches a chain that ends too early through a link of 0, which ReadRows takes as a normal
    // end.
    if (image.Rows().size() != numRecords)
        throw Problem(ErrorKind::Corrupt, "the header counts " + std::to_string(numRecords) +
                                              " records but its blocks hold " +
                                              std::to_string(image.Rows().size()));
    return image;
}

// Writes a complete file for an image whose rows are each exactly RecordSize() bytes long, with
// room for at least one record in a block.
std::string FormatDbFile(const TableImage& image, std::string_view tableName) {
    const auto& fields = image.Fields();
    const std::size_t numFields = fields.size();
    // Long and Logical fields raise the version byte from 0x09 to 0x0B; other tables keep the
    // lower one.
    const bool needs50 = std::any_of(fields.begin(), fields.end(), [](const FieldLayout& f) {
        return f.def.type == FieldType::Long || f.def.type == FieldType::Logical;
    });
    const std::uint8_t version = needs50 ? Version50 : Version4x;
    const std::string& sortName = image.Layout().sortOrderName;

    const std::size_t fieldInfo = DataHeaderEnd;
    const std::size_t tableNamePtr = fieldInfo + numFields * 2;
    const std::size_t tableNameAt = tableNamePtr + 4 + numFields * 4;
    std::size_t namesEnd = tableNameAt + TableNameRoom(version);
    for (const FieldLayout& field : fields)
        namesEnd += field.def.name.size() + 1;
    const std::size_t variableEnd = namesEnd + numFields * 2 + sortName.size() + 1;
    // Rounded up to a multiple of 2048: 300 bytes take 2048 and 2049 take 4096. The size is stored
    // in 16 bits, so 63488 is the largest that passes the check below.
    const std::size_t headerSize = (variableEnd + 0x7FF) / 0x800 * 0x800;
    if (headerSize > 0xFFFF)
        throw Problem(ErrorKind::BadDefinition, "the field names do not fit a table header");

    const std::size_t blockSize = static_cast<std::size_t>(image.Layout().blockSizeKb) * 1024;
    const std::size_t perBlock = static_cast<std::size_t>(image.RecordsPerBlock());
    const std::size_t rows = image.Rows().size();
    // Rounded up: 101 rows at 50 a block need 3 blocks, and no rows need none.
    const std::size_t blocks = (rows + perBlock - 1) / perBlock;
    if (blocks > MaxBlocks)
        throw Problem(ErrorKind::TableFull,
                      "the table is full (" + std::to_string(MaxBlocks) + " blocks)");

    // The zero fill does real work: it ends the names with their NULs, clears unused block space
    // and leaves the encryption word at 0x5C at 0, which ParseDbFile reads as unencrypted.
    std::string out(headerSize + blocks * blockSize, '\0');
    PutU16(out, 0x00, static_cast<unsigned>(image.RecordSize()));
    PutU16(out, 0x02, static_cast<unsigned>(headerSize));
    out[0x04] = static_cast<char>(UnkeyedTable);
    out[0x05] = static_cast<char>(image.Layout().blockSizeKb);
    PutU32(out, 0x06, static_cast<std::uint32_t>(rows));
    PutU16(out, 0x0A, static_cast<unsigned>(blocks));
    PutU16(out, 0x0C, static_cast<unsigned>(blocks));
    // An empty table has no first block; the 0 makes ReadRows stop at once.
    PutU16(out, 0x0E, blocks ? 1 : 0);
    PutU16(out, 0x10, static_cast<unsigned>(blocks));
    PutU16(out, 0x21, static_cast<unsigned>(numFields));
    PutU32(out, 0x25, PlainEncryptionMark);
    out[0x29] = static_cast<char>(image.Layout().sortOrder);
    out[0x2D] = 2; // header-update counters as a fresh table has them
    out[0x2E] = 1;
    PutU32(out, 0x30, static_cast<std::uint32_t>(tableNamePtr));
    PutU32(out, 0x34, static_cast<std::uint32_t>(fieldInfo));
    out[0x39] = static_cast<char>(version);
    PutU16(out, 0x3A, static_cast<unsigned>(blocks));
    out[0x3E] = 0x1F;
    out[0x3F] = 0x0F;
    out[0x56] = 0x20;
    PutU16(out, 0x58, 0x0100u | version);
    PutU16(out, 0x5A, 0x0100u | version);
    PutU16(out, 0x64, static_cast<unsigned>(numFields + 1));
    PutU16(out, 0x6A, image.Layout().codePage);

    std::size_t at = fieldInfo;
    for (const FieldLayout& field : fields) {
        out[at++] = static_cast<char>(CodeOf(field.def.type));
        out[at++] = static_cast<char>(StorageSize(field.def));
    }
    at = tableNameAt;
    // Cut to 78 bytes in the 79-byte room, so a NUL always follows. ParseDbFile skips over this
    // name without using it.
    const std::string_view name = tableName.substr(0, TableNameRoom(version) - 1);
    std::memcpy(out.data() + at, name.data(), name.size());
    at += TableNameRoom(version);
    // Each name moves at one byte further than its length, over a NUL that is already there.
    for (const FieldLayout& field : fields) {
        std::memcpy(out.data() + at, field.def.name.data(), field.def.name.size());
        at += field.def.name.size() + 1;
    }
    for (std::size_t i = 1; i <= numFields; ++i, at += 2)
        PutU16(out, at, static_cast<unsigned>(i));
    std::memcpy(out.data() + at, sortName.data(), sortName.size());

    const std::size_t recordSize = static_cast<std::size_t>(image.RecordSize());
    for (std::size_t block = 1; block <= blocks; ++block) {
        const std::size_t start = headerSize + (block - 1) * blockSize;
        const std::size_t first = (block - 1) * perBlock;
        const std::size_t count = std::min(perBlock, rows - first);
        // Blocks are written in chain order, each linking to the next number and back to the one
        // before. The last has next 0 and the first previous 0.
        PutU16(out, start, block < blocks ? static_cast<unsigned>(block + 1) : 0);
        PutU16(out, start + 2, static_cast<unsigned>(block - 1));
        // The offset of the last record, not the amount of data: three records of 78 bytes store
        // 156. count is at least 1 here, because blocks was rounded up from the rows.
        PutU16(out, start + 4, static_cast<unsigned>((count - 1) * recordSize) & 0xFFFF);
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(out.data() + start + BlockHeaderSize + i * recordSize,
                        image.Rows()[first + i].data(), recordSize);
    }
    return out;
}

} // namespace bde

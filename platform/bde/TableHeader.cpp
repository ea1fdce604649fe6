#include "platform/bde/TableHeader.h"

#include "platform/bde/CodePage.h"
#include "platform/bde/LittleEndian.h"
#include "platform/bde/Problem.h"
#include "platform/win/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace bde {
namespace {

constexpr std::size_t DataHeaderEnd = 0x78;
constexpr std::uint8_t UnkeyedTable = 2;
constexpr std::uint8_t KeyedTable = 0;
constexpr std::uint8_t Version4x = 0x09;
constexpr std::uint8_t Version50 = 0x0B;
constexpr std::uint8_t Version70 = 0x0C;
constexpr std::uint32_t PlainEncryptionMark = 0xFF00FF00;

std::string Hex(unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[value >> 4 & 15] + digits[value & 15];
}

// Little-endian reads within the bytes given, every one checked.
class HeaderReader {
public:
    HeaderReader(std::span<const std::uint8_t> bytes, std::size_t limit)
        : bytes_(bytes.first(std::min(limit, bytes.size()))) {}

    std::span<const std::uint8_t> Take(std::size_t at, std::size_t count, const char* what) const {
        if (at > bytes_.size() || count > bytes_.size() - at)
            throw Problem(ErrorKind::Corrupt, std::string("the header is cut off in its ") + what);
        return bytes_.subspan(at, count);
    }
    std::uint8_t U8(std::size_t at, const char* what) const { return Take(at, 1, what)[0]; }
    std::uint16_t U16(std::size_t at, const char* what) const {
        return LoadLe16(Take(at, 2, what).data());
    }
    std::uint32_t U32(std::size_t at, const char* what) const {
        return LoadLe32(Take(at, 4, what).data());
    }
    // A NUL-terminated string from at; at moves past the NUL.
    std::string CString(std::size_t& at, const char* what) const {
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

struct TypeCode {
    std::uint8_t code;
    FieldType type;
    int minSize, maxSize; // of the header's size byte
};
constexpr TypeCode TypeCodes[] = {
    {0x01, FieldType::Alpha, 1, 255},       {0x02, FieldType::Date, 4, 4},
    {0x03, FieldType::Short, 2, 2},         {0x04, FieldType::Long, 4, 4},
    {0x05, FieldType::Currency, 8, 8},      {0x06, FieldType::Number, 8, 8},
    {0x09, FieldType::Logical, 1, 1},       {0x0C, FieldType::Memo, 11, 250},
    {0x0D, FieldType::Binary, 10, 250},     {0x0E, FieldType::FormattedMemo, 10, 250},
    {0x0F, FieldType::Ole, 10, 250},        {0x10, FieldType::Graphic, 10, 250},
    {0x14, FieldType::Time, 4, 4},          {0x15, FieldType::Timestamp, 8, 8},
    {0x16, FieldType::AutoIncrement, 4, 4}, {0x17, FieldType::Bcd, 0, 32},
    {0x18, FieldType::Bytes, 1, 255},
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
    if (size < entry->minSize || size > entry->maxSize)
        throw Problem(ErrorKind::Corrupt,
                      "field '" + name + "' has the impossible size " + std::to_string(size));
    return FieldDef{std::move(name), entry->type, size, false};
}

std::size_t TableNameRoom(std::uint8_t version) {
    return version >= Version70 ? 261 : 79;
}

} // namespace

std::size_t TableHeader::SizeIn(std::span<const std::uint8_t> fixed) {
    return HeaderReader(fixed, fixed.size()).U16(0x02, "header size");
}

TableHeader TableHeader::Parse(std::span<const std::uint8_t> file, std::uint64_t fileSize) {
    if (fileSize < FixedHeaderSize || file.size() < FixedHeaderSize)
        throw Problem(ErrorKind::Corrupt, "the file is too short to be a table (" +
                                              std::to_string(fileSize) + " bytes)");
    const HeaderReader fixed(file, FixedHeaderSize);
    const std::size_t recordSize = fixed.U16(0x00, "record size");
    const std::size_t headerSize = fixed.U16(0x02, "header size");
    const std::uint8_t fileType = fixed.U8(0x04, "file type");
    const std::size_t blockSizeKb = fixed.U8(0x05, "block size");
    const std::size_t numFields = fixed.U16(0x21, "field count");
    const std::uint32_t encryption1 = fixed.U32(0x25, "encryption");
    const std::uint8_t sortOrder = fixed.U8(0x29, "sort order");
    const std::uint8_t version = fixed.U8(0x39, "file version");

    if (version < 3 || version > Version70)
        throw Problem(ErrorKind::Corrupt,
                      "the file is no table file of a version this engine reads (version byte " +
                          Hex(version) + ")");
    if (fileType != KeyedTable && fileType != UnkeyedTable)
        throw Problem(ErrorKind::Corrupt,
                      "the file is no data table (file type " + std::to_string(fileType) + ")");
    if (blockSizeKb < 1 || blockSizeKb > 32)
        throw Problem(ErrorKind::Corrupt,
                      "the block size of " + std::to_string(blockSizeKb) + " KB is out of range");
    const bool hasDataHeader = version >= 5;
    const std::size_t fieldInfo = hasDataHeader ? DataHeaderEnd : FixedHeaderSize;
    if (headerSize < fieldInfo || headerSize > fileSize)
        throw Problem(ErrorKind::Corrupt, "the header size " + std::to_string(headerSize) +
                                              " does not fit a file of " +
                                              std::to_string(fileSize) + " bytes");
    const HeaderReader header(file, headerSize);
    const bool encrypted = hasDataHeader ? header.U32(0x5C, "encryption") != 0
                                         : encryption1 != 0 && encryption1 != PlainEncryptionMark;
    if (encrypted)
        throw Problem(ErrorKind::Corrupt,
                      "the table is encrypted (password-protected), which this engine cannot read");
    if (numFields < 1 || numFields > 255)
        throw Problem(ErrorKind::Corrupt,
                      "the field count " + std::to_string(numFields) + " is out of range");

    TableHeader result;
    result.keyed_ = fileType == KeyedTable;
    result.headerSize_ = headerSize;
    result.layout_.blockSizeKb = static_cast<int>(blockSizeKb);
    result.layout_.sortOrder = sortOrder;
    std::size_t at = fieldInfo + numFields * 2 + 4 + numFields * 4;
    header.Take(at, TableNameRoom(version), "table name");
    at += TableNameRoom(version);
    std::vector<FieldDef> defs;
    for (std::size_t i = 0; i < numFields; ++i) {
        std::string name = header.CString(at, "field names");
        defs.push_back(ReadFieldDef(header.U8(fieldInfo + i * 2, "field types"),
                                    header.U8(fieldInfo + i * 2 + 1, "field types"),
                                    std::move(name)));
    }
    // Field numbers, then the sort order's name; a header without the name keeps ours.
    at += numFields * 2;
    std::optional<std::string> sortName;
    try {
        sortName = header.CString(at, "sort order name");
        result.layout_.sortOrderName = *sortName;
    } catch (const Problem&) {
    }
    result.layout_.codePage =
        TableCodePage(hasDataHeader ? std::optional(header.U16(0x6A, "code page")) : std::nullopt,
                      sortOrder, sortName.value_or(""));
    for (FieldDef& def : defs) {
        def.name = CodePageToUtf8(def.name, result.layout_.codePage);
        result.fields_.push_back({def, static_cast<int>(result.recordSize_)});
        result.recordSize_ += static_cast<std::size_t>(StorageSize(def));
    }
    if (result.recordSize_ != recordSize)
        throw Problem(ErrorKind::Corrupt, "the record size " + std::to_string(recordSize) +
                                              " does not match its fields (" +
                                              std::to_string(result.recordSize_) + ")");
    if (recordSize + BlockHeaderSize > result.BlockSize())
        throw Problem(ErrorKind::Corrupt,
                      "a record of " + std::to_string(recordSize) + " bytes does not fit a block");
    result.TakeFixedPart(file);
    return result;
}

ChainCounters TableHeader::CountersIn(std::span<const std::uint8_t> bytes) {
    const HeaderReader fixed(bytes, FixedHeaderSize);
    return {fixed.U32(0x06, "record count"), fixed.U16(0x0C, "block count"),
            fixed.U16(0x0E, "first block"), fixed.U16(0x10, "last block"),
            fixed.U16(0x4D, "free block list")};
}

void TableHeader::TakeFixedPart(std::span<const std::uint8_t> fixed) {
    counters_ = CountersIn(fixed);
    fixed_.assign(fixed.begin(), fixed.begin() + FixedHeaderSize);
}

const FieldLayout* TableHeader::Find(std::string_view name) const {
    for (const FieldLayout& field : fields_)
        if (win::EqualsIgnoringCase(field.def.name, name))
            return &field;
    return nullptr;
}

std::string TableHeader::FixedPart() const {
    std::string out = fixed_;
    StoreLe32(out, 0x06, counters_.numRecords);
    StoreLe16(out, 0x0A, counters_.fileBlocks); // the next block to use: no block is unused
    StoreLe16(out, 0x0C, counters_.fileBlocks);
    StoreLe16(out, 0x0E, counters_.firstBlock);
    StoreLe16(out, 0x10, counters_.lastBlock);
    StoreLe16(out, 0x3A, counters_.fileBlocks);
    StoreLe16(out, 0x4D, counters_.firstFree);
    return out;
}

std::string TableHeader::FormatEmpty(const std::vector<FieldDef>& defs,
                                     std::string_view tableName) {
    const TableLayout layout;
    CheckFieldDefs(defs, layout);
    const std::size_t numFields = defs.size();
    const bool needs50 = std::any_of(defs.begin(), defs.end(), [](const FieldDef& f) {
        return f.type == FieldType::Long || f.type == FieldType::Logical;
    });
    const std::uint8_t version = needs50 ? Version50 : Version4x;
    const std::string& sortName = layout.sortOrderName;

    const std::size_t fieldInfo = DataHeaderEnd;
    const std::size_t tableNamePtr = fieldInfo + numFields * 2;
    const std::size_t tableNameAt = tableNamePtr + 4 + numFields * 4;
    std::size_t namesEnd = tableNameAt + TableNameRoom(version);
    std::vector<std::string> names;
    for (const FieldDef& field : defs) {
        names.push_back(Utf8ToCodePage(field.name, layout.codePage));
        namesEnd += names.back().size() + 1;
    }
    const std::size_t variableEnd = namesEnd + numFields * 2 + sortName.size() + 1;
    const std::size_t headerSize = (variableEnd + 0x7FF) / 0x800 * 0x800;
    if (headerSize > 0xFFFF)
        throw Problem(ErrorKind::BadDefinition, "the field names do not fit a table header");
    int recordSize = 0;
    for (const FieldDef& field : defs)
        recordSize += StorageSize(field);

    std::string out(headerSize, '\0');
    StoreLe16(out, 0x00, static_cast<unsigned>(recordSize));
    StoreLe16(out, 0x02, static_cast<unsigned>(headerSize));
    out[0x04] = static_cast<char>(UnkeyedTable);
    out[0x05] = static_cast<char>(layout.blockSizeKb);
    StoreLe16(out, 0x21, static_cast<unsigned>(numFields));
    StoreLe32(out, 0x25, PlainEncryptionMark);
    out[0x29] = static_cast<char>(layout.sortOrder);
    out[0x2D] = 2; // header-update counters as a fresh table has them
    out[0x2E] = 1;
    StoreLe32(out, 0x30, static_cast<std::uint32_t>(tableNamePtr));
    StoreLe32(out, 0x34, static_cast<std::uint32_t>(fieldInfo));
    out[0x39] = static_cast<char>(version);
    out[0x3E] = 0x1F;
    out[0x3F] = 0x0F;
    out[0x56] = 0x20;
    StoreLe16(out, 0x58, 0x0100u | version);
    StoreLe16(out, 0x5A, 0x0100u | version);
    StoreLe16(out, 0x64, static_cast<unsigned>(numFields + 1));
    StoreLe16(out, 0x6A, layout.codePage);

    std::size_t at = fieldInfo;
    for (const FieldDef& field : defs) {
        out[at++] = static_cast<char>(CodeOf(field.type));
        out[at++] = static_cast<char>(StorageSize(field));
    }
    at = tableNameAt;
    const std::string_view name = tableName.substr(0, TableNameRoom(version) - 1);
    std::memcpy(out.data() + at, name.data(), name.size());
    at += TableNameRoom(version);
    for (const std::string& fieldName : names) {
        std::memcpy(out.data() + at, fieldName.data(), fieldName.size());
        at += fieldName.size() + 1;
    }
    for (std::size_t i = 1; i <= numFields; ++i, at += 2)
        StoreLe16(out, at, static_cast<unsigned>(i));
    std::memcpy(out.data() + at, sortName.data(), sortName.size());
    return out;
}

constexpr std::size_t MaxFieldNameLength = 25;
constexpr std::size_t MaxFields = 255;

void CheckFieldDefs(const std::vector<FieldDef>& fields, const TableLayout& layout) {
    if (fields.empty())
        throw Problem(ErrorKind::BadDefinition, "a table needs at least one field");
    if (fields.size() > MaxFields)
        throw Problem(ErrorKind::BadDefinition, "a table has at most 255 fields");
    int recordSize = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& field = fields[i];
        const std::string quoted = "field '" + field.name + "'";
        if (field.name.empty() || field.name.size() > MaxFieldNameLength)
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": a field name has 1 to 25 characters");
        if (field.name.find('\0') != std::string::npos)
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": a field name cannot hold a NUL character");
        for (std::size_t j = 0; j < i; ++j)
            if (win::EqualsIgnoringCase(fields[j].name, field.name))
                throw Problem(ErrorKind::BadDefinition, quoted + " is defined twice");
        if (!IsWritable(field.type))
            throw Problem(ErrorKind::BadDefinition, quoted + ": fields of type " +
                                                        std::string(TypeName(field.type)) +
                                                        " cannot be written");
        if (field.type == FieldType::Alpha && (field.size < 1 || field.size > 255))
            throw Problem(ErrorKind::BadDefinition,
                          quoted + ": an alpha field has 1 to 255 characters, not " +
                              std::to_string(field.size));
        if (field.required)
            throw Problem(ErrorKind::BadDefinition, quoted + ": required fields are not supported");
        recordSize += StorageSize(field);
    }
    const int room = layout.blockSizeKb * 1024 - 6;
    if (recordSize > room)
        throw Problem(ErrorKind::BadDefinition, "a record of " + std::to_string(recordSize) +
                                                    " bytes does not fit a block (" +
                                                    std::to_string(room) + " at most)");
}

} // namespace bde
